// Plots on graphs: handles, counts, deleting, autoscaling, colours and errors.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "graph_test_support.h"

namespace graph_test {
namespace {

using GraphPlots = GraphTest;

// Colour that the joined-segment and separate-segment tests count in snapshots. The joined-segment
// test first asserts that the freshly shown panel has none of it, so any count afterwards comes
// from the plots themselves.
constexpr int kPlotsMagenta = 0xFF00FF;

// Nine plots, made by every plotting call with double and uint16_t data, a 500-point series and
// both transparent and filled shapes, must each get a distinct positive handle. The graph's plot
// count must equal the number of handles.
TEST_F(GraphPlots, EveryKindOfPlotGetsItsOwnPositiveHandleAndIsCounted) {
    const double y[] = {1, 4, 2, 8};
    const uint16_t y16[] = {3, 1, 4, 1, 5};
    const double x[] = {0.5, 1.5, 2.5, 3.5};
    const uint16_t x16[] = {9, 8, 7, 6, 5};
    // Five hundred samples of a slow sine wave, so this series is far longer than the others.
    std::vector<double> longY(500);
    for (size_t i = 0; i < longY.size(); ++i) {
        longY[i] = std::sin(static_cast<double>(i) / 20.0);
    }
    std::vector<int> handles = {
        PlotY(panel_, PLAIN, y, 4, VAL_THIN_LINE, VAL_RED),
        PlotY(panel_, PLAIN, y16, 5, VAL_CONNECTED_POINTS, VAL_BLUE),
        PlotY(panel_, PLAIN, longY.data(), 500, VAL_THIN_LINE, VAL_GREEN),
        PlotXY(panel_, PLAIN, x, y, 4, VAL_SCATTER, VAL_BLACK),
        PlotXY(panel_, PLAIN, x16, y16, 5, VAL_THIN_LINE, VAL_RED),
        PlotPoint(panel_, PLAIN, 2.0, 3.0, VAL_SOLID_CIRCLE, VAL_BLUE),
        PlotArc(panel_, PLAIN, 1, 1, 5, 3, 0, 3600, VAL_RED, VAL_TRANSPARENT),
        PlotArc(panel_, PLAIN, 1, 1, 5, 3, 450, 900, VAL_RED, VAL_GREEN),
        PlotRectangle(panel_, PLAIN, 6, 6, 2, 2, VAL_BLACK, VAL_LT_GRAY),
    };
    for (int h : handles) {
        EXPECT_GT(h, 0);
    }
    // A set drops duplicates, so equal sizes mean that no two plots share a handle.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size());
    // Starts at -1 so that a call which leaves count unwritten cannot pass the check by chance.
    int count = -1;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, static_cast<int>(handles.size()));

    // Each handle deletes exactly one plot, once.
    for (size_t i = 0; i < handles.size(); ++i) {
        ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, handles[i], VAL_DELAYED_DRAW), 0) << i;
        ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
        // After deleting handle i the remaining count is size minus i minus one. With nine handles
        // that is 8 after the first deletion and 0 after the last.
        EXPECT_EQ(count, static_cast<int>(handles.size() - i - 1));
        // A second delete of the same handle must fail with UIE_INDEX_OUT_OF_RANGE rather than
        // remove some other plot.
        EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, handles[i], VAL_DELAYED_DRAW),
                  UIE_INDEX_OUT_OF_RANGE);
    }
    // Every deletion used VAL_DELAYED_DRAW, so this refresh paints the now empty graph and must
    // still succeed.
    EXPECT_EQ(RefreshGraphs(), 0);
}

