// Strip charts: the latest points per trace, interleaving, points per screen, traces.

#include <string>
#include <vector>

#include "graph_test_support.h"

namespace graph_test {
namespace {

using StripCharts = GraphTest;

// The strip chart has three traces, since trace 4 is out of range below. PlotStripChart takes
// values in rows of one value per trace.
constexpr int kTraces = 3;
constexpr int kPoints = 10; // pointsPerScreen in the test panel

// The value plotted for a trace (1-based) in a row of the whole sequence.
double ValueOf(int trace, int row) {
    // Trace 2, row 7 gives 2007. Within one trace every row gets a different value, and across
    // traces the values stay apart while row is below 1000.
    return trace * 1000.0 + row;
}

// Reads a trace, oldest point first, into a 64-slot buffer prefilled with -1 and keeps only the
// count returned. 64 exceeds every points-per-screen used here, so the whole trace fits. A
// negative result fails the expectation and yields an empty vector.
std::vector<double> Trace(int panel, int trace) {
    std::vector<double> values(64, -1.0);
    const int n = GetStripChartTrace(panel, STRIP, trace, values.data(), 64);
    EXPECT_GE(n, 0);
    values.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return values;
}

// Returns the values of one trace for rows firstRow to firstRow + rows - 1. With zero rows it is
// empty, matching a cleared trace.
std::vector<double> Expected(int trace, int firstRow, int rows) {
    std::vector<double> v;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        v.push_back(ValueOf(trace, r));
    }
    return v;
}

// A named case, listing how many rows each successive PlotStripChart call carries.
struct StripCase {
    const char* name;
    std::vector<int> rowsPerCall;
};

// For each case the chart is cleared and rows 0, 1, 2, ... are plotted in the given call sizes.
// Each trace must then hold the last min(rows, 10) of them, in order.
TEST_F(StripCharts, KeepsTheLatestPointsOfEachTraceInOrder) {
    const StripCase cases[] = {
        {"fewer than a screen", {4}},
        {"exactly a screen", {10}},
        {"more than a screen at once", {25}},
        {"several calls filling up", {3, 3, 3}},
        {"several calls past a screen", {3, 3, 3, 3}},
        {"wrapping many times", {7, 1, 9, 2, 11, 4}},
        {"a screen after some points", {5, 10}},
        {"one row at a time", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ClearStripChart(panel_, STRIP), 0);
        int row = 0;
        for (int rows : c.rowsPerCall) {
            std::vector<double> values;
            // Each row contributes kTraces values with trace 1 first, so a call of n rows passes 3
            // * n values.
            for (int r = 0; r < rows; ++r, ++row) {
                for (int t = 1; t <= kTraces; ++t) {
                    values.push_back(ValueOf(t, row));
                }
            }
            ASSERT_EQ(PlotStripChart(panel_, STRIP, values.data(), static_cast<int>(values.size())),
                      0);
        }
        // For {7, 1, 9, 2, 11, 4}, 34 rows were plotted, so rows 24 to 33 must remain. For {4},
        // all four rows remain.
        const int kept = row < kPoints ? row : kPoints;
        for (int t = 1; t <= kTraces; ++t) {
            EXPECT_EQ(Trace(panel_, t), Expected(t, row - kept, kept)) << "trace " << t;
        }
    }
}

// Two rows go in first. Every malformed call after that must fail without appending any part of
// its values, so each trace still holds its two values.
TEST_F(StripCharts, ACountThatIsNoMultipleOfTheTracesIsRefusedWhole) {
    const double first[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(PlotStripChart(panel_, STRIP, first, 6), 0);
    const double more[] = {7, 8, 9, 10};
    // 1, 2 and 4 are not multiples of three, and -3 is negative.
    for (int count : {1, 2, 4, -3}) {
        EXPECT_EQ(PlotStripChart(panel_, STRIP, more, count), UIE_BAD_VALUE_TYPE) << count;
    }
    EXPECT_EQ(PlotStripChart(panel_, STRIP, nullptr, 3), UIE_BAD_VALUE_TYPE);
    // A count of zero is accepted and adds nothing.
    EXPECT_EQ(PlotStripChart(panel_, STRIP, more, 0), 0);
    EXPECT_EQ(Trace(panel_, 1), (std::vector<double>{1, 4}));
    EXPECT_EQ(Trace(panel_, 2), (std::vector<double>{2, 5}));
    EXPECT_EQ(Trace(panel_, 3), (std::vector<double>{3, 6}));
}

// The x axis of a 10-point chart runs over positions 0 to 9, and the y axis keeps its manual
// fixture range of -10..10.
TEST_F(StripCharts, TheXAxisSpansExactlyOneScreen) {
    int mode = -1;
    double min = -1;
    double max = -1;
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, kPoints - 1.0);
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, -10.0);
    EXPECT_EQ(max, 10.0);
}

