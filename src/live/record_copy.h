#pragma once

// Taking the measurement record out of a reply, and the spread of the raw signals. Pure
// functions over caller-given memory: no panel, no link.

#include <cstddef>
#include <cstdint>

#include "live/measurement_record.h"

// Copies the reply payload (from byte 8 of the area) into the record copy area as
// little-endian words: payloadLength / 2 of them, never past the area nor past the copy
// area. Then the words copied (at most the 20 of a record) become the record's first
// words; a short reply leaves the record words beyond its end as they were. Returns the
// number of words copied into the copy area.
int TakeRecordFromReply(const uint8_t* area, std::size_t areaSize, std::size_t payloadLength,
                        MeasurementState& state);

// The largest minus the smallest of the three raw signals.
uint16_t RawSpread(uint16_t red, uint16_t green, uint16_t blue);