// Three rounds of four points give twelve handles, and all twelve must differ. Each round ends by
// deleting every plot with VAL_ALL_PLOTS, so a freed handle is not given out again within these
// rounds.
TEST_F(GraphPlots, HandlesAreNotReusedAfterDeletingAll) {
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            const int h = PlotPoint(panel_, PLAIN, i, i, VAL_SOLID_SQUARE, VAL_RED);
            ASSERT_GT(h, 0);
            // set::insert sets .second to false when the handle was already present.
            EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " given out twice";
        }
        ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW), 0);
        int count = -1;
        ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(GraphPlots, DeletingOneOfManyPointsRemovesThatPointFromTheGraph) {
    // Both axes autoscale, so the range checks below reflect exactly the points left on the graph.
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_AUTOSCALE, 0, 0), 0);
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0, 0), 0);
    std::vector<int> handles;
    for (int i = 0; i < 1000; ++i) {
        // Points at x = 0..999 with y = i % 7, so the y values run from 0 to 6.
        handles.push_back(PlotPoint(panel_, PLAIN, i, i % 7, VAL_SIMPLE_DOT, VAL_BLUE));
    }
    // One outlier among them, of the same look, so it shares their storage.
    const int outlier = PlotPoint(panel_, PLAIN, 5000.0, -40.0, VAL_SIMPLE_DOT, VAL_BLUE);
    // One more point at (1000, 3), also kept in handles. Once the outlier is deleted, this point
    // is the upper end of the x range 0..1000.
    handles.push_back(PlotPoint(panel_, PLAIN, 1000, 3, VAL_SIMPLE_DOT, VAL_BLUE));
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    // While the outlier at x = 5000 is present, the autoscaled x maximum is its coordinate.
    EXPECT_EQ(max, 5000.0);

    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, outlier, VAL_DELAYED_DRAW), 0);
    int count = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    // The 1000 loop points plus the point at x = 1000 remain, which makes 1001.
    EXPECT_EQ(count, 1001);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_AUTOSCALE);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 1000.0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 6.0);

    // Deleting most points one by one (the storage compacts itself on the way) keeps the
    // survivors exactly.
    for (int i = 0; i < 1000; ++i) {
        // Keeps the points at i = 123 and i = 877 and deletes the other 998.
        if (i != 123 && i != 877) {
            ASSERT_EQ(
                DeleteGraphPlot(panel_, PLAIN, handles[static_cast<size_t>(i)], VAL_DELAYED_DRAW),
                0);
        }
    }
    // The extra point at (1000, 3) goes too, so only the two kept points remain.
    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, handles.back(), VAL_DELAYED_DRAW), 0);
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 123.0);
    EXPECT_EQ(max, 877.0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, mode, min, max), 0);
    // 123 % 7 is 4 and 877 % 7 is 2, so the y range must shrink to 2..4.
    EXPECT_EQ(min, std::min(123 % 7, 877 % 7));
    EXPECT_EQ(max, std::max(123 % 7, 877 % 7));
}

// Sixty thousand single-point plots go on a shown panel with one repaint for all of them. Then one
// plot is deleted, then all, and the count is checked after each step.
TEST_F(GraphPlots, SixtyThousandPointsArePlottedRefreshedAndDeleted) {
    Show();
    int first = 0;
    int last = 0;
    for (int i = 0; i < 60000; ++i) {
        const int colour = (i % 3 == 0) ? VAL_RED : VAL_BLUE;
        // i % 300 gives 300 columns spaced 1/30 apart, from 0 to about 9.97. i / 300 gives 200
        // rows spaced 1/20 apart, from 0 to 9.95. Together they fill a grid, and every third point
        // is red.
        last = PlotPoint(panel_, PLAIN, (i % 300) / 30.0, (i / 300) / 20.0, VAL_SIMPLE_DOT, colour);
        ASSERT_GT(last, 0);
        if (i == 0) {
            first = last;
        }
    }
    EXPECT_EQ(RefreshGraphs(), 0);
    int count = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 60000);
    // Removing the first of 60000 handles with an immediate redraw leaves 59999.
    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, first, VAL_IMMEDIATE_DRAW), 0);
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 59999);
    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW), 0);
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 0);
    // After VAL_ALL_PLOTS even the last handle given out is unknown.
    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, last, VAL_DELAYED_DRAW), UIE_INDEX_OUT_OF_RANGE);
}