// Eight rows fit into the 10-point chart. Changing points per screen to 4 then clears all traces
// and narrows the x axis to 0..3 before new rows go in.
TEST_F(StripCharts, SettingPointsPerScreenEmptiesTheChartAndChangesItsLength) {
    std::vector<double> values;
    for (int i = 0; i < 8 * kTraces; ++i) {
        values.push_back(i);
    }
    ASSERT_EQ(PlotStripChart(panel_, STRIP, values.data(), static_cast<int>(values.size())), 0);
    ASSERT_EQ(Trace(panel_, 1).size(), 8u);

    ASSERT_EQ(SetCtrlAttribute(panel_, STRIP, ATTR_POINTS_PER_SCREEN, 4), 0);
    int points = 0;
    ASSERT_EQ(GetCtrlAttribute(panel_, STRIP, ATTR_POINTS_PER_SCREEN, points), 0);
    EXPECT_EQ(points, 4);
    for (int t = 1; t <= kTraces; ++t) {
        EXPECT_TRUE(Trace(panel_, t).empty()) << t;
    }
    int mode = 0;
    double min = -1;
    double max = -1;
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 3.0);

    // Six rows on a four-point chart keep the last four.
    std::vector<double> rows;
    for (int r = 0; r < 6; ++r) {
        for (int t = 1; t <= kTraces; ++t) {
            rows.push_back(ValueOf(t, r));
        }
    }
    ASSERT_EQ(PlotStripChart(panel_, STRIP, rows.data(), static_cast<int>(rows.size())), 0);
    for (int t = 1; t <= kTraces; ++t) {
        // Rows 0..5 were plotted, so rows 2..5 are left.
        EXPECT_EQ(Trace(panel_, t), Expected(t, 2, 4)) << t;
    }

    // Values no chart can have are refused and change nothing.
    for (int bad : {0, 1, -5, 2000000}) {
        // Lengths of zero, one, below zero and very large are refused. The chart keeps 4 points
        // per screen and its data.
        EXPECT_EQ(SetCtrlAttribute(panel_, STRIP, ATTR_POINTS_PER_SCREEN, bad), UIE_BAD_VALUE_TYPE)
            << bad;
    }
    ASSERT_EQ(GetCtrlAttribute(panel_, STRIP, ATTR_POINTS_PER_SCREEN, points), 0);
    EXPECT_EQ(points, 4);
    EXPECT_EQ(Trace(panel_, 2), Expected(2, 2, 4));
}

