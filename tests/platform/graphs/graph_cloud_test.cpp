// Single points (point clouds): each point is drawn once into a cached picture, so the
// tests look at what the graph shows: new points appear at the screen's pace beside the
// old ones, an axis change or a deleted point draws the cloud anew.

#include <cmath>

#include "graph_test_support.h"
#include "platform/testing/test_probes.h"

namespace graph_test {
namespace {

using GraphCloud = GraphTest;

constexpr int kMagenta = 0xFF00FF;

// The colour the graph shows now at a point given in axis units.
int ShownAt(int panel, int control, double x, double y) {
    GraphPicture picture;
    double px = 0;
    double py = 0;
    if (GrabGraphPicture(panel, control, picture) != 0 ||
        GraphAxisToPixel(panel, control, x, y, px, py) != 0) {
        return -2;
    }
    return picture.At(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
}

TEST_F(GraphCloud, NewPointsAppearBesideTheOldOnesWithoutARefresh) {
    Show();
    for (int i = 0; i < 5000; ++i) {
        ASSERT_GT(PlotPoint(panel_, PLAIN, 1 + (i % 50) / 10.0, 1 + (i / 50) / 100.0,
                            VAL_SOLID_SQUARE, VAL_BLUE),
                  0);
    }
    Pump(100);
    EXPECT_EQ(ShownAt(panel_, PLAIN, 1.0, 1.0), VAL_BLUE);
    ASSERT_GT(PlotPoint(panel_, PLAIN, 8, 8, VAL_SOLID_SQUARE, kMagenta), 0);
    EXPECT_NE(ShownAt(panel_, PLAIN, 8, 8), kMagenta); // the plot call paints nothing
    Pump(100);
    EXPECT_EQ(ShownAt(panel_, PLAIN, 8, 8), kMagenta);
    EXPECT_EQ(ShownAt(panel_, PLAIN, 1.0, 1.0), VAL_BLUE);
    // A point of another look drawn later lies over the first.
    ASSERT_GT(PlotPoint(panel_, PLAIN, 1.0, 1.0, VAL_SOLID_SQUARE, kMagenta), 0);
    Pump(100);
    EXPECT_EQ(ShownAt(panel_, PLAIN, 1.0, 1.0), kMagenta);
}

TEST_F(GraphCloud, AnAxisChangeOrADeletedPointDrawsTheCloudAnew) {
    Show();
    const int kept = PlotPoint(panel_, PLAIN, 2, 2, VAL_SOLID_SQUARE, kMagenta);
    const int gone = PlotPoint(panel_, PLAIN, 6, 6, VAL_SOLID_SQUARE, kMagenta);
    ASSERT_GT(kept, 0);
    ASSERT_GT(gone, 0);
    Pump(100);
    ASSERT_EQ(ShownAt(panel_, PLAIN, 6, 6), kMagenta);

    // The x axis doubles: the point at x 6 now shows where 6 lies on the new axis, and
    // nothing is left where it was drawn before.
    double oldX = 0;
    double oldY = 0;
    ASSERT_EQ(GraphAxisToPixel(panel_, PLAIN, 6, 6, oldX, oldY), 0);
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_MANUAL, 0, 20), 0);
    Pump(100);
    EXPECT_EQ(ShownAt(panel_, PLAIN, 6, 6), kMagenta);
    GraphPicture picture;
    ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, picture), 0);
    EXPECT_NE(picture.At(static_cast<int>(std::lround(oldX)), static_cast<int>(std::lround(oldY))),
              kMagenta);

    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, gone, VAL_DELAYED_DRAW), 0);
    Pump(100);
    EXPECT_NE(ShownAt(panel_, PLAIN, 6, 6), kMagenta);
    EXPECT_EQ(ShownAt(panel_, PLAIN, 2, 2), kMagenta);
}

} // namespace
} // namespace graph_test
