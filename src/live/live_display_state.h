#pragma once

// What the live displays keep between frames, for the life of the program: the histories
// of the strip charts, the current colour and the graph panel's line state. Zero at start;
// GO stopping and starting again does not clear it.

#include <cstdint>

#include "live/live_history.h"
#include "live/record_segments.h"

struct LiveDisplayState {
    LiveHistory history;
    uint32_t currentColour = 0; // 0xRRGGBB
    RecordSegments segments;
};

LiveDisplayState& LiveDisplays();
