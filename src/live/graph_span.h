#pragma once

// The arithmetic behind the live colour graphs, free of panels: how far a view must reach
// to show the taught colours and the current point, the equal-width axes of the colour
// planes, where the intensity cursor goes, which output bits a COLOR word carries and the
// fixed ranges of the coordinate charts.

#include <cstdint>

// Room left on each side of a colour-plane view, in coordinate digits.
inline constexpr int32_t kViewMargin = 25;
// In s i M the intensity graph ends at this M; a larger M sits on its edge.
inline constexpr int32_t kIntensityCursorCapSiM = 1200;
// The calculation modes of the parameter block.
inline constexpr int kCalcModeXyInt2D = 0;
inline constexpr int kCalcModeSiM2D = 1;
inline constexpr int kCalcModeXyInt3D = 2;
inline constexpr int kCalcModeSiM3D = 3;

struct SpanCentre {
    int32_t span = 0;
    int32_t centre = 0;
};

// The reach of one coordinate v against its taught extent [lo, hi]: the extent itself,
// widened to v on the side where v lies outside it. Integer arithmetic, halves truncated
// toward zero.
SpanCentre SpanAndCentre(int32_t v, int32_t lo, int32_t hi);

struct AxisRange {
    int32_t min = 0;
    int32_t max = 0;
};
struct PlaneRanges {
    AxisRange horizontal;
    AxisRange vertical;
};

// The axes of a colour plane with a at the horizontal and b at the vertical axis: both
// axes get the width of the wider reach, around their own centres, plus the margin.
PlaneRanges PlaneView(SpanCentre a, SpanCentre b);

// Where the cursor of the 2D intensity graph stands for this INT (M): in s i M - 2D an M
// above 1200 is placed at 1200.
int32_t IntensityCursorPosition(uint16_t intensity, int calcMode);

// True for the calculation modes shown on the 3D page.
bool IsThreeDimensional(int calcMode);

struct OutputBits {
    int out0 = 0;
    int out1 = 0;
};

// The two output states a COLOR word carries in the evaluation modes COL2 and THD: 0..3
// are the two bits, and anything higher (255, the failure value) lights both.
OutputBits OutputBitsFromColour(uint16_t colour);

// The coordinate charts of data page 1, in order X (s), Y (i), INT (M).
enum CoordinateChart : int {
    CHART_X = 0,
    CHART_Y = 1,
    CHART_INT = 2,
};

// The upper end of a coordinate chart's fixed range (the lower end is 0): 10000, 5000 and
// 1200 for s, i and M, 4096 for X, Y and INT.
int32_t CoordinateChartMaximum(int calcMode, int chart);