// Clearing empties every trace, and the next single row {4, 5, 6} becomes the first and only point
// of each trace.
TEST_F(StripCharts, ClearEmptiesAndPlottingStartsAfresh) {
    const double values[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(PlotStripChart(panel_, STRIP, values, 6), 0);
    ASSERT_EQ(ClearStripChart(panel_, STRIP), 0);
    EXPECT_TRUE(Trace(panel_, 1).empty());
    ASSERT_EQ(PlotStripChart(panel_, STRIP, values + 3, 3), 0);
    EXPECT_EQ(Trace(panel_, 1), (std::vector<double>{4}));
    EXPECT_EQ(Trace(panel_, 3), (std::vector<double>{6}));
}

// Nine values make three rows, so trace 2 holds 2, 5 and 8. A buffer with room for two receives
// the oldest two, and the third slot keeps its -1.
TEST_F(StripCharts, ReadingATraceRespectsTheRoomGiven) {
    const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(PlotStripChart(panel_, STRIP, values, 9), 0);
    double out[3] = {-1, -1, -1};
    EXPECT_EQ(GetStripChartTrace(panel_, STRIP, 2, out, 2), 2);
    EXPECT_EQ(out[0], 2.0);
    EXPECT_EQ(out[1], 5.0);
    EXPECT_EQ(out[2], -1.0); // untouched
    EXPECT_EQ(GetStripChartTrace(panel_, STRIP, 2, out, 0), 0);
    // With no room, a null buffer is allowed; with room for 3 it is not.
    EXPECT_EQ(GetStripChartTrace(panel_, STRIP, 2, nullptr, 0), 0);
    EXPECT_EQ(GetStripChartTrace(panel_, STRIP, 2, nullptr, 3), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(GetStripChartTrace(panel_, STRIP, 2, out, -1), UIE_BAD_VALUE_TYPE);
    // Traces are numbered 1 to 3, so 0, 4 and -1 are out of range.
    for (int trace : {0, 4, -1}) {
        EXPECT_EQ(GetStripChartTrace(panel_, STRIP, trace, out, 3), UIE_INDEX_OUT_OF_RANGE);
    }
}

// Colour, visibility and point style are set on single traces and read back, while other traces
// keep their fixture values. Invalid trace numbers, attributes and values are refused.
TEST_F(StripCharts, TraceAttributesAreKeptPerTrace) {
    const int colours[] = {0xFF0000, 0x00FF00, 0x0000FF}; // from the panel file
    int value = -1;
    for (int t = 1; t <= kTraces; ++t) {
        ASSERT_EQ(GetTraceAttribute(panel_, STRIP, t, ATTR_TRACE_COLOR, value), 0);
        EXPECT_EQ(value, colours[t - 1]);
        ASSERT_EQ(GetTraceAttribute(panel_, STRIP, t, ATTR_TRACE_VISIBLE, value), 0);
        EXPECT_EQ(value, 1);
    }
    struct Case {
        int trace;
        int attribute;
        int value;
    };
    const Case cases[] = {
        {2, ATTR_TRACE_COLOR, 0x123456},
        {3, ATTR_TRACE_VISIBLE, 0},
        {1, ATTR_TRACE_POINT_STYLE, VAL_EMPTY_CIRCLE},
        {3, ATTR_TRACE_POINT_STYLE, VAL_SOLID_SQUARE},
    };
    // All sets happen before any read, so a set on one trace that also changed another would show
    // up below.
    for (const Case& c : cases) {
        ASSERT_EQ(SetTraceAttribute(panel_, STRIP, c.trace, c.attribute, c.value), 0);
    }
    for (const Case& c : cases) {
        ASSERT_EQ(GetTraceAttribute(panel_, STRIP, c.trace, c.attribute, value), 0);
        EXPECT_EQ(value, c.value) << c.trace << " " << c.attribute;
    }
    // The other traces kept theirs.
    ASSERT_EQ(GetTraceAttribute(panel_, STRIP, 1, ATTR_TRACE_COLOR, value), 0);
    EXPECT_EQ(value, 0xFF0000);
    ASSERT_EQ(GetTraceAttribute(panel_, STRIP, 2, ATTR_TRACE_VISIBLE, value), 0);
    EXPECT_EQ(value, 1);

    EXPECT_EQ(SetTraceAttribute(panel_, STRIP, 0, ATTR_TRACE_COLOR, 0), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetTraceAttribute(panel_, STRIP, 4, ATTR_TRACE_COLOR, 0), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(GetTraceAttribute(panel_, STRIP, 4, ATTR_TRACE_COLOR, value), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetTraceAttribute(panel_, STRIP, 1, 12345, 0), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(GetTraceAttribute(panel_, STRIP, 1, 12345, value), UIE_BAD_ATTRIBUTE);
    // Visibility accepts only 0 or 1 here, so 2 is refused.
    EXPECT_EQ(SetTraceAttribute(panel_, STRIP, 1, ATTR_TRACE_VISIBLE, 2), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(SetTraceAttribute(panel_, STRIP, 1, ATTR_TRACE_COLOR, -1), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(SetTraceAttribute(panel_, STRIP, 1, ATTR_TRACE_POINT_STYLE, 9), UIE_BAD_VALUE_TYPE);
    // Trace attributes exist only on strip charts, so PLAIN refuses them.
    EXPECT_EQ(SetTraceAttribute(panel_, PLAIN, 1, ATTR_TRACE_COLOR, 0), UIE_BAD_VALUE_TYPE);
}

// The autoscaled y range covers only visible traces and only points still on screen.
TEST_F(StripCharts, AutoscaleFollowsTheVisibleTraces) {
    ASSERT_EQ(SetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0, 0), 0);
    // Rows: trace 1 in 1..5, trace 2 in -3..0, trace 3 up to 500.
    const double values[] = {1, -3, 100, 5, 0, 500, 2, -1, 250};
    // Three rows give trace 1 the values 1, 5, 2, trace 2 the values -3, 0, -1 and trace 3 the
    // values 100, 500, 250. With all traces visible the range is -3..500.
    ASSERT_EQ(PlotStripChart(panel_, STRIP, values, 9), 0);
    int mode = 0;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_AUTOSCALE);
    EXPECT_EQ(min, -3.0);
    EXPECT_EQ(max, 500.0);
    // Hiding trace 3 leaves 1..5 and -3..0, so the range becomes -3..5.
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 3, ATTR_TRACE_VISIBLE, 0), 0);
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, -3.0);
    EXPECT_EQ(max, 5.0);
    // Old rows scroll out of the chart and out of the range.
    std::vector<double> quiet;
    for (int r = 0; r < kPoints - 1; ++r) {
        quiet.insert(quiet.end(), {2.0, 1.0, 0.0});
    }
    // Nine rows of {2, 1, 0} make twelve rows in all. The 10-point screen keeps rows 2 to 11, so
    // the earlier -3 and 5 scroll away.
    ASSERT_EQ(PlotStripChart(panel_, STRIP, quiet.data(), static_cast<int>(quiet.size())), 0);
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, -1.0); // the last of the first three rows is still on screen
    EXPECT_EQ(max, 2.0);
}

