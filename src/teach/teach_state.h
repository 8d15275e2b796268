#pragma once

// State of the teach subsystem that lives for the program.

#include <cstdint>

// Teach-tolerance mode: 0 = on (teaching writes the tolerances too), 1 = off.
enum : uint16_t { TEACH_TOLERANCE_ON = 0, TEACH_TOLERANCE_OFF = 1 };

struct TeachState {
    uint16_t toleranceMode = TEACH_TOLERANCE_ON;
};

TeachState& Teach();
