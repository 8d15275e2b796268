#pragma once

// The scope's process-wide state: the four traces of the last scan, the measured cycle
// time and the scanning flag. One instance lives for the whole program.

#include <cstdint>

#include "scope/scope_frames.h"

struct ScopeState {
    // Traces 0-2: the red, green and blue lines; trace 3: the digital bits. Index 0 is the
    // oldest sample. A trace keeps its contents until a good block of its number arrives.
    uint16_t traces[kScopeBlockCount][kScopeSamples] = {};
    // The two lines drawn from trace 3, kept here so plotting allocates nothing.
    uint16_t digitalBit0[kScopeSamples] = {};
    uint16_t digitalBit1[kScopeSamples] = {};
    double cycleTime = 0.0; // ms; 0 until measured
    uint16_t scanning = 0;  // 1 while a scan waits for its blocks
};

ScopeState& Scope();
