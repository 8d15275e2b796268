#pragma once

// The recorder's process-wide state: the counters of the page and the written and lost rows
// of the recording under way. The running flag is GO running (panels/loop_flags.h), which
// the recorder shares with every measurement loop.

#include <cstdint>
#include <string>

#include "recorder/record_text.h"

// The record modes of the page's selector.
enum RecordMode : int {
    RECORD_COUNTED = 0,
    RECORD_CONTINUOUS = 1,
    RECORD_MANUAL = 2,
    RECORD_TRIGGERED = 3,
};

// Face of a start button while its recording runs, and at rest.
inline constexpr int kButtonRunningColour = 0xFF0000;
inline constexpr int kButtonIdleColour = 0xE0E0E0;

struct RecorderState {
    uint16_t rowCounter = 0;       // counted and manual modes: the recorded-values display
    double openEndedCounter = 0.0; // continuous and triggered modes: rows so far
    RecordingTally tally;          // rows of the recording under way, and those missing
    std::string rowText;           // the row being written; its capacity kept between rows
    std::string rowDate;           // its date and time, their capacity kept too
    std::string rowTime;
};

RecorderState& Recorder();

// A recording starts: nothing tried, nothing missing yet.
inline void StartRecordingTally() {
    Recorder().tally = RecordingTally{};
}
