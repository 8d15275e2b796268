/*
 * Keeps the strip-chart histories as sliding windows. Each record drops the oldest frame from
 * every array and appends its own values at the end, three at a time for RGB.
 */
#include "live/live_history.h"

#include <algorithm>

#include "live/measurement_record.h"

namespace {

// Moves the values toward index 0 by count places and fills the freed end.
void ShiftIn(double* values, int size, const double* newest, int count) {
    // The overlapping copy is allowed for std::copy because the destination starts before the
    // source range.
    std::copy(values + count, values + size, values);
    std::copy(newest, newest + count, values + size - count);
}

} // namespace

void ShiftHistories(LiveHistory& history, const uint16_t* record) {
    const double rgb[3] = {static_cast<double>(record[RW_RED]),
                           static_cast<double>(record[RW_GREEN]),
                           static_cast<double>(record[RW_BLUE])};
    ShiftIn(history.rgb, kRgbHistoryValues, rgb, 3);
    const double x = record[RW_X];
    const double y = record[RW_Y];
    const double intensity = record[RW_INT];
    ShiftIn(history.x, kHistoryFrames, &x, 1);
    ShiftIn(history.y, kHistoryFrames, &y, 1);
    ShiftIn(history.intensity, kHistoryFrames, &intensity, 1);
}