// 13 rows go in two calls, 6 then 7, with a repaint between. The cursor read-back shows that
// position p holds row p + 3, whose trace-1 value is p - 2.
TEST_F(StripCharts, TheChartShowsTheOldestPointLeftAndTheNewestRight) {
    Show();
    // Only trace 1 shown; 13 rows on a 10-point chart: positions 0..9 hold rows 3..12.
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 2, ATTR_TRACE_VISIBLE, 0), 0);
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 3, ATTR_TRACE_VISIBLE, 0), 0);
    std::vector<double> rows;
    for (int r = 0; r < 13; ++r) {
        rows.insert(rows.end(), {r - 5.0, 9.0, 9.0});
    }
    ASSERT_EQ(PlotStripChart(panel_, STRIP, rows.data(), 6 * kTraces), 0);
    RefreshGraphs(); // painted half-way, so the next rows scroll a painted chart
    ASSERT_EQ(PlotStripChart(panel_, STRIP, rows.data() + 6 * kTraces, 7 * kTraces), 0);
    // The operator's snapping cursor reads what the chart draws at each position.
    for (int position : {0, 4, 9}) {
        // Position 0 shows -2, position 4 shows 2 and position 9 shows 7.
        const double shown = position + 3 - 5.0;
        // The cursor is asked for a point 0.3 above the drawn value and must snap to the exact
        // value at the same position.
        ASSERT_EQ(OperatorMoveGraphCursor(panel_, STRIP, 1, position, shown + 0.3), 0);
        double x = -1;
        double y = -1;
        ASSERT_EQ(GetGraphCursor(panel_, STRIP, 1, x, y), 0);
        EXPECT_EQ(x, position);
        EXPECT_EQ(y, shown) << "position " << position;
    }
}

// Pixels of `after` that are not the trace's colour, compared with `before` at the same
// places: how many differ.
int ChangedOutsideTrace(const Picture& before, const Picture& after, uint32_t trace) {
    // Compares pixel by pixel over the shorter of the two buffers. A pixel counts only if neither
    // picture has the trace colour there, so pixels the trace covers or uncovers are ignored.
    int changed = 0;
    for (size_t i = 0; i < after.pixels.size() && i < before.pixels.size(); ++i) {
        if (after.pixels[i] != trace && before.pixels[i] != trace &&
            after.pixels[i] != before.pixels[i]) {
            ++changed;
        }
    }
    return changed;
}

// Rows of the picture in which the trace's colour appears.
std::vector<int> RowsWith(const Picture& picture, uint32_t rgb) {
    // The break lists each row once, so the result is ascending and has no duplicates.
    std::vector<int> rows;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == rgb) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// New points repaint only the traces: the line moves, nothing of it is left behind, and
