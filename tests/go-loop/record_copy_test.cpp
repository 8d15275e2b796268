// Taking the record out of a reply, and the raw spread: pure functions.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"

namespace {

// A receive area whose payload (from byte 8) holds the words 0x0100 + i, little-endian.
std::vector<uint8_t> AreaWithWords(std::size_t areaSize) {
    std::vector<uint8_t> area(areaSize, 0);
    for (std::size_t i = 0; kHeaderSize + 2 * i + 1 < areaSize; ++i) {
        const uint16_t word = static_cast<uint16_t>(0x0100 + i);
        area[kHeaderSize + 2 * i] = static_cast<uint8_t>(word & 0xFF);
        area[kHeaderSize + 2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    return area;
}

constexpr uint16_t kOld = 0xBEEF;

TEST(RecordCopy, TakesTheWordsTheReplyCarriesAndKeepsTheRest) {
    struct Case {
        std::size_t areaSize;
        std::size_t payloadLength;
        int copied;      // words into the copy area
        int recordWords; // of them, words of the record
    };
    const Case cases[] = {
        {2048, 40, 20, 20},     // a full record
        {2048, 20, 10, 10},     // a short reply: words 10 to 19 stay
        {2048, 41, 20, 20},     // an odd byte is no word
        {2048, 1, 0, 0},        // nothing
        {2048, 0, 0, 0},        // header only
        {2048, 512, 256, 20},   // longer replies pass the copy area; the record is 20 words
        {2048, 4000, 1020, 20}, // never past the receive area
        {4096, 4000, 1024, 20}, // never past the copy area
        {30, 40, 11, 11},       // the area ends inside the payload
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaSize << " / " << c.payloadLength);
        const std::vector<uint8_t> area = AreaWithWords(c.areaSize);
        MeasurementState state;
        std::fill(std::begin(state.copyArea), std::end(state.copyArea), kOld);
        std::fill(std::begin(state.record), std::end(state.record), kOld);
        state.rawSpread = 7;

        EXPECT_EQ(TakeRecordFromReply(area.data(), area.size(), c.payloadLength, state), c.copied);
        for (int i = 0; i < kRecordCopyWordCount; ++i) {
            const uint16_t expected = i < c.copied ? static_cast<uint16_t>(0x0100 + i) : kOld;
            ASSERT_EQ(state.copyArea[i], expected) << "copy word " << i;
        }
        for (int i = 0; i < kRecordWordCount; ++i) {
            const uint16_t expected = i < c.recordWords ? static_cast<uint16_t>(0x0100 + i) : kOld;
            EXPECT_EQ(state.record[i], expected) << "record word " << i;
        }
        EXPECT_EQ(state.rawSpread, 7); // computed by the display step, not here
    }
}

TEST(RecordCopy, ShortReplyDoesNotTakeWordsOfOtherRepliesIntoTheRecord) {
    MeasurementState state;
    std::fill(std::begin(state.record), std::end(state.record), kOld);
    // An earlier long reply (a scope block, say) left its words in the copy area.
    std::fill(std::begin(state.copyArea), std::end(state.copyArea), uint16_t{0x5555});
    const std::vector<uint8_t> area = AreaWithWords(2048);

    EXPECT_EQ(TakeRecordFromReply(area.data(), area.size(), 8, state), 4);
    for (int i = 0; i < kRecordWordCount; ++i) {
        EXPECT_EQ(state.record[i], i < 4 ? 0x0100 + i : kOld) << i;
    }
}

TEST(RecordCopy, NullAreaCopiesNothing) {
    MeasurementState state;
    state.record[0] = kOld;
    EXPECT_EQ(TakeRecordFromReply(nullptr, 2048, 40, state), 0);
    EXPECT_EQ(state.record[0], kOld);
}

TEST(RawSpread, LargestMinusSmallestOverTheFull16Bits) {
    struct Case {
        uint16_t red, green, blue, spread;
    };
    const Case cases[] = {
        {1011, 514, 209, 802}, {209, 1011, 514, 802}, {514, 209, 1011, 802},
        {7, 7, 7, 0},          {0, 65535, 3, 65535},  {65535, 65534, 65535, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RawSpread(c.red, c.green, c.blue), c.spread)
            << c.red << " " << c.green << " " << c.blue;
    }
}

} // namespace