// Three end-to-end horizontal magenta segments of equal length are drawn. The pixel counts after
// deleting the middle one, then the others, show that each segment is drawn on its own.
TEST_F(GraphPlots, JoinedSegmentsDrawOneLineAndADeletedSegmentLeavesAGap) {
    Show();
    const Picture empty = Snapshot();
    ASSERT_EQ(empty.Count(kPlotsMagenta), 0);

    // A recording draws one segment per row; three rows in a line.
    const double xs[][2] = {{1, 3}, {3, 5}, {5, 7}};
    const double ys[] = {5, 5};
    int handles[3] = {};
    for (int i = 0; i < 3; ++i) {
        handles[i] = PlotXY(panel_, PLAIN, xs[i], ys, 2, VAL_THIN_LINE, kPlotsMagenta);
        ASSERT_GT(handles[i], 0);
    }
    const int all = Snapshot().Count(kPlotsMagenta);
    // Each segment spans two x units, so three together must give a clearly visible line of more
    // than 100 pixels.
    ASSERT_GT(all, 100);

    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, handles[1], VAL_DELAYED_DRAW), 0);
    const int outer = Snapshot().Count(kPlotsMagenta);
    // Two of three equal segments are left; the gap is not bridged by a line.
    EXPECT_NEAR(outer, all * 2.0 / 3.0, 4.0);

    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, handles[0], VAL_DELAYED_DRAW), 0);
    // With only the right-hand segment left, about a third of the original pixels remain, again
    // within four.
    EXPECT_NEAR(Snapshot().Count(kPlotsMagenta), all / 3.0, 4.0);
    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, handles[2], VAL_DELAYED_DRAW), 0);
    // With all three deleted, no magenta pixel may be left behind.
    EXPECT_EQ(Snapshot().Count(kPlotsMagenta), 0);
}

// Two magenta segments at the same height run from x = 1 to 3 and from 6 to 8. Their pixel count
// must be twice that of one, within three pixels.
TEST_F(GraphPlots, SeparateSegmentsOfOneColourAreNotJoined) {
    Show();
    const double y[] = {5, 5};
    const double left[] = {1, 3};
    ASSERT_GT(PlotXY(panel_, PLAIN, left, y, 2, VAL_THIN_LINE, kPlotsMagenta), 0);
    const int one = Snapshot().Count(kPlotsMagenta);
    // A two-unit segment is expected to cover more than 40 pixels.
    ASSERT_GT(one, 40);
    const double right[] = {6, 8};
    ASSERT_GT(PlotXY(panel_, PLAIN, right, y, 2, VAL_THIN_LINE, kPlotsMagenta), 0);
    // Two equal segments; a line from x = 3 to x = 6 would add one and a half more.
    EXPECT_NEAR(Snapshot().Count(kPlotsMagenta), 2 * one, 3.0);
}

// Starts from the fixture's manual x range of 0..10 and sets and reads a manual y range. Then it
// follows autoscaled ranges as series, points and shapes are added, and ends by returning to
// manual.
TEST_F(GraphPlots, ManualRangeIsReturnedAndAutoscaleFollowsTheData) {
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 10.0);

    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_MANUAL, -2.5, 7.25), 0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);
    // -2.5 and 7.25 are exact in binary, so exact equality is a fair test.
    EXPECT_EQ(min, -2.5);
    EXPECT_EQ(max, 7.25);

    // Autoscale: the range is the data's, and follows new data (series, points, shapes).
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_AUTOSCALE, 0, 0), 0);
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0, 0), 0);
    const double x[] = {-5, 12, 42, 3};
    const double y[] = {3, 17, 9, 4};
    ASSERT_GT(PlotXY(panel_, PLAIN, x, y, 4, VAL_CONNECTED_POINTS, VAL_RED), 0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_AUTOSCALE);
    // The x data {-5, 12, 42, 3} give -5..42 and the y data {3, 17, 9, 4} give 3..17, whatever
    // their order.
    EXPECT_EQ(min, -5.0);
    EXPECT_EQ(max, 42.0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 3.0);
    EXPECT_EQ(max, 17.0);

    ASSERT_GT(PlotPoint(panel_, PLAIN, 50, -1, VAL_SMALL_CROSS, VAL_BLUE), 0);
    // The point at (50, -1) extends x to 50 and y down to -1. The rectangle reaching y = 30 raises
    // the y maximum to 30.
    ASSERT_GT(PlotRectangle(panel_, PLAIN, 0, 20, 10, 30, VAL_BLACK, VAL_TRANSPARENT), 0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(min, -5.0);
    EXPECT_EQ(max, 50.0);
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, -1.0);
    EXPECT_EQ(max, 30.0);

    // Back to manual: the given range, whatever the data.
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_MANUAL, 1, 2), 0);
    // The manual range 1..2 is reported as given, even though all plotted data lie outside it.
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_EQ(min, 1.0);
    EXPECT_EQ(max, 2.0);
}

