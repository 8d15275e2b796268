#pragma once

// Frames as bytes: the checksum, building an order frame, and checking a reply header and
// payload. Pure functions over caller-given memory: no panel, no port, no process-wide state.
//
// A frame is an 8-byte header (start byte 0x55, order, argument, payload length in bytes,
// data checksum, header checksum; 16-bit fields little-endian), optionally followed by the
// payload the length announces.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kTransmitAreaSize = 4096;
inline constexpr std::size_t kStagingWordCount = 1024;
inline constexpr std::size_t kReceiveAreaSize = 2048;
// The largest payload that fits behind the header in the receive area.
inline constexpr std::size_t kReceivePayloadMax = kReceiveAreaSize - kHeaderSize; // 2040

inline constexpr uint8_t kFrameStartByte = 0x55;
// Start value of the checksum, and so also the checksum of an empty payload.
inline constexpr uint8_t kCrcStart = 0xAA;

// The Dallas/Maxim 1-Wire CRC-8 table (reflected polynomial 0x8C).
const std::array<uint8_t, 256>& Crc8Table();

// Checksum of count bytes from index first, starting at 0xAA. Count 0 gives 0xAA.
uint8_t Crc8(const uint8_t* bytes, std::size_t first, std::size_t count);
// The same table walk from another start value (0 gives the catalogue's CRC-8/MAXIM-DOW).
uint8_t Crc8From(uint8_t start, const uint8_t* bytes, std::size_t count);

// Fills a frame area: header, then byteLength payload bytes taken from the first wordCount
// words (low byte first). Order 184 carries wordCount itself as its single payload word.
// Nothing is read beyond wordsAvailable words nor written beyond frameSize bytes: the
// payload length is cut to what the area holds behind the header (the header then announces
// the length actually covered). Returns the header checksum, or 0 when frameSize cannot hold
// a header.
uint8_t BuildFrameInto(uint8_t* frame, std::size_t frameSize, uint8_t order, const uint16_t* words,
                       std::size_t wordsAvailable, uint16_t wordCount, uint16_t argument,
                       uint16_t byteLength);

// The fields of a reply header.
struct ReplyFields {
    uint8_t order = 0;
    uint16_t argument = 0;
    uint16_t length = 0; // payload bytes
    uint8_t dataChecksum = 0;
};

// A header is valid when it starts with 0x55 and the checksum over all 8 bytes is 0.
bool HeaderValid(const uint8_t* header);
ReplyFields ReplyFieldsFromHeader(const uint8_t* header);
// Whether a payload of that length fits the receive area behind the header.
bool PayloadFitsReceiveArea(uint16_t length);
// The payload check over an area that holds the header at byte 0 and the payload from
// byte 8: true for length 0; false when the payload would reach past areaSize; otherwise
// whether its checksum equals the header's data checksum.
bool PayloadValid(const uint8_t* area, std::size_t areaSize, const ReplyFields& fields);
