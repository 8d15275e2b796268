// Checksum, frame layout and the stream parser, pinned to the published values and
// example frames.

#include <string_view>

#include <gtest/gtest.h>

#include "sensor-sim/crc8.h"
#include "sensor-sim/frame.h"
#include "sensor-sim/frame_parser.h"
#include "sensor-sim/orders.h"
#include "sim_harness.h"

using tsim::Bytes;

namespace {

// Narrows each int to one byte in the order given, so frames can be spelled out byte by byte
// exactly as they travel.
Bytes hex(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// Copies the characters with no terminating zero, so "123456789" gives exactly nine bytes.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

} // namespace

TEST(Crc8, TableMatchesDallasMaximEntries) {
    const auto& table = tsim::crc8Table();
    EXPECT_EQ(table[0], 0x00);
    EXPECT_EQ(table[1], 0x5E);
    EXPECT_EQ(table[128], 0x8C);
    EXPECT_EQ(table[255], 0x35);
}

TEST(Crc8, CheckValuesOverTheCatalogueString) {
    const Bytes digits = text("123456789");
    EXPECT_EQ(tsim::crc8(digits), 0x6D);
    // With a starting value of 0 the same nine digits give a different result, so the default
    // start is not 0; an empty input gives 0xAA, which is also the payload checksum byte 6 of
    // every empty-payload frame below.
    EXPECT_EQ(tsim::crc8(digits, 0x00), 0xA1);
    EXPECT_EQ(tsim::crc8({}), 0xAA);
}

TEST(Crc8, AppendingTheChecksumGivesZero) {
    for (const Bytes& data :
         {text("123456789"), hex({0x55, 0x07, 0, 0, 0, 0, 0xAA}), hex({0xFF}), hex({0, 0, 0, 0})}) {
        Bytes whole = data;
        // Running the checksum again over data plus its own checksum must give 0, which lets a
        // receiver test a frame with one pass; the cases include a full header, a single 0xFF and
        // all-zero bytes.
        whole.push_back(tsim::crc8(data));
        EXPECT_EQ(tsim::crc8(whole), 0) << "for " << data.size() << " bytes";
    }
}

TEST(Frame, PublishedExampleFramesAreByteExact) {
    EXPECT_EQ(tsim::encodeFrame(tsim::kOrdIdent, 0), hex({0x55, 0x07, 0, 0, 0, 0, 0xAA, 0x52}));
    EXPECT_EQ(tsim::encodeFrame(tsim::kOrdMeasure, 0), hex({0x55, 0x08, 0, 0, 0, 0, 0xAA, 0x76}));
    // Layout traced from this frame: 0x55 start, order byte, argument 0 in two bytes, length 6 in
    // two bytes for three words, payload checksum, header checksum, then 1000 = 0x03E8 three times
    // as E8 03.
    EXPECT_EQ(
        simtest::order(tsim::kOrdCalWrite, 0, {1000, 1000, 1000}),
        hex({0x55, 0x65, 0x00, 0x00, 0x06, 0x00, 0x05, 0xC0, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03}));
}

TEST(Frame, WordsTravelLowByteFirst) {
    const std::vector<std::uint16_t> words{0x1234, 0xABCD};
    EXPECT_EQ(tsim::wordsToBytes(words), hex({0x34, 0x12, 0xCD, 0xAB}));
    EXPECT_EQ(tsim::bytesToWords(hex({0x34, 0x12, 0xCD, 0xAB})), words);
    // Argument 0x0201 has two different bytes so their order is visible; one word gives a length
    // of 2.
    const Bytes frame = simtest::order(tsim::kOrdParaWrite, 0x0201, {0x1234});
    EXPECT_EQ(frame[2], 0x01); // argument, low byte first
    EXPECT_EQ(frame[3], 0x02);
    EXPECT_EQ(frame[4], 0x02); // length in bytes, not words
    EXPECT_EQ(frame[8], 0x34);
    EXPECT_EQ(frame[9], 0x12);
}

TEST(Frame, HeaderCheckNeedsStartByteAndChecksum) {
    Bytes good = tsim::encodeFrame(tsim::kOrdMeasure, 0);
    EXPECT_TRUE(tsim::headerValid(good));
    Bytes badCrc = good;
    badCrc[7] ^= 0x01;
    EXPECT_FALSE(tsim::headerValid(badCrc));
    // Wrong start byte with a checksum that matches it is still refused.
    Bytes badStart = good;
    badStart[0] = 0x56;
    // The header checksum covers bytes 0 to 6, so recomputing it over the altered start byte makes
    // the checksum agree; the refusal can then only come from the start byte check.
    badStart[7] = tsim::crc8(std::span<const std::uint8_t>(badStart.data(), 7));
    EXPECT_FALSE(tsim::headerValid(badStart));
}

TEST(FrameParser, FrameSplitAcrossReadsIsReassembled) {
    const Bytes frame = simtest::order(tsim::kOrdCalWrite, 1, {7, 8, 9});
    tsim::FrameParser parser;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        EXPECT_FALSE(parser.next().has_value()) << "complete too early at byte " << i;
        // Each byte is fed alone with its own time 0.1 * i, and next() is asked before every feed,
        // so a frame reported from a partial buffer fails at that byte.
        parser.feed(std::span<const std::uint8_t>(&frame[i], 1), 0.1 * static_cast<double>(i));
    }
    const auto f = parser.next();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->status, tsim::FrameStatus::Ok);
    EXPECT_EQ(f->order, tsim::kOrdCalWrite);
    EXPECT_EQ(f->argument, 1);
    EXPECT_EQ(tsim::bytesToWords(f->payload), (std::vector<std::uint16_t>{7, 8, 9}));
    // wireSize counts header and payload together: 8 + 6 = 14 bytes here.
    EXPECT_EQ(f->wireSize, frame.size());
    EXPECT_DOUBLE_EQ(f->firstByteTime, 0.0); // when its start byte came
    EXPECT_TRUE(parser.empty());
}