// Infinite and NaN samples must not count in the autoscaled y range. The finite values 1, 3, 2 and
// 4 give exactly 1..4.
TEST_F(GraphPlots, ValuesThatCannotBeDrawnBecomeGapsAndDoNotBreakAutoscale) {
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0, 0), 0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double shortY[] = {1, inf, 3, nan};
    ASSERT_GT(PlotY(panel_, PLAIN, shortY, 4, VAL_THIN_LINE, VAL_RED), 0);
    std::vector<double> longY(100, 2.0);
    // A single -inf among 2.0 values. If it counted, the minimum would be -inf instead of 1.
    longY[10] = -inf;
    longY[20] = 4.0;
    ASSERT_GT(PlotY(panel_, PLAIN, longY.data(), 100, VAL_THIN_LINE, VAL_RED), 0);
    int mode = 0;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 1.0);
    EXPECT_EQ(max, 4.0);
}

// Each bad case returns UIE_BAD_VALUE_TYPE, and afterwards the x axis keeps its fixture setting of
// manual 0..10.
TEST_F(GraphPlots, AxisScalingRejectsBadInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int axis;
        int mode;
        double min;
        double max;
    };
    // The six cases are an empty range, a reversed range, NaN as min, NaN as max, axis number 7
    // and mode 5.
    const Case cases[] = {
        {VAL_XAXIS, VAL_MANUAL, 5, 5},   {VAL_XAXIS, VAL_MANUAL, 6, 5},
        {VAL_XAXIS, VAL_MANUAL, nan, 5}, {VAL_LEFT_YAXIS, VAL_MANUAL, 0, nan},
        {7, VAL_MANUAL, 0, 1},           {VAL_XAXIS, 5, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetAxisScalingMode(panel_, PLAIN, c.axis, c.mode, c.min, c.max),
                  UIE_BAD_VALUE_TYPE)
            << c.axis << " " << c.mode << " " << c.min << " " << c.max;
    }
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 10.0);
    // Axis number 9 is refused when reading as well.
    EXPECT_EQ(GetAxisScalingMode(panel_, PLAIN, 9, mode, min, max), UIE_BAD_VALUE_TYPE);
}

