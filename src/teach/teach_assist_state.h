#pragma once

// State of the two teach assistants that lives for the program: the last computed means of
// teach by capture and the store of teach by recording. The captured frames and both
// counters are what the panels' tables and counter displays show.

#include <cstdint>

#include "teach/teach_capture.h"
#include "teach/teach_recording.h"

struct TeachAssistState {
    CapturedFrame meanValues{};
    // Filled from entry 0 upwards without allocation; a reset leaves the entries.
    RecordedPoint recorded[kRecordedPointsMax];
};

TeachAssistState& TeachAssist();
