// Frames byte for byte, the checksum against its catalogue values, and the header and
// payload checks.

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the first count bytes of the shared transmit area, where BuildFrame writes each frame.
Bytes TransmitBytes(std::size_t count) {
    const uint8_t* t = FrameAreas().transmit;
    return Bytes(t, t + count);
}

TEST(Crc8, TableEntriesAreThoseOfTheMaximOneWireCrc) {
    const auto& table = Crc8Table();
    EXPECT_EQ(table[0], 0x00);
    EXPECT_EQ(table[1], 0x5E);
    EXPECT_EQ(table[128], 0x8C);
    EXPECT_EQ(table[255], 0x35);
    // Every remainder occurs once: the table is a permutation of 0..255.
    std::array<int, 256> seen{};
    // Each value is counted; any count other than 1 means a value repeated and another missing.
    for (uint8_t value : table) {
        ++seen[value];
    }
    for (int count : seen) {
        EXPECT_EQ(count, 1);
    }
}

// Over "123456789", Crc8 from offset 0 gives 0x6D while Crc8From with start value 0x00 gives 0xA1,
// so Crc8 does not start from zero.
TEST(Crc8, CheckValuesOverTheCatalogueString) {
    const std::string digits = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(digits.data());
    EXPECT_EQ(Crc8(bytes, 0, digits.size()), 0x6D);
    EXPECT_EQ(Crc8From(0x00, bytes, digits.size()), 0xA1);
    // From an offset: the same digits behind two other bytes.
    const std::string padded = "xx123456789";
    EXPECT_EQ(Crc8(reinterpret_cast<const uint8_t*>(padded.data()), 2, 9), 0x6D);
}

TEST(Crc8, EmptySequenceGivesTheStartValueAndAnAppendedChecksumGivesZero) {
    const uint8_t none[1] = {0};
    // With no bytes the result is the start value 0xAA. That is also the data checksum the frames
    // below carry for an empty payload.
    EXPECT_EQ(Crc8(none, 0, 0), 0xAA);
    Bytes data = {0x10, 0x20, 0x30, 0xFF, 0x00};
    data.push_back(Crc8(data.data(), 0, data.size()));
    EXPECT_EQ(Crc8(data.data(), 0, data.size()), 0x00);
}

struct FrameCase {
    const char* name;
    uint8_t order;
    uint16_t argument;
    std::vector<uint16_t> words;
    Bytes expected;
};

