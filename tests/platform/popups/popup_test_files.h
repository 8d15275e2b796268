#pragma once

// Files for the pop-up and report tests: a temporary folder that removes itself, a
// tiny BMP picture written byte by byte, and reading a whole file.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace popup_test {

using ::TempFolder;

inline void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An uncompressed 24-bit BMP of the given size with a colour gradient, 96 dpi.
inline bool WriteBmp(const std::string& path, int width, int height) {
    const uint32_t rowSize = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowSize * static_cast<uint32_t>(height);
    std::vector<uint8_t> bytes;
    bytes.push_back('B');
    bytes.push_back('M');
    Put32(bytes, 54 + dataSize); // file size
    Put32(bytes, 0);             // reserved
    Put32(bytes, 54);            // offset of the pixels
    Put32(bytes, 40);            // info header size
    Put32(bytes, static_cast<uint32_t>(width));
    Put32(bytes, static_cast<uint32_t>(height)); // positive: rows stored bottom-up
    Put16(bytes, 1);                             // planes
    Put16(bytes, 24);                            // bits per pixel
    Put32(bytes, 0);                             // no compression
    Put32(bytes, dataSize);
    Put32(bytes, 3780); // pixels per metre (96 dpi)
    Put32(bytes, 3780);
    Put32(bytes, 0); // palette colours
    Put32(bytes, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.push_back(static_cast<uint8_t>(255 * x / std::max(width - 1, 1)));  // blue
            bytes.push_back(static_cast<uint8_t>(255 * y / std::max(height - 1, 1))); // green
            bytes.push_back(0x80);                                                    // red
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowSize; ++pad) {
            bytes.push_back(0);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace popup_test
