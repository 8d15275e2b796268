#pragma once

// The measurement record: the 20 words of an ORD_MEASURE reply, and the copy area every
// reply that carries a record passes through.

#include <cstdint>

inline constexpr int kRecordWordCount = 20;
inline constexpr int kRecordCopyWordCount = 1024;

// Words of the record, as the record file names them ("RED", "GREEN", ...).
enum RecordWord : int {
    RW_RED = 0,
    RW_GREEN = 1,
    RW_BLUE = 2,
    RW_X = 3,       // X or s
    RW_Y = 4,       // Y or i
    RW_INT = 5,     // INT or M
    RW_DELTA_C = 6, // the one signed word
    RW_COLOR = 7,
    RW_GROUP = 8,
    RW_TRIGGER = 9,
    RW_TEMP = 10,
    RW_RAW_RED = 11,
    RW_RAW_GREEN = 12,
    RW_RAW_BLUE = 13,
    RW_MIN_MAX_FIRST = 14, // words 14 to 19: minima and maxima of RED, GREEN, BLUE
};

struct MeasurementState {
    uint16_t copyArea[kRecordCopyWordCount] = {};
    uint16_t record[kRecordWordCount] = {};
    uint16_t rawSpread = 0;
};

MeasurementState& Measurement();
