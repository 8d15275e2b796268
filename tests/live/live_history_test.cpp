// The histories of the strip charts and the line state of the graph panel, without panels.

#include <cstdint>

#include <gtest/gtest.h>

#include "live/live_history.h"
#include "live/measurement_record.h"
#include "live/record_segments.h"

namespace {

// A record whose words tell the frame number: RED = 10 n, GREEN = 10 n + 1, ...
void FillRecord(uint16_t* record, int n) {
    // Word w of frame n holds 10 n + w, so a history slot tells which frame and which word it came
    // from; frame 3's RED is 30 + RW_RED.
    for (int w = 0; w < kRecordWordCount; ++w) {
        record[w] = static_cast<uint16_t>(10 * n + w);
    }
}

TEST(LiveHistory, KeepsTheLastHundredFramesOldestFirst) {
    LiveHistory history;
    uint16_t record[kRecordWordCount] = {};
    // 137 frames, 37 more than the 100 the history is expected to keep, so the first 37 must have
    // been shifted out.
    for (int n = 1; n <= 137; ++n) {
        FillRecord(record, n);
        ShiftHistories(history, record);
    }
    // Frames 38 .. 137 remain, in order, RGB interleaved.
    for (int i = 0; i < kHistoryFrames; ++i) {
        const int n = 38 + i;
        // rgb keeps three values per frame, so frame slot i starts at 3 i.
        EXPECT_EQ(history.rgb[3 * i + 0], 10 * n + RW_RED) << i;
        EXPECT_EQ(history.rgb[3 * i + 1], 10 * n + RW_GREEN) << i;
        EXPECT_EQ(history.rgb[3 * i + 2], 10 * n + RW_BLUE) << i;
        EXPECT_EQ(history.x[i], 10 * n + RW_X) << i;
        EXPECT_EQ(history.y[i], 10 * n + RW_Y) << i;
        EXPECT_EQ(history.intensity[i], 10 * n + RW_INT) << i;
    }
}

TEST(LiveHistory, StartsAtZeroAndTakesUnsignedWords) {
    LiveHistory history;
    uint16_t record[kRecordWordCount] = {};
    record[RW_RED] = 0xFFFF;
    record[RW_INT] = 0x8000;
    // A fresh history holds zeros, and one shift fills only the last frame slot.
    ShiftHistories(history, record);
    EXPECT_EQ(history.rgb[0], 0.0);
    // The newest frame's red sits at kRgbHistoryValues - 3. 0xFFFF and 0x8000 come out as 65535
    // and 32768, not as negative numbers.
    EXPECT_EQ(history.rgb[kRgbHistoryValues - 3], 65535.0);
    EXPECT_EQ(history.intensity[kHistoryFrames - 2], 0.0);
    EXPECT_EQ(history.intensity[kHistoryFrames - 1], 32768.0);
}

TEST(RecordSegments, FirstRowAfterAResetIsAZeroLengthSegmentAtZero) {
    RecordSegments segments;
    uint16_t atReset[kRecordSignalCount] = {1, 2, 3, 4, 5, 6, 7};
    // The reset values 1..7 never show up below: the first advance replaces them.
    ResetSegments(segments, atReset);
    EXPECT_EQ(segments.counter, 0);

    uint16_t first[kRecordSignalCount] = {100, 200, 300, 400, 500, 600, 700};
    // The first row after a reset is a zero-length segment at x 0: previous and current both take
    // this row's values, and the counter moves on to row 1.
    AdvanceSegments(segments, first);
    EXPECT_EQ(segments.x.previous, 0);
    EXPECT_EQ(segments.x.current, 0);
    for (int s = 0; s < kRecordSignalCount; ++s) {
        EXPECT_EQ(segments.y[s].previous, first[s]) << s;
        EXPECT_EQ(segments.y[s].current, first[s]) << s;
    }
    EXPECT_EQ(segments.counter, 1);

    uint16_t second[kRecordSignalCount] = {110, 210, 310, 410, 510, 610, 710};
    // The second row joins x 0 to x 1, and each signal's first value to its second.
    AdvanceSegments(segments, second);
    EXPECT_EQ(segments.x.previous, 0);
    EXPECT_EQ(segments.x.current, 1);
    for (int s = 0; s < kRecordSignalCount; ++s) {
        EXPECT_EQ(segments.y[s].previous, first[s]) << s;
        EXPECT_EQ(segments.y[s].current, second[s]) << s;
    }
}

TEST(RecordSegments, CounterWrapsAfter65535AndStartsAfreshAtZero) {
    RecordSegments segments;
    uint16_t values[kRecordSignalCount] = {};
    ResetSegments(segments, values);
    // 65536 rows, 0 .. 65535, fill one lap of the row counter, which then reads 0 again.
    for (int row = 0; row < 65536; ++row) {
        values[SIGNAL_RED] = static_cast<uint16_t>(row);
        AdvanceSegments(segments, values);
    }
    // The last row before the wrap joined row 65534 to row 65535.
    EXPECT_EQ(segments.x.previous, 65534);
    EXPECT_EQ(segments.x.current, 65535);
    EXPECT_EQ(segments.y[SIGNAL_RED].previous, 65534);
    EXPECT_EQ(segments.y[SIGNAL_RED].current, 65535);
    EXPECT_EQ(segments.counter, 0);

    // Row 65536 is row 0 again: a zero-length segment at x = 0, not a line back across.
    values[SIGNAL_RED] = 42;
    AdvanceSegments(segments, values);
    EXPECT_EQ(segments.x.previous, 0);
    EXPECT_EQ(segments.x.current, 0);
    EXPECT_EQ(segments.y[SIGNAL_RED].previous, 42);
    EXPECT_EQ(segments.y[SIGNAL_RED].current, 42);
    EXPECT_EQ(segments.counter, 1);
}

TEST(RecordSegments, SignalsAreTakenFromTheirRecordWords) {
    uint16_t record[kRecordWordCount] = {};
    FillRecord(record, 3);
    uint16_t values[kRecordSignalCount] = {};
    // Each of the seven signals is copied from its own record word; with frame 3, each expected
    // value is 30 plus that word's index.
    RecordSignalValues(record, values);
    EXPECT_EQ(values[SIGNAL_RED], 30 + RW_RED);
    EXPECT_EQ(values[SIGNAL_GREEN], 30 + RW_GREEN);
    EXPECT_EQ(values[SIGNAL_BLUE], 30 + RW_BLUE);
    EXPECT_EQ(values[SIGNAL_X], 30 + RW_X);
    EXPECT_EQ(values[SIGNAL_Y], 30 + RW_Y);
    EXPECT_EQ(values[SIGNAL_INT], 30 + RW_INT);
    EXPECT_EQ(values[SIGNAL_TEMP], 30 + RW_TEMP);
}

} // namespace