TEST(BuildFrame, PublishedExampleFramesByteForByte) {
    // Layout: start byte 0x55, order, argument low then high, byte length low then high, data
    // checksum, header checksum, then the payload. In the cal write, the three words 1000 (0x03E8)
    // go as E8 03, and the length is 6.
    const std::vector<FrameCase> cases = {
        {"ident", ORD_IDENT, 0, {}, {0x55, 0x07, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x52}},
        {"measure", ORD_MEASURE, 0, {}, {0x55, 0x08, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x76}},
        {"cal write",
         ORD_CAL_WRITE,
         0,
         {1000, 1000, 1000},
         {0x55, 0x65, 0x00, 0x00, 0x06, 0x00, 0x05, 0xC0, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkAreas& a = FrameAreas();
        // BuildFrame takes the words from the staging area, so they are copied there first.
        std::copy(c.words.begin(), c.words.end(), a.staging);
        const auto byteLength = static_cast<uint16_t>(2 * c.words.size());
        const uint8_t headerChecksum =
            BuildFrame(c.order, static_cast<uint16_t>(c.words.size()), c.argument, byteLength);
        EXPECT_EQ(TransmitBytes(c.expected.size()), c.expected);
        EXPECT_EQ(headerChecksum, c.expected[7]);
    }
}

TEST(BuildFrame, WordsGoLowByteFirstAndTheArgumentToo) {
    FrameAreas().staging[0] = 0x1234;
    FrameAreas().staging[1] = 0xABCD;
    // The argument 0x0302 goes as 02 03 and the byte length 4 as 04 00. Byte 6 covers the payload
    // from byte 8; byte 7 covers bytes 0 to 6.
    BuildFrame(ORD_PARA_WRITE, 2, 0x0302, 4);
    const Bytes frame = TransmitBytes(12);
    EXPECT_EQ(frame[2], 0x02);
    EXPECT_EQ(frame[3], 0x03);
    EXPECT_EQ(frame[4], 0x04);
    EXPECT_EQ(frame[5], 0x00);
    EXPECT_EQ(Bytes(frame.begin() + 8, frame.end()), (Bytes{0x34, 0x12, 0xCD, 0xAB}));
    EXPECT_EQ(frame[6], Crc8(frame.data(), 8, 4));
    EXPECT_EQ(frame[7], Crc8(frame.data(), 0, 7));
}

TEST(BuildFrame, ByteLengthAloneDecidesWhatIsCoveredAndSent) {
    LinkAreas& a = FrameAreas();
    // Filling the area with 0xEE marks every byte BuildFrame leaves untouched.
    std::memset(a.transmit, 0xEE, sizeof a.transmit);
    a.staging[0] = 0x1111;
    a.staging[1] = 0x2222;
    // Words given but no payload: nothing copied, data checksum 0xAA.
    BuildFrame(ORD_MEASURE, 2, 0, 0);
    EXPECT_EQ(a.transmit[6], 0xAA);
    EXPECT_EQ(a.transmit[8], 0xEE);
    // Two words copied but only two bytes announced and covered.
    BuildFrame(ORD_PARA_WRITE, 2, 0, 2);
    EXPECT_EQ(a.transmit[4], 2);
    EXPECT_EQ(a.transmit[6], Crc8(a.transmit, 8, 2));
    // Byte 10 holds the low byte of the second word, so both words were copied, yet the announced
    // length is 2 and byte 6 covers only bytes 8 and 9.
    EXPECT_EQ(a.transmit[10], 0x22);
}

TEST(BuildFrame, OrderWithTheWordCountAsPayload) {
    // With this order the word count itself, 0x0BB8, becomes the two payload bytes, low byte
    // first.
    BuildFrame(184, 0x0BB8, 0, 2);
    const Bytes frame = TransmitBytes(10);
    EXPECT_EQ(frame[8], 0xB8);
    EXPECT_EQ(frame[9], 0x0B);
    EXPECT_EQ(frame[6], Crc8(frame.data(), 8, 2));
}

TEST(BuildFrame, OversizedCountsStayInsideTheAreas) {
    // More words and bytes than the staging and transmit areas hold: the frame is cut to the
    // transmit area and announces what it covers.
    uint8_t frame[64];
    std::memset(frame, 0, sizeof frame);
    const uint16_t words[4] = {1, 2, 3, 4};
    // A 24-byte frame area leaves 16 payload bytes after the 8-byte header. Only four words exist,
    // 8 bytes, so bytes 16 and up stay zero, yet the length announced and covered by the checksum
    // is 16.
    BuildFrameInto(frame, 24, ORD_PARA_WRITE, words, 4, 60000, 0, 60000);
    EXPECT_EQ(frame[4] | (frame[5] << 8), 16);
    EXPECT_EQ(frame[8], 1);
    EXPECT_EQ(frame[14], 4);
    EXPECT_EQ(frame[16], 0); // nothing past the four words that exist
    EXPECT_EQ(frame[24], 0); // nothing past the frame size
    EXPECT_EQ(frame[6], Crc8(frame, 8, 16));
    EXPECT_EQ(Crc8(frame, 0, 8), 0);

    // The shared transmit area caps the announced length at kTransmitAreaSize - 8.
    BuildFrame(ORD_PARA_WRITE, 65535, 0, 65535);
    const LinkAreas& a = FrameAreas();
    EXPECT_EQ(a.transmit[4] | (a.transmit[5] << 8), static_cast<int>(kTransmitAreaSize - 8));
    // A 7-byte area cannot hold the 8-byte header, so nothing is built and 0 is returned.
    EXPECT_EQ(BuildFrameInto(frame, 7, ORD_IDENT, nullptr, 0, 0, 0, 0), 0);
}

// Lays out the seven header bytes little-endian and appends their CRC, so every header returned
// here is valid unless a test changes a byte afterwards.
Bytes Header(uint8_t start, uint8_t order, uint16_t argument, uint16_t length, uint8_t dataCrc) {
    Bytes h = {start,
               order,
               static_cast<uint8_t>(argument & 0xFF),
               static_cast<uint8_t>(argument >> 8),
               static_cast<uint8_t>(length & 0xFF),
               static_cast<uint8_t>(length >> 8),
               dataCrc};
    h.push_back(Crc8(h.data(), 0, 7));
    return h;
}

struct HeaderCase {
    const char* name;
    Bytes header;
    bool valid;
};

TEST(HeaderCheck, ValidOnlyWithStartByteAndMatchingChecksum) {
    // wrongStart has a checksum that matches its own bytes, so only the start byte can make it
    // fail.
    Bytes wrongStart = Header(0x54, ORD_IDENT, 0, 0, 0xAA);
    Bytes badChecksum = Header(0x55, ORD_MEASURE, 0, 40, 0x12);
    badChecksum[7] ^= 0x01;
    Bytes brokenField = Header(0x55, ORD_MEASURE, 0, 40, 0x12);
    brokenField[4] = 41;
    // The order in a reply is not compared with any order sent, and an all-zero header fails
    // because its start byte is not 0x55.
    const std::vector<HeaderCase> cases = {
        {"ident reply", Header(0x55, ORD_IDENT, 0, 16, 0x3C), true},
        {"status reply", Header(0x55, 0, 2, 0, 0xAA), true},
        {"other order than sent", Header(0x55, 99, 7, 0, 0xAA), true},
        {"wrong start byte with right checksum", wrongStart, false},
        {"header checksum off by one bit", badChecksum, false},
        {"length changed after the checksum", brokenField, false},
        {"all zero", Bytes(8, 0), false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HeaderValid(c.header.data()), c.valid);
    }
}

TEST(HeaderCheck, FieldsAreTakenLittleEndian) {
    const Bytes h = Header(0x55, ORD_HW_INFO, kHwInfoKey, 512, 0x5A);
    // Argument and length are each read from two bytes, low byte first; order and data checksum
    // are single bytes.
    const ReplyFields f = ReplyFieldsFromHeader(h.data());
    EXPECT_EQ(f.order, ORD_HW_INFO);
    EXPECT_EQ(f.argument, 0x2BAD);
    EXPECT_EQ(f.length, 512);
    EXPECT_EQ(f.dataChecksum, 0x5A);
}

TEST(PayloadCheck, ChecksumLengthAndArea) {
    uint8_t area[kReceiveAreaSize] = {};
    const uint8_t payload[4] = {1, 2, 3, 4};
    std::memcpy(area + 8, payload, 4);
    const uint8_t crc = Crc8(payload, 0, 4);
    EXPECT_TRUE(PayloadValid(area, sizeof area, ReplyFields{ORD_MEASURE, 0, 4, crc}));
    EXPECT_FALSE(PayloadValid(area, sizeof area, ReplyFields{ORD_MEASURE, 0, 4, uint8_t(crc ^ 1)}));
    // Length 0: no check at all, whatever byte 6 said.
    EXPECT_TRUE(PayloadValid(area, sizeof area, ReplyFields{ORD_MEASURE, 0, 0, 0x00}));
    // A length reaching past the area is refused without reading there.
    EXPECT_FALSE(PayloadValid(area, 12, ReplyFields{ORD_MEASURE, 0, 5, crc}));
    // An area of 12 bytes leaves 4 payload bytes after the 8-byte header, so length 4 fits and
    // length 5 is refused.
    EXPECT_TRUE(PayloadValid(area, 12, ReplyFields{ORD_MEASURE, 0, 4, crc}));
    // 2040 is the largest payload length accepted; one byte more is refused.
    EXPECT_TRUE(PayloadFitsReceiveArea(2040));
    EXPECT_FALSE(PayloadFitsReceiveArea(2041));
}

} // namespace
