// The shared repaint timer and the graphs' plot handles.
//
// The test probes are used here because neither can be seen through the other public
// functions: SavePanelDisplayToFile repaints pending graphs itself, so only grabbing the
// graph without it (GrabGraphPicture) shows whether (and when) the shared timer painted;
// and handle wrap-around needs over two thousand million plots unless the handles are
// started near their end (StartGraphPlotHandlesAt).

#include <climits>
#include <cmath>

#include "graph_test_support.h"
#include "platform/testing/test_probes.h"

namespace graph_test {
namespace {

using GraphRepaint = GraphTest;

constexpr int kRepaintMagenta = 0xFF00FF;

// Pixels of a colour in what the graph shows now (-1 when it cannot be grabbed).
int CountColour(int panel, int control, int rgb) {
    GraphPicture picture;
    if (GrabGraphPicture(panel, control, picture) != 0) {
        return -1;
    }
    return picture.Count(rgb);
}

TEST_F(GraphRepaint, PlottingOnlyMarksTheGraphAndTheTimerPaintsIt) {
    Show();
    int plots = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, plots), 0) << "PLAIN is a graph";
    const double x[] = {1, 9};
    const double y[] = {5, 5};
    ASSERT_GT(PlotXY(panel_, PLAIN, x, y, 2, VAL_THIN_LINE, kRepaintMagenta), 0);
    // Nothing is painted by the plot call itself...
    EXPECT_EQ(CountColour(panel_, PLAIN, kRepaintMagenta), 0);
    // ...but within a few frames, with no RefreshGraphs.
    Pump(100);
    EXPECT_GT(CountColour(panel_, PLAIN, kRepaintMagenta), 100);
}

TEST_F(GraphRepaint, HiddenGraphsArePaintedWhenShownAgain) {
    Show();
    int plots = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, plots), 0) << "PLAIN is a graph";
    ASSERT_EQ(HidePanel(panel_), 0);
    const double x[] = {1, 9};
    const double y[] = {5, 5};
    ASSERT_GT(PlotXY(panel_, PLAIN, x, y, 2, VAL_THIN_LINE, kRepaintMagenta), 0);
    Pump(100);
    EXPECT_EQ(CountColour(panel_, PLAIN, kRepaintMagenta), 0); // not painted while nobody can see it
    ASSERT_EQ(DisplayPanel(panel_), 0);
    EXPECT_GT(CountColour(panel_, PLAIN, kRepaintMagenta), 100); // painted before it is seen
}

TEST_F(GraphRepaint, AMovedCursorIsRepaintedOnItsOwn) {
    Show();
    int plots = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, FREEGRAPH, plots), 0) << "FREEGRAPH is a graph";
    RefreshGraphs();
    ASSERT_EQ(SetGraphCursor(panel_, FREEGRAPH, 1, 80, 20), 0);
    Pump(100);
    GraphPicture picture;
    ASSERT_EQ(GrabGraphPicture(panel_, FREEGRAPH, picture), 0);
    double pixelX = 0;
    double pixelY = 0;
    ASSERT_EQ(GraphAxisToPixel(panel_, FREEGRAPH, 80, 20, pixelX, pixelY), 0);
    const int px = static_cast<int>(std::lround(pixelX));
    const int py = static_cast<int>(std::lround(pixelY));
    // The crosshair (red, the default cursor colour) runs through the new position.
    int vertical = 0;
    for (int y = picture.plotTop + 1; y < picture.PlotBottom(); ++y) {
        vertical += picture.At(px, y) == 0xFF0000 ? 1 : 0;
    }
    int horizontal = 0;
    for (int x = picture.plotLeft + 1; x < picture.PlotRight(); ++x) {
        horizontal += picture.At(x, py) == 0xFF0000 ? 1 : 0;
    }
    EXPECT_GT(vertical, picture.plotHeight * 8 / 10);
    EXPECT_GT(horizontal, picture.plotWidth * 8 / 10);
}

// The plots of a fresh graph, one point each (as in a graph's plot store).
using GraphPlotStore = GraphTest;

TEST_F(GraphPlotStore, HandlesStayPositiveAndUniqueWhenTheyWrapAround) {
    const auto point = [this](double v) {
        return PlotPoint(panel_, PLAIN, v, v, VAL_SIMPLE_DOT, 0);
    };
    const int a = point(1);
    const int b = point(2);
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    ASSERT_EQ(StartGraphPlotHandlesAt(panel_, PLAIN, INT_MAX - 1), 0);
    EXPECT_EQ(point(3), INT_MAX - 1);
    EXPECT_EQ(point(4), INT_MAX);
    // Past the end: from 1 again, skipping the handles still in use.
    EXPECT_EQ(point(5), 3);
    int count = 0;
    EXPECT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, a, VAL_DELAYED_DRAW), UIE_OK);
    ASSERT_EQ(StartGraphPlotHandlesAt(panel_, PLAIN, INT_MAX), 0);
    EXPECT_EQ(point(6), 1); // INT_MAX is taken, 1 is free again
    EXPECT_EQ(point(7), 4);
}

} // namespace
} // namespace graph_test
