// Cursors and zoom: moves by the program (no events) and by the operator's mouse
// (EVENT_VAL_CHANGED, snapping), and the operator's rubber-band zoom (EVENT_ZOOM).

#include <cmath>
#include <limits>

#include "graph_test_support.h"

namespace graph_test {
namespace {

using GraphCursors = GraphTest;

// Within a ten-thousandth of a 0..100 axis: the mouse positions are exact, only the
// pixel/axis conversions round.
constexpr double kTight = 1e-4;

TEST_F(GraphCursors, ProgramMovesAreKeptAndRaiseNoEvent) {
    Show();
    struct Case {
        int control;
        int cursor;
        double x;
        double y;
    };
    const Case cases[] = {
        {CURSORGRAPH, 1, 12.5, 80.0},
        {CURSORGRAPH, 2, 70.25, 3.0},
        {FREEGRAPH, 1, 50.0, 50.0},
        {CURSORGRAPH, 1, 250.0, -40.0}, // out of view is allowed for the program
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SetGraphCursor(panel_, c.control, c.cursor, c.x, c.y), 0);
        double x = 0;
        double y = 0;
        ASSERT_EQ(GetGraphCursor(panel_, c.control, c.cursor, x, y), 0);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    double x = 0;
    double y = 0;
    ASSERT_EQ(GetGraphCursor(panel_, CURSORGRAPH, 2, x, y), 0);
    EXPECT_EQ(x, 70.25);
    Pump(40);
    EXPECT_TRUE(Events().empty());
}

TEST_F(GraphCursors, CursorNumbersOutsideTheGraphsCursorsAreRefused) {
    struct Case {
        int control;
        int cursor;
    };
    const Case cases[] = {
        {CURSORGRAPH, 0}, {CURSORGRAPH, 3}, {CURSORGRAPH, -1},
        {FREEGRAPH, 2},   {PLAIN, 1},       {STRIP, 2},
    };
    double x = 0;
    double y = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(SetGraphCursor(panel_, c.control, c.cursor, 1, 1), UIE_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(GetGraphCursor(panel_, c.control, c.cursor, x, y), UIE_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(OperatorMoveGraphCursor(panel_, c.control, c.cursor, 1, 1),
                  UIE_INDEX_OUT_OF_RANGE);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SetGraphCursor(panel_, CURSORGRAPH, 1, nan, 1), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(SetGraphCursor(panel_, CURSORGRAPH, 1, 1, std::numeric_limits<double>::infinity()),
              UIE_BAD_VALUE_TYPE);
}

TEST_F(GraphCursors, OperatorDragSnapsToTheNearestPointInPixels) {
    Show();
    // y spans ten times what x spans, on a plot about as high as wide: 8 units of x are
    // further on screen than 60 units of y.
    ASSERT_EQ(SetAxisScalingMode(panel_, CURSORGRAPH, VAL_LEFT_YAXIS, VAL_MANUAL, 0, 1000), 0);
    ASSERT_GT(PlotPoint(panel_, CURSORGRAPH, 58, 500, VAL_SOLID_SQUARE, VAL_RED), 0);
    ASSERT_GT(PlotPoint(panel_, CURSORGRAPH, 50, 560, VAL_SOLID_CIRCLE, VAL_BLUE), 0);
    const double line[] = {10, 20, 30};
    const double lineY[] = {900, 900, 900};
    ASSERT_GT(PlotXY(panel_, CURSORGRAPH, line, lineY, 3, VAL_THIN_LINE, VAL_BLACK), 0);
    // Shapes are drawings, not plotted points: this arc passes through (52, 500).
    ASSERT_GT(PlotArc(panel_, CURSORGRAPH, 48, 495, 52, 505, 0, 900, VAL_BLUE, VAL_TRANSPARENT), 0);

    ASSERT_EQ(OperatorMoveGraphCursor(panel_, CURSORGRAPH, 1, 50, 500), 0);
    double x = 0;
    double y = 0;
    ASSERT_EQ(GetGraphCursor(panel_, CURSORGRAPH, 1, x, y), 0);
    EXPECT_EQ(x, 50.0);
    EXPECT_EQ(y, 560.0);
    ASSERT_GE(CountEvents(CURSORGRAPH, EVENT_VAL_CHANGED), 1);
    const Event& last = Events().back();
    EXPECT_EQ(last.panel, panel_);
    EXPECT_EQ(last.event, EVENT_VAL_CHANGED);
    EXPECT_EQ(last.data1, 1); // the cursor moved

    // A point of a series is a plotted point too.
    Events().clear();
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, CURSORGRAPH, 2, 21, 880), 0);
    ASSERT_EQ(GetGraphCursor(panel_, CURSORGRAPH, 2, x, y), 0);
    EXPECT_EQ(x, 20.0);
    EXPECT_EQ(y, 900.0);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back().event, EVENT_VAL_CHANGED);
    EXPECT_EQ(Events().back().data1, 2);
    // Cursor 1 stayed where it was.
    ASSERT_EQ(GetGraphCursor(panel_, CURSORGRAPH, 1, x, y), 0);
    EXPECT_EQ(x, 50.0);
    EXPECT_EQ(y, 560.0);
}

TEST_F(GraphCursors, SnappingIgnoresDeletedPoints) {
    Show();
    const int near = PlotPoint(panel_, CURSORGRAPH, 40, 40, VAL_SOLID_SQUARE, VAL_RED);
    ASSERT_GT(PlotPoint(panel_, CURSORGRAPH, 60, 60, VAL_SOLID_SQUARE, VAL_RED), 0);
    ASSERT_EQ(DeleteGraphPlot(panel_, CURSORGRAPH, near, VAL_DELAYED_DRAW), 0);
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, CURSORGRAPH, 1, 41, 41), 0);
    double x = 0;
    double y = 0;
    ASSERT_EQ(GetGraphCursor(panel_, CURSORGRAPH, 1, x, y), 0);
    EXPECT_EQ(x, 60.0);
    EXPECT_EQ(y, 60.0);
}

