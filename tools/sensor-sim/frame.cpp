/*
 * Builds and checks the frames of the sensor link and converts between 16-bit words and
 * little-endian byte pairs. encodeFrame writes the header fields in order, then a checksum over
 * the payload and one over the first seven header bytes, and appends the payload. headerValid
 * accepts a header only when crc8 over all eight bytes is zero, which is what it expects of a
 * header whose last byte is the checksum of the first seven.
 */
#include "sensor-sim/frame.h"

#include "sensor-sim/crc8.h"

namespace tsim {

Bytes encodeFrame(std::uint8_t order, std::uint16_t argument,
                  std::span<const std::uint8_t> payload) {
    const auto length = static_cast<std::uint16_t>(payload.size());
    Bytes frame;
    frame.reserve(kHeaderSize + payload.size());
    frame.push_back(kStartByte);
    frame.push_back(order);
    // Low byte first: argument 0x1234 goes out as 34 12; the length below is split the same way.
    frame.push_back(static_cast<std::uint8_t>(argument & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(argument >> 8));
    frame.push_back(static_cast<std::uint8_t>(length & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(length >> 8));
    // Byte 6 is written even for an empty payload, as the checksum of no bytes.
    frame.push_back(crc8(payload));
    // Byte 7 covers bytes 0 to 6 only, so it has to be computed after they are pushed and before
    // the payload is appended.
    frame.push_back(crc8(std::span<const std::uint8_t>(frame.data(), 7)));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes wordsToBytes(std::span<const std::uint16_t> words) {
    Bytes bytes;
    bytes.reserve(words.size() * 2);
    for (std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

std::vector<std::uint16_t> bytesToWords(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint16_t> words;
    words.reserve(bytes.size() / 2);
    // The i + 1 bound stops before an odd trailing byte: 5 bytes give two words, from bytes 0 and
    // 1 and from bytes 2 and 3.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        words.push_back(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return words;
}

bool headerValid(std::span<const std::uint8_t> header) {
    return header.size() >= kHeaderSize && header[0] == kStartByte &&
           crc8(header.first(kHeaderSize)) == 0;
}

} // namespace tsim
