/*
 * Builds order frames and checks reply headers and payloads, as byte work over memory the caller
 * supplies. The checksum table is computed at compile time and walked once per byte, by every
 * builder and checker here. BuildFrameInto writes the payload before the header checksum, since
 * the header carries the payload's checksum.
 */
#include "link/frame.h"

#include <algorithm>

namespace {

// An order whose payload is the word count itself; the program never sends it, but a frame
// built for it keeps that layout.
constexpr uint8_t kOrderWordCountPayload = 184;

constexpr std::array<uint8_t, 256> MakeCrc8Table() {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit) {
            // Shift right, folding in 0x8C whenever the dropped low bit was 1; eight such steps
            // give the table entry for byte i.
            value = (value & 1U) != 0 ? (value >> 1) ^ 0x8CU : value >> 1;
        }
        table[i] = static_cast<uint8_t>(value);
    }
    return table;
}

constexpr std::array<uint8_t, 256> kCrc8Table = MakeCrc8Table();

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void PutWord(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFFU);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

} // namespace

const std::array<uint8_t, 256>& Crc8Table() {
    return kCrc8Table;
}

uint8_t Crc8From(uint8_t start, const uint8_t* bytes, std::size_t count) {
    uint8_t running = start;
    for (std::size_t i = 0; i < count; ++i) {
        // Each byte, XORed into the running value, picks the next running value from the table.
        running = kCrc8Table[running ^ bytes[i]];
    }
    return running;
}

uint8_t Crc8(const uint8_t* bytes, std::size_t first, std::size_t count) {
    return Crc8From(kCrcStart, bytes + first, count);
}

uint8_t BuildFrameInto(uint8_t* frame, std::size_t frameSize, uint8_t order, const uint16_t* words,
                       std::size_t wordsAvailable, uint16_t wordCount, uint16_t argument,
                       uint16_t byteLength) {
    if (frame == nullptr || frameSize < kHeaderSize) {
        return 0;
    }
    const std::size_t room = frameSize - kHeaderSize;
    // The announced length is cut to the room. For example, frameSize 4096 and byteLength 5000
    // give room 4088, so the header announces 4088.
    const uint16_t length = static_cast<uint16_t>(std::min<std::size_t>(byteLength, room));
    uint8_t* payload = frame + kHeaderSize;

    frame[0] = kFrameStartByte;
    frame[1] = order;
    PutWord(frame + 2, argument);
    PutWord(frame + 4, length);
    frame[6] = kCrcStart;
    if (length != 0) {
        if (order == kOrderWordCountPayload) {
            if (room >= 2) {
                PutWord(payload, wordCount);
            }
        } else {
            // Words copied are bounded by the words asked for, the words supplied (none without a
            // pointer), and whole words the room holds.
            const std::size_t copied = std::min({static_cast<std::size_t>(wordCount),
                                                 words == nullptr ? 0 : wordsAvailable, room / 2});
            for (std::size_t i = 0; i < copied; ++i) {
                PutWord(payload + 2 * i, words[i]);
            }
        }
        frame[6] = Crc8(payload, 0, length);
    }
    // The checksum of the first 7 bytes goes into byte 7. The checksum over all 8 then comes to 0,
    // which is what HeaderValid tests.
    frame[7] = Crc8(frame, 0, kHeaderSize - 1);
    return frame[7];
}

bool HeaderValid(const uint8_t* header) {
    return header[0] == kFrameStartByte && Crc8(header, 0, kHeaderSize) == 0;
}

ReplyFields ReplyFieldsFromHeader(const uint8_t* header) {
    ReplyFields fields;
    fields.order = header[1];
    fields.argument = GetWord(header + 2);
    fields.length = GetWord(header + 4);
    fields.dataChecksum = header[6];
    return fields;
}

bool PayloadFitsReceiveArea(uint16_t length) {
    return length <= kReceivePayloadMax;
}

bool PayloadValid(const uint8_t* area, std::size_t areaSize, const ReplyFields& fields) {
    if (fields.length == 0) {
        return true;
    }
    // Tested before subtracting, so that areaSize - kHeaderSize cannot wrap and the checksum never
    // reads past the area.
    if (areaSize < kHeaderSize || fields.length > areaSize - kHeaderSize) {
        return false;
    }
    return Crc8(area, kHeaderSize, fields.length) == fields.dataChecksum;
}