// MakeColor clamps each component into 0..255 before packing it as 0xRRGGBB. 300 becomes 255 and
// -5 becomes 0, so (300, -5, 128) gives 0xFF0080, and even INT32_MIN and INT32_MAX clamp without
// overflow.
TEST(GraphColors, MakeColorCutsEachComponentTo0To255) {
    struct Case {
        int r, g, b, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0x000000},
        {255, 255, 255, 0xFFFFFF},
        {18, 52, 86, 0x123456},
        {300, -5, 128, 0xFF0080},
        {-1, 256, 1000, 0x00FFFF},
        {255, 0, 0, VAL_RED},
        {INT32_MIN, 0, INT32_MAX, 0x0000FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeColor(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
    }
}

// Each failing call must report its specific error code. None of them may add a plot to the graph
// or a point to the strip chart.
TEST_F(GraphPlots, ErrorsNameTheFaultAndChangeNothing) {
    const double v[] = {1, 2};
    const uint16_t v16[] = {1, 2};
    int count = 0;
    double x = 0;
    double y = 0;
    // A panel that does not exist, a control that is not there, a control that is no graph.
    for (int panel : {panel_ + 1000, -1}) {
        // panel_ + 1000 and -1 are expected to name no panel, so every graph and strip-chart call
        // returns UIE_BAD_PANEL.
        EXPECT_EQ(PlotY(panel, PLAIN, v, 2, VAL_THIN_LINE, VAL_RED), UIE_BAD_PANEL);
        EXPECT_EQ(PlotPoint(panel, PLAIN, 1, 1, VAL_SOLID_SQUARE, VAL_RED), UIE_BAD_PANEL);
        EXPECT_EQ(DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW), UIE_BAD_PANEL);
        EXPECT_EQ(GetNumGraphPlots(panel, PLAIN, count), UIE_BAD_PANEL);
        EXPECT_EQ(PlotStripChart(panel, STRIP, v, 0), UIE_BAD_PANEL);
        EXPECT_EQ(SetGraphCursor(panel, CURSORGRAPH, 1, 1, 1), UIE_BAD_PANEL);
        EXPECT_EQ(OperatorMoveGraphCursor(panel, CURSORGRAPH, 1, 1, 1), UIE_BAD_PANEL);
    }
    for (int control : {static_cast<int>(UNPLACED), 99999, static_cast<int>(BUTTON)}) {
        // UNPLACED, the id 99999 and BUTTON must all be rejected with UIE_BAD_CONTROL by calls
        // that need a graph or a strip chart.
        EXPECT_EQ(PlotY(panel_, control, v, 2, VAL_THIN_LINE, VAL_RED), UIE_BAD_CONTROL);
        EXPECT_EQ(PlotXY(panel_, control, v, v, 2, VAL_THIN_LINE, VAL_RED), UIE_BAD_CONTROL);
        EXPECT_EQ(PlotArc(panel_, control, 0, 0, 1, 1, 0, 3600, VAL_RED, VAL_RED), UIE_BAD_CONTROL);
        EXPECT_EQ(PlotRectangle(panel_, control, 0, 0, 1, 1, VAL_RED, VAL_RED), UIE_BAD_CONTROL);
        EXPECT_EQ(GetNumGraphPlots(panel_, control, count), UIE_BAD_CONTROL);
        EXPECT_EQ(ClearStripChart(panel_, control), UIE_BAD_CONTROL);
        EXPECT_EQ(GetGraphCursor(panel_, control, 1, x, y), UIE_BAD_CONTROL);
        EXPECT_EQ(SetAxisScalingMode(panel_, control, VAL_XAXIS, VAL_MANUAL, 0, 1),
                  UIE_BAD_CONTROL);
        EXPECT_EQ(OperatorZoomGraph(panel_, control, 0, 0, 1, 1), UIE_BAD_CONTROL);
    }
    // Values that do not fit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Counts of zero and below are rejected, not treated as an empty plot.
    EXPECT_EQ(PlotY(panel_, PLAIN, v, 0, VAL_THIN_LINE, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotY(panel_, PLAIN, v, -3, VAL_THIN_LINE, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotY(panel_, PLAIN, static_cast<const double*>(nullptr), 2, VAL_THIN_LINE, VAL_RED),
              UIE_BAD_VALUE_TYPE);
    // Plot style 17 and the colours -4 and 0x2000000 are expected to be out of range.
    EXPECT_EQ(PlotY(panel_, PLAIN, v16, 2, 17, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotY(panel_, PLAIN, v, 2, VAL_THIN_LINE, -4), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotY(panel_, PLAIN, v, 2, VAL_THIN_LINE, 0x2000000), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(
        PlotXY(panel_, PLAIN, static_cast<const double*>(nullptr), v, 2, VAL_THIN_LINE, VAL_RED),
        UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotXY(panel_, PLAIN, v16, static_cast<const uint16_t*>(nullptr), 2, VAL_THIN_LINE,
                     VAL_RED),
              UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotPoint(panel_, PLAIN, nan, 1, VAL_SOLID_SQUARE, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotPoint(panel_, PLAIN, 1, 1, 99, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotArc(panel_, PLAIN, 0, nan, 1, 1, 0, 3600, VAL_RED, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotRectangle(panel_, PLAIN, 0, 0, 1, 1, VAL_RED, -2), UIE_BAD_VALUE_TYPE);
    // Draw mode 0 is not an accepted mode for DeleteGraphPlot.
    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, 0), UIE_BAD_VALUE_TYPE);
    // No plot exists yet, so even handle 1 is out of range.
    for (int handle : {0, -5, 1, 424242}) {
        EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, handle, VAL_DELAYED_DRAW), UIE_INDEX_OUT_OF_RANGE);
    }
    // Plots go on graphs, not on strip charts (and strip-chart calls not on graphs).
    EXPECT_EQ(PlotY(panel_, STRIP, v, 2, VAL_THIN_LINE, VAL_RED), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(PlotPoint(panel_, STRIP, 1, 1, VAL_SOLID_SQUARE, VAL_RED), UIE_BAD_VALUE_TYPE);
    // PLAIN is a graph, so strip-chart calls on it are refused with UIE_BAD_VALUE_TYPE rather than
    // UIE_BAD_CONTROL.
    EXPECT_EQ(PlotStripChart(panel_, PLAIN, v, 2), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(ClearStripChart(panel_, PLAIN), UIE_BAD_VALUE_TYPE);
    // Nothing was plotted by any of the failed calls.
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 0);
    // STRIP holds no plots either.
    ASSERT_EQ(GetNumGraphPlots(panel_, STRIP, count), 0);
    EXPECT_EQ(count, 0);
}

// Text attributes start with the fixture values (label "Plain", empty axis names) and read back
// what was set. The plot background colour starts white and accepts packed RGB values and
// VAL_TRANSPARENT.
TEST_F(GraphPlots, GraphAttributesThroughTheControlFunctions) {
    struct TextCase {
        int attribute;
        std::string initial;
        std::string next;
    };
    const TextCase texts[] = {
        {ATTR_LABEL_TEXT, "Plain", "Colour space"},
        {ATTR_XNAME, "", "time [s]"},
        {ATTR_YNAME, "", "intensity"},
    };
    for (const TextCase& c : texts) {
        std::string value = "unset";
        ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, c.attribute, value), 0) << c.attribute;
        EXPECT_EQ(value, c.initial);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, c.attribute, c.next), 0);
        ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, c.attribute, value), 0);
        EXPECT_EQ(value, c.next);
    }
    // The title can be removed and set again.
    std::string title;
    // Setting an empty label text must succeed and read back as empty.
    ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_LABEL_TEXT, std::string()), 0);
    ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_LABEL_TEXT, title), 0);
    EXPECT_EQ(title, "");
    ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_LABEL_TEXT, std::string("Again")), 0);
    ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_LABEL_TEXT, title), 0);
    EXPECT_EQ(title, "Again");

    int colour = -1;
    ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_TEXT_BGCOLOR, colour), 0);
    EXPECT_EQ(colour, 0xFFFFFF);
    for (int next : {0x102030, static_cast<int>(VAL_TRANSPARENT), static_cast<int>(VAL_BLACK)}) {
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_TEXT_BGCOLOR, next), 0);
        ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_TEXT_BGCOLOR, colour), 0);
        EXPECT_EQ(colour, next);
    }
    // A negative colour is refused, and the last accepted value, VAL_BLACK, stays.
    EXPECT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_TEXT_BGCOLOR, -7), UIE_BAD_VALUE_TYPE);
    ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_TEXT_BGCOLOR, colour), 0);
    EXPECT_EQ(colour, VAL_BLACK);
    // Points per screen belongs to strip charts.
    int points = 0;
    // The error is UIE_BAD_ATTRIBUTE, not UIE_BAD_VALUE_TYPE, because the attribute itself does
    // not apply to a graph.
    EXPECT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_POINTS_PER_SCREEN, 50), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_POINTS_PER_SCREEN, points), UIE_BAD_ATTRIBUTE);
}

