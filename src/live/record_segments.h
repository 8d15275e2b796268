#pragma once

// The line state of the graph panel, free of panels: which row a recorded frame is, and
// for each of the seven signals the segment from the previous row's value to this one's.

#include <cstdint>

// The signals of the graph panel, in the order of its SIGNAL selector.
enum RecordSignal : int {
    SIGNAL_RED = 0,
    SIGNAL_GREEN = 1,
    SIGNAL_BLUE = 2,
    SIGNAL_X = 3,
    SIGNAL_Y = 4,
    SIGNAL_INT = 5,
    SIGNAL_TEMP = 6,
};
inline constexpr int kRecordSignalCount = 7;

struct SegmentPair {
    uint16_t previous = 0;
    uint16_t current = 0;
};

struct RecordSegments {
    uint16_t counter = 0; // row number of the next recorded frame; wraps after 65535
    SegmentPair x;
    SegmentPair y[kRecordSignalCount];
};

// The seven signal values of a measurement record, in RecordSignal order.
void RecordSignalValues(const uint16_t* record, uint16_t* values);

// A fresh start: row 0 next, every line standing at its signal's value.
void ResetSegments(RecordSegments& segments, const uint16_t* values);

// The segments of the next row: from the previous row's point to (counter, value). Row 0
// (after a reset, and again when the counter wraps) starts with a zero-length segment at
// x = 0. Advances the counter.
void AdvanceSegments(RecordSegments& segments, const uint16_t* values);