TEST_F(GraphCursors, WithoutSnappingTheCursorGoesWhereItIsDragged) {
    Show();
    ASSERT_GT(PlotPoint(panel_, FREEGRAPH, 30, 40, VAL_SOLID_SQUARE, VAL_RED), 0);
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, FREEGRAPH, 1, 33.3, 44.4), 0);
    double x = 0;
    double y = 0;
    ASSERT_EQ(GetGraphCursor(panel_, FREEGRAPH, 1, x, y), 0);
    EXPECT_NEAR(x, 33.3, kTight);
    EXPECT_NEAR(y, 44.4, kTight);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back().control, FREEGRAPH);
    EXPECT_EQ(Events().back().event, EVENT_VAL_CHANGED);
    // The press is delivered to the program once, as a click, by the layer.
    EXPECT_EQ(CountEvents(FREEGRAPH, EVENT_LEFT_CLICK), 1);
}

TEST_F(GraphCursors, OperatorInputNeedsAVisibleGraphAndAReachablePoint) {
    // Hidden: no effect, as for a person.
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, FREEGRAPH, 1, 20, 20), 0);
    ASSERT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 10, 10, 50, 50), 0);
    double x = 0;
    double y = 0;
    ASSERT_EQ(GetGraphCursor(panel_, FREEGRAPH, 1, x, y), 0);
    EXPECT_NE(x, 20.0);
    EXPECT_TRUE(Events().empty());
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 100.0);

    Show();
    // Dimmed, or behind a pop-up panel: no effect either.
    ASSERT_EQ(SetCtrlAttribute(panel_, FREEGRAPH, ATTR_DIMMED, 1), 0);
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, FREEGRAPH, 1, 20, 20), 0);
    ASSERT_EQ(SetCtrlAttribute(panel_, FREEGRAPH, ATTR_DIMMED, 0), 0);
    const int popup = LoadPanel(0, PanelFile(), "POPUP");
    ASSERT_GT(popup, 0);
    ASSERT_EQ(InstallPopup(popup), 0);
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, FREEGRAPH, 1, 20, 20), 0);
    ASSERT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 10, 10, 50, 50), 0);
    ASSERT_EQ(RemovePopup(0), 0);
    ASSERT_EQ(DiscardPanel(popup), 0);
    ASSERT_EQ(GetGraphCursor(panel_, FREEGRAPH, 1, x, y), 0);
    EXPECT_NE(x, 20.0);
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(max, 100.0);
    // Reachable again once the pop-up is gone.
    ASSERT_EQ(OperatorMoveGraphCursor(panel_, FREEGRAPH, 1, 20, 20), 0);
    ASSERT_EQ(GetGraphCursor(panel_, FREEGRAPH, 1, x, y), 0);
    EXPECT_NEAR(x, 20.0, kTight);
    Events().clear();

    // Out of view: no hand reaches it.
    EXPECT_EQ(OperatorMoveGraphCursor(panel_, FREEGRAPH, 1, 150, 20), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 10, 10, 50, -50), UIE_INDEX_OUT_OF_RANGE);
    // No zoom on a graph that does not allow it.
    EXPECT_EQ(OperatorZoomGraph(panel_, PLAIN, 1, 1, 5, 5), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(OperatorZoomGraph(panel_, FREEGRAPH, 10, 10, 50, 50), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(CountEvents(CURSORGRAPH, EVENT_ZOOM), 0);
    EXPECT_EQ(CountEvents(FREEGRAPH, EVENT_VAL_CHANGED), 0);
}

TEST_F(GraphCursors, OperatorZoomSetsBothAxesToTheRectangle) {
    Show();
    ASSERT_EQ(SetAxisScalingMode(panel_, CURSORGRAPH, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0, 0), 0);
    const double y[] = {0, 100};
    ASSERT_GT(PlotY(panel_, CURSORGRAPH, y, 2, VAL_THIN_LINE, VAL_RED), 0);
    RefreshGraphs();

    ASSERT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 60, 80, 20, 30), 0);
    EXPECT_EQ(CountEvents(CURSORGRAPH, EVENT_ZOOM), 1);
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_NEAR(min, 20.0, kTight);
    EXPECT_NEAR(max, 60.0, kTight);
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(mode, VAL_MANUAL); // no longer autoscaled
    EXPECT_NEAR(min, 30.0, kTight);
    EXPECT_NEAR(max, 80.0, kTight);
    // Ctrl + drag zooms; it does not move the cursors.
    EXPECT_EQ(CountEvents(CURSORGRAPH, EVENT_VAL_CHANGED), 0);

    // Zooming again works inside the zoomed view.
    ASSERT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 25, 40, 35, 50), 0);
    EXPECT_EQ(CountEvents(CURSORGRAPH, EVENT_ZOOM), 2);
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_XAXIS, mode, min, max), 0);
    EXPECT_NEAR(min, 25.0, kTight);
    EXPECT_NEAR(max, 35.0, kTight);
}

TEST_F(GraphCursors, ACtrlClickWithoutADragDoesNotZoom) {
    Show();
    // A zero-size rectangle, and one thinner than the 3-pixel minimum one way.
    ASSERT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 40, 40, 40, 40), 0);
    ASSERT_EQ(OperatorZoomGraph(panel_, CURSORGRAPH, 20, 40, 80, 40.2), 0);
    EXPECT_EQ(CountEvents(CURSORGRAPH, EVENT_ZOOM), 0);
    int mode = -1;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_XAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 100.0);
    ASSERT_EQ(GetAxisScalingMode(panel_, CURSORGRAPH, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 100.0);
}

} // namespace
} // namespace graph_test