// After the plot area is painted 0x123456, more than half of the graph's pixels (410 * 320 / 2 =
// 65600) must have that colour.
TEST_F(GraphPlots, PlotBackgroundColourIsPainted) {
    Show();
    ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_TEXT_BGCOLOR, 0x123456), 0);
    const Picture picture = Snapshot();
    // Most of the 410 x 320 graph is its plot area.
    EXPECT_GT(picture.Count(0x123456), 410 * 320 / 2);
}

// One orange square on CURSORGRAPH and six strip values (two rows of three traces) are saved
// twice, first with the panel hidden and then shown. Each file must be a PNG larger than 1000
// bytes.
TEST_F(GraphPlots, SavingAPanelWithGraphsWritesAPng) {
    constexpr int kOrange = 0xFF8800;
    ASSERT_GT(PlotPoint(panel_, CURSORGRAPH, 10, 10, VAL_SOLID_SQUARE, kOrange), 0);
    const double strip[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(PlotStripChart(panel_, STRIP, strip, 6), 0);
    // Hidden or shown, the picture holds the graphs and what they plot.
    for (bool shown : {false, true}) {
        // The hidden pass runs first because nothing in the loop hides the panel again after Show.
        if (shown) {
            Show();
        }
        const std::string path = folder_.file(shown ? "shown.png" : "hidden.png");
        ASSERT_EQ(SavePanelDisplayToFile(panel_, path), 0);
        const std::vector<uint8_t> bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), 1000u);
        // The standard eight-byte signature that opens every PNG file.
        const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // bytes has more than 1000 entries at this point, so reading its first eight stays in
        // range.
        EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
        // At least 16 orange pixels show that the point plotted before saving is on the graph.
        EXPECT_GE(Snapshot().Count(kOrange), 16) << (shown ? "shown" : "hidden");
    }
}

} // namespace
} // namespace graph_test
