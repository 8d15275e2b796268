// The arithmetic of the live colour graphs: the reach of a coordinate against the taught
// extent, the equal-width views with their margin, the intensity cursor, the output bits
// of COLOR and the fixed ranges of the coordinate charts.

#include <gtest/gtest.h>

#include "live/graph_span.h"

namespace {

struct SpanCase {
    const char* name;
    int32_t v;
    int32_t lo;
    int32_t hi;
    int32_t span;
    int32_t centre;
};

TEST(GraphSpan, ReachCoversTheExtentAndThePoint) {
    const SpanCase cases[] = {
        {"no taught row, point at 0", 0, 0, 10000, 10000, 5000},
        {"inside", 300, 100, 900, 800, 500},
        {"on lo", 100, 100, 900, 800, 500},
        {"on hi", 900, 100, 900, 800, 500},
        {"beyond hi widens towards it", 1500, 100, 900, 1400, 800},
        {"below lo widens towards it", 20, 100, 900, 880, 460},
        {"odd span truncates the half", 901, 100, 900, 801, 500},
        {"before the first drawing", 4000, 0, 0, 4000, 2000},
        {"negative coordinates", -5, -10, -2, 8, -6},
    };
    for (const SpanCase& c : cases) {
        const SpanCentre r = SpanAndCentre(c.v, c.lo, c.hi);
        EXPECT_EQ(r.span, c.span) << c.name;
        EXPECT_EQ(r.centre, c.centre) << c.name;
    }
}

TEST(GraphSpan, PlaneViewGivesBothAxesTheWiderReachAndTheMargin) {
    // No taught row, X = Y = 0: both axes -25 .. 10025.
    PlaneRanges view = PlaneView(SpanAndCentre(0, 0, 10000), SpanAndCentre(0, 0, 10000));
    EXPECT_EQ(view.horizontal.min, -25);
    EXPECT_EQ(view.horizontal.max, 10025);
    EXPECT_EQ(view.vertical.min, -25);
    EXPECT_EQ(view.vertical.max, 10025);

    // A narrow X reach around 500 and a wide Y reach around 2000: both 3000 wide (+ margins),
    // each around its own centre.
    view = PlaneView(SpanAndCentre(500, 400, 600), SpanAndCentre(2000, 500, 3500));
    EXPECT_EQ(view.horizontal.min, 500 - 1500 - 25);
    EXPECT_EQ(view.horizontal.max, 500 + 1500 + 25);
    EXPECT_EQ(view.vertical.min, 2000 - 1500 - 25);
    EXPECT_EQ(view.vertical.max, 2000 + 1500 + 25);
    EXPECT_EQ(view.horizontal.max - view.horizontal.min, view.vertical.max - view.vertical.min);

    // A point inside the extent: the extent plus 25 on each side.
    view = PlaneView(SpanAndCentre(450, 100, 900), SpanAndCentre(450, 100, 900));
    EXPECT_EQ(view.horizontal.min, 75);
    EXPECT_EQ(view.horizontal.max, 925);
}

TEST(GraphSpan, IntensityCursorIsCappedOnlyInSiM2D) {
    EXPECT_EQ(IntensityCursorPosition(1500, kCalcModeSiM2D), 1200);
    EXPECT_EQ(IntensityCursorPosition(1200, kCalcModeSiM2D), 1200);
    EXPECT_EQ(IntensityCursorPosition(800, kCalcModeSiM2D), 800);
    EXPECT_EQ(IntensityCursorPosition(1500, kCalcModeXyInt2D), 1500);
    EXPECT_EQ(IntensityCursorPosition(1500, kCalcModeSiM3D), 1500);
    EXPECT_EQ(IntensityCursorPosition(65535, kCalcModeXyInt2D), 65535);
}

TEST(GraphSpan, ColourWordGivesTheOutputBits) {
    struct Case {
        uint16_t colour;
        int out0;
        int out1;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {255, 1, 1}, {4, 1, 1}};
    for (const Case& c : cases) {
        const OutputBits bits = OutputBitsFromColour(c.colour);
        EXPECT_EQ(bits.out0, c.out0) << "COLOR " << c.colour;
        EXPECT_EQ(bits.out1, c.out1) << "COLOR " << c.colour;
    }
}

TEST(GraphSpan, CoordinateChartMaximaFollowTheCalculationMode) {
    struct Case {
        int mode;
        int32_t x;
        int32_t y;
        int32_t intensity;
    };
    const Case cases[] = {{kCalcModeXyInt2D, 4096, 4096, 4096},
                          {kCalcModeSiM2D, 10000, 5000, 1200},
                          {kCalcModeXyInt3D, 4096, 4096, 4096},
                          {kCalcModeSiM3D, 10000, 5000, 1200}};
    for (const Case& c : cases) {
        EXPECT_EQ(CoordinateChartMaximum(c.mode, CHART_X), c.x) << "mode " << c.mode;
        EXPECT_EQ(CoordinateChartMaximum(c.mode, CHART_Y), c.y) << "mode " << c.mode;
        EXPECT_EQ(CoordinateChartMaximum(c.mode, CHART_INT), c.intensity) << "mode " << c.mode;
    }
    EXPECT_FALSE(IsThreeDimensional(kCalcModeXyInt2D));
    EXPECT_FALSE(IsThreeDimensional(kCalcModeSiM2D));
    EXPECT_TRUE(IsThreeDimensional(kCalcModeXyInt3D));
    EXPECT_TRUE(IsThreeDimensional(kCalcModeSiM3D));
}

} // namespace
