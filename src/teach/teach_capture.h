#pragma once

// Teach by capture, the part that touches no panel: where a capture or an undo goes, the
// means of the captured frames with their largest distances, and what the teach button
// writes into the teach table.

#include <array>
#include <cstdint>
#include <vector>

#include "teach/teach_rules.h"

// The captured-values table: 100 frames of RED, GREEN, BLUE, X, Y, INT.
inline constexpr int kCaptureRows = 100;
inline constexpr int kCaptureColumns = 6;
using CapturedFrame = std::array<uint16_t, kCaptureColumns>;

// The counter after a capture; the capture fills table row (from 1) equal to it. With 100
// frames held the last row is overwritten.
int CounterAfterCapture(int counter);

// An undo: the new counter, the table row to bring into view and the row whose six cells
// are cleared (the frame just removed; row 1 when there was none).
struct UndoStep {
    int counter;
    int activeRow;
    int clearedRow;
};
UndoStep UndoCapture(int counter);

// The means of the first n frames (integer division of the sums) and the largest distances
// from them: colour distance over X and Y (and INT in the 3D modes), truncated to an
// integer, and the intensity distance |INT - mean INT|. All 0 when n is 0.
struct CaptureMeans {
    CapturedFrame means{};
    uint32_t colourDistance = 0;
    uint32_t intensityDistance = 0;
};
CaptureMeans ComputeCaptureMeans(const CapturedFrame* frames, int n, bool threeD);

// The largest integer whose square does not exceed value.
uint32_t TruncatedSquareRoot(uint64_t value);

// TEACH CTO WITH and TEACH ITO WITH.
enum ToleranceChoice : int {
    TOL_VALUE = 0,      // the value field
    TOL_DISTANCE = 1,   // the largest distance
    TOL_VALUE_PLUS = 2, // their sum
    TOL_KEEP = 3,       // what the teach row holds now
};
inline constexpr uint16_t kMinDistTolerance = 40;

struct MeanTeachInput {
    int calculationMode = 0;
    int evaluationMode = 0;
    int no = 0;                  // teach row
    CapturedFrame means{};       // as the mean-values table shows them
    uint32_t colourDistance = 0; // as the two distance displays show them
    uint32_t intensityDistance = 0;
    int colourChoice = TOL_VALUE;
    int intensityChoice = TOL_VALUE;
    uint16_t colourValue = 0;
    uint16_t intensityValue = 0;
    TeachCells row{}; // the teach row's cells now
};
// The cells the teach button writes into row No. + 1: the mean coordinates and the
// tolerances (40 as colour tolerance under MIN DIST); column 5 is left alone in 3D.
std::vector<CellWrite> MeanTeachWrites(const MeanTeachInput& input);
