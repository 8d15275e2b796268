#include "live/record_segments.h"

#include "live/measurement_record.h"

void RecordSignalValues(const uint16_t* record, uint16_t* values) {
    values[SIGNAL_RED] = record[RW_RED];
    values[SIGNAL_GREEN] = record[RW_GREEN];
    values[SIGNAL_BLUE] = record[RW_BLUE];
    values[SIGNAL_X] = record[RW_X];
    values[SIGNAL_Y] = record[RW_Y];
    values[SIGNAL_INT] = record[RW_INT];
    values[SIGNAL_TEMP] = record[RW_TEMP];
}

void ResetSegments(RecordSegments& segments, const uint16_t* values) {
    segments.counter = 0;
    segments.x = {0, 0};
    for (int s = 0; s < kRecordSignalCount; ++s) {
        segments.y[s] = {values[s], values[s]};
    }
}

void AdvanceSegments(RecordSegments& segments, const uint16_t* values) {
    const bool firstRow = segments.counter == 0;
    // Row 0 has no predecessor: without this, the row after a wrap would draw a line from
    // x = 65535 back across the whole graph to x = 0.
    segments.x = {firstRow ? segments.counter : segments.x.current, segments.counter};
    for (int s = 0; s < kRecordSignalCount; ++s) {
        segments.y[s] = {firstRow ? values[s] : segments.y[s].current, values[s]};
    }
    ++segments.counter;
}
