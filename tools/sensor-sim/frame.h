#pragma once

// Frames of the sensor link: an 8-byte header (start byte 0x55, order, 16-bit argument,
// 16-bit payload length in bytes, data checksum, header checksum; little-endian),
// then the payload.

#include <cstdint>
#include <span>
#include <vector>

namespace tsim {

inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::uint8_t kStartByte = 0x55;

using Bytes = std::vector<std::uint8_t>;

// A complete frame: header and payload, ready to go on the wire.
Bytes encodeFrame(std::uint8_t order, std::uint16_t argument,
                  std::span<const std::uint8_t> payload = {});

// Words to little-endian bytes (0x1234 becomes 34 12) and back. An odd trailing byte
// is ignored when decoding.
Bytes wordsToBytes(std::span<const std::uint16_t> words);
std::vector<std::uint16_t> bytesToWords(std::span<const std::uint8_t> bytes);

// True when the 8 bytes start with 0x55 and their checksum byte matches.
bool headerValid(std::span<const std::uint8_t> header);

// Field readers of a header (the caller has checked the size).
inline std::uint8_t headerOrder(std::span<const std::uint8_t> h) {
    return h[1];
}
inline std::uint16_t headerArgument(std::span<const std::uint8_t> h) {
    return static_cast<std::uint16_t>(h[2] | (h[3] << 8));
}
inline std::uint16_t headerLength(std::span<const std::uint8_t> h) {
    return static_cast<std::uint16_t>(h[4] | (h[5] << 8));
}

} // namespace tsim
