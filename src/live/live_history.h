#pragma once

// The histories behind the live strip charts: the last 100 frames' RED, GREEN, BLUE
// (interleaved, oldest first) and their X (s), Y (i), INT (M), in fixed arrays that are
// shifted in place, so that a frame costs no allocation.

#include <cstdint>

inline constexpr int kHistoryFrames = 100;
inline constexpr int kRgbHistoryValues = 3 * kHistoryFrames;
// The live strip charts show one point more than a history holds, so the 100 frames fill
// the screen with no stale point left over.
inline constexpr int kLivePointsPerScreen = kHistoryFrames + 1;

struct LiveHistory {
    double rgb[kRgbHistoryValues] = {};
    double x[kHistoryFrames] = {};
    double y[kHistoryFrames] = {};
    double intensity[kHistoryFrames] = {};
};

// Moves every history one frame toward its start and puts this record's RED, GREEN, BLUE,
// X, Y and INT into the freed last slots.
void ShiftHistories(LiveHistory& history, const uint16_t* record);
