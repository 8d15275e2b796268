// The shared repaint timer and the graphs' internal plot store.
//
// Qt is included here because neither can be seen through the public functions:
// SavePanelDisplayToFile repaints pending graphs itself, so only grabbing the graph
// widget without it shows whether (and when) the shared timer painted; and handle
// wrap-around needs over two thousand million plots unless the store is started near
// its end.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <climits>

#include "graph_test_support.h"
#include "platform/graph_store.h"
#include "platform/graph_widget.h"
#include "platform/registry.h"

namespace graph_test {
namespace {

using GraphRepaint = GraphTest;

constexpr QRgb kMagenta = 0xFF00FF;

int CountColour(QWidget* widget, QRgb rgb) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            n += (line[x] & 0xFFFFFF) == rgb ? 1 : 0;
        }
    }
    return n;
}

TEST_F(GraphRepaint, PlottingOnlyMarksTheGraphAndTheTimerPaintsIt) {
    Show();
    QWidget* graph = platform_detail::ControlWidget(panel_, PLAIN);
    ASSERT_NE(graph, nullptr);
    const double x[] = {1, 9};
    const double y[] = {5, 5};
    ASSERT_GT(PlotXY(panel_, PLAIN, x, y, 2, VAL_THIN_LINE, static_cast<int>(kMagenta)), 0);
    // Nothing is painted by the plot call itself...
    EXPECT_EQ(CountColour(graph, kMagenta), 0);
    // ...but within a few frames, with no RefreshGraphs.
    Pump(100);
    EXPECT_GT(CountColour(graph, kMagenta), 100);
}

TEST_F(GraphRepaint, HiddenGraphsArePaintedWhenShownAgain) {
    Show();
    QWidget* graph = platform_detail::ControlWidget(panel_, PLAIN);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(HidePanel(panel_), 0);
    const double x[] = {1, 9};
    const double y[] = {5, 5};
    ASSERT_GT(PlotXY(panel_, PLAIN, x, y, 2, VAL_THIN_LINE, static_cast<int>(kMagenta)), 0);
    Pump(100);
    EXPECT_EQ(CountColour(graph, kMagenta), 0); // not painted while nobody can see it
    ASSERT_EQ(DisplayPanel(panel_), 0);
    EXPECT_GT(CountColour(graph, kMagenta), 100); // painted before it is seen
}

TEST_F(GraphRepaint, AMovedCursorIsRepaintedOnItsOwn) {
    Show();
    auto* graph = qobject_cast<platform_detail::TalvexGraph*>(
        platform_detail::ControlWidget(panel_, FREEGRAPH));
    ASSERT_NE(graph, nullptr);
    RefreshGraphs();
    ASSERT_EQ(SetGraphCursor(panel_, FREEGRAPH, 1, 80, 20), 0);
    Pump(100);
    const QImage image = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int px = static_cast<int>(std::lround(graph->xAxis->coordToPixel(80)));
    const int py = static_cast<int>(std::lround(graph->yAxis->coordToPixel(20)));
    const QRect area = graph->axisRect()->rect();
    // The crosshair (red, the default cursor colour) runs through the new position.
    int vertical = 0;
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        vertical += (image.pixel(px, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
    }
    int horizontal = 0;
    for (int x = area.left() + 1; x < area.right(); ++x) {
        horizontal += (image.pixel(x, py) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
    }
    EXPECT_GT(vertical, area.height() * 8 / 10);
    EXPECT_GT(horizontal, area.width() * 8 / 10);
}

TEST(GraphPlotStore, HandlesStayPositiveAndUniqueWhenTheyWrapAround) {
    QCustomPlot plot;
    platform_detail::PlotStore store(&plot);
    platform_detail::PlotLook look;
    look.line = false;
    look.marker = VAL_SIMPLE_DOT;
    const int a = store.AddPoint(1, 1, look);
    const int b = store.AddPoint(2, 2, look);
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    store.StartHandlesAt(INT_MAX - 1);
    EXPECT_EQ(store.AddPoint(3, 3, look), INT_MAX - 1);
    EXPECT_EQ(store.AddPoint(4, 4, look), INT_MAX);
    // Past the end: from 1 again, skipping the handles still in use.
    EXPECT_EQ(store.AddPoint(5, 5, look), 3);
    EXPECT_EQ(store.Count(), 5);
    EXPECT_EQ(store.Delete(a), UIE_OK);
    store.StartHandlesAt(INT_MAX);
    EXPECT_EQ(store.AddPoint(6, 6, look), 1); // INT_MAX is taken, 1 is free again
    EXPECT_EQ(store.AddPoint(7, 7, look), 4);
}

} // namespace
} // namespace graph_test