// the chart under it (grid, axes, labels) stays as it was.
TEST_F(StripCharts, NewPointsMoveTheTraceOverTheUnchangedChart) {
    // Trace 1 is drawn in magenta and the other two are hidden, so every magenta pixel belongs to
    // trace 1.
    constexpr uint32_t kMagenta = 0xFF00FF;
    Show();
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 1, ATTR_TRACE_COLOR, kMagenta), 0);
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 2, ATTR_TRACE_VISIBLE, 0), 0);
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 3, ATTR_TRACE_VISIBLE, 0), 0);
    const Picture empty = Snapshot();
    ASSERT_EQ(empty.Count(kMagenta), 0);

    // Ten equal rows fill the 10-point screen and replace every earlier point of trace 1.
    auto plotFlat = [this](double y) {
        std::vector<double> rows;
        for (int r = 0; r < kPoints; ++r) {
            rows.insert(rows.end(), {y, 0.0, 0.0});
        }
        ASSERT_EQ(PlotStripChart(panel_, STRIP, rows.data(), static_cast<int>(rows.size())), 0);
    };
    plotFlat(5.0);
    const Picture high = Snapshot();
    const std::vector<int> highRows = RowsWith(high, kMagenta);
    ASSERT_FALSE(highRows.empty());
    // Drawing the line at y = 5 changed no pixel other than the trace's own.
    EXPECT_EQ(ChangedOutsideTrace(empty, high, kMagenta), 0);

    plotFlat(-5.0);
    const Picture low = Snapshot();
    const std::vector<int> lowRows = RowsWith(low, kMagenta);
    ASSERT_FALSE(lowRows.empty());
    // Screen rows grow downwards. If the topmost row of the y = -5 line lies below the lowest row
    // of the y = 5 line, no part of the old line stayed.
    EXPECT_GT(lowRows.front(), highRows.back()) << "the line moved down, none of it stayed";
    // Both flat lines span the same width, so their pixel counts match within two.
    EXPECT_NEAR(low.Count(kMagenta), high.Count(kMagenta), 2.0);
    EXPECT_EQ(ChangedOutsideTrace(empty, low, kMagenta), 0);
}

// With an autoscaled axis, points that move the range repaint the axis as well.
TEST_F(StripCharts, PointsThatMoveAnAutoscaledAxisRepaintItsLabels) {
    constexpr uint32_t kMagenta = 0xFF00FF;
    Show();
    ASSERT_EQ(SetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0, 0), 0);
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 1, ATTR_TRACE_COLOR, kMagenta), 0);
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 2, ATTR_TRACE_VISIBLE, 0), 0);
    ASSERT_EQ(SetTraceAttribute(panel_, STRIP, 3, ATTR_TRACE_VISIBLE, 0), 0);
    // A 10-row ramp of 0, step, ..., 9 * step replaces the whole screen. Step 1 gives 0..9 and
    // step 1000 gives 0..9000.
    auto plotRamp = [this](double step) {
        std::vector<double> rows;
        for (int r = 0; r < kPoints; ++r) {
            rows.insert(rows.end(), {r * step, 0.0, 0.0});
        }
        ASSERT_EQ(PlotStripChart(panel_, STRIP, rows.data(), static_cast<int>(rows.size())), 0);
    };
    plotRamp(1.0);
    const Picture small = Snapshot();
    plotRamp(1000.0);
    const Picture large = Snapshot();
    int mode = 0;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, STRIP, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(max, 9000.0);
    // The ramp spans the chart on its new scale as before (the wider tick labels take a
    // few columns of the plot area; on the old scale it would leave the chart after its
    // first point), and the tick labels are new.
    EXPECT_NEAR(large.Count(kMagenta), small.Count(kMagenta), small.Count(kMagenta) * 0.1);
    // More than 20 changed pixels outside the trace show that the axis labels were redrawn.
    EXPECT_GT(ChangedOutsideTrace(small, large, kMagenta), 20);
}

// 2000 single-row calls go to a shown chart, with events pumped at rows 0, 500, 1000 and 1500.
// Each trace must end up holding exactly rows 1990 to 1999.
TEST_F(StripCharts, AFullChartKeepsScrollingWhileShown) {
    Show();
    std::vector<double> row(kTraces);
    for (int r = 0; r < 2000; ++r) {
        for (int t = 0; t < kTraces; ++t) {
            // Trace numbers start at 1, while the index into the row buffer starts at 0.
            row[static_cast<size_t>(t)] = ValueOf(t + 1, r);
        }
        ASSERT_EQ(PlotStripChart(panel_, STRIP, row.data(), kTraces), 0);
        if (r % 500 == 0) {
            Pump(20); // repaints happen in between
        }
    }
    EXPECT_EQ(RefreshGraphs(), 0);
    for (int t = 1; t <= kTraces; ++t) {
        EXPECT_EQ(Trace(panel_, t), Expected(t, 2000 - kPoints, kPoints));
    }
}

} // namespace
} // namespace graph_test