TEST(FrameParser, TwoFramesInOneRead) {
    Bytes both = tsim::encodeFrame(tsim::kOrdIdent, 0);
    const Bytes second = simtest::order(tsim::kOrdParaWrite, 3, std::vector<std::uint16_t>(256, 5));
    both.insert(both.end(), second.begin(), second.end());
    tsim::FrameParser parser;
    // Both frames arrive in one feed, the second with a 512-byte payload; next() yields them one
    // per call in stream order, then nothing.
    parser.feed(both, 2.0);
    const auto a = parser.next();
    const auto b = parser.next();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->order, tsim::kOrdIdent);
    EXPECT_EQ(b->order, tsim::kOrdParaWrite);
    EXPECT_EQ(b->payload.size(), 512u);
    EXPECT_FALSE(parser.next().has_value());
}

TEST(FrameParser, GarbageBeforeTheStartByteIsSkipped) {
    // Includes stray start bytes that do not begin a valid header.
    Bytes stream = hex({0x00, 0x55, 0x13, 0xFF, 0x55, 0x55, 0x01});
    const Bytes frame = tsim::encodeFrame(tsim::kOrdMeasure, 0);
    stream.insert(stream.end(), frame.begin(), frame.end());
    tsim::FrameParser parser;
    parser.feed(stream, 0.0);
    const auto f = parser.next();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->order, tsim::kOrdMeasure);
    // Every byte before the real frame is counted, the stray 0x55 bytes too, since the bytes after
    // them fail the header check: 7 in all.
    EXPECT_EQ(parser.skippedBytes(), 7u);
    EXPECT_TRUE(parser.empty());
}

TEST(FrameParser, HeaderWithBadChecksumIsDroppedAndTheNextFrameStillParses) {
    Bytes damaged = tsim::encodeFrame(tsim::kOrdIdent, 0);
    // A flipped header checksum bit makes the parser drop the ident without reporting any frame
    // for it, unlike the payload fault below, so the first frame out is the measure.
    damaged[7] ^= 0x40;
    const Bytes good = tsim::encodeFrame(tsim::kOrdMeasure, 0);
    Bytes stream = damaged;
    stream.insert(stream.end(), good.begin(), good.end());
    tsim::FrameParser parser;
    parser.feed(stream, 0.0);
    const auto f = parser.next();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->order, tsim::kOrdMeasure);
    EXPECT_FALSE(parser.next().has_value());
}

TEST(FrameParser, BadPayloadChecksumAndOversizeAreReported) {
    Bytes damaged = simtest::order(tsim::kOrdCalWrite, 0, {1, 2, 3});
    damaged.back() ^= 0x01;
    tsim::FrameParser parser;
    parser.feed(damaged, 0.0);
    auto f = parser.next();
    ASSERT_TRUE(f.has_value());
    // A payload checksum fault is still reported as a frame, keeping the order but leaving the
    // payload empty.
    EXPECT_EQ(f->status, tsim::FrameStatus::BadData);
    EXPECT_EQ(f->order, tsim::kOrdCalWrite);
    EXPECT_TRUE(f->payload.empty());
    EXPECT_TRUE(parser.empty()); // the whole damaged frame is consumed

    // A valid header that announces 4000 bytes: refused at once, not waited for.
    Bytes huge = {0x55, tsim::kOrdParaWrite, 0, 0, 0xA0, 0x0F, 0xAA, 0};
    huge[7] = tsim::crc8(std::span<const std::uint8_t>(huge.data(), 7));
    const Bytes after = tsim::encodeFrame(tsim::kOrdIdent, 0);
    huge.insert(huge.end(), after.begin(), after.end());
    parser.feed(huge, 0.0);
    f = parser.next();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->status, tsim::FrameStatus::Oversize);
    f = parser.next();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->order, tsim::kOrdIdent);
}

TEST(FrameParser, ClearForgetsAPartialFrame) {
    const Bytes frame = simtest::order(tsim::kOrdCalWrite, 0, {1, 2, 3});
    tsim::FrameParser parser;
    // Only 10 of the frame's 14 bytes are fed, leaving a partial frame buffered.
    parser.feed(std::span<const std::uint8_t>(frame.data(), 10), 0.0);
    EXPECT_FALSE(parser.next().has_value());
    parser.clear();
    parser.feed(tsim::encodeFrame(tsim::kOrdIdent, 0), 1.0);
    const auto f = parser.next();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->order, tsim::kOrdIdent);
    // The start time is that of the ident's own feed, 1.0, not the 0.0 of the discarded bytes,
    // which shows clear() dropped them.
    EXPECT_DOUBLE_EQ(f->firstByteTime, 1.0);
}
