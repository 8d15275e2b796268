// Short connected series given one after another without end (a line per recorded row):
// past the graph's cap the oldest are kept as pixels only. The tests compare what the graph
// shows with and without the cap, and count what it holds.

#include <cmath>
#include <cstdint>

#include "graph_test_support.h"
#include "platform/testing/test_probes.h"

namespace graph_test {
namespace {

using GraphBaked = GraphTest;

constexpr int kRed = 0xFF0000;
constexpr int kLaps = 6;
constexpr int kRowsPerLap = 400;

// One 2-point segment per row, like the graph panel of a recording: x is the row within
// its lap, y wanders; a lap starts with a zero-length segment at x = 0.
int PlotRows(int panel, int control, int rows, int style) {
    double previousX = 0;
    double previousY = 0;
    for (int row = 0; row < rows; ++row) {
        const int lap = row / kRowsPerLap;
        const double x = (row % kRowsPerLap) / 40.0; // 0 .. 9.975
        // The first lap reaches the extremes; later ones stay inside.
        const double y = 5.0 + (3.5 - 0.4 * lap) * std::sin(row * 0.05 + lap);
        const bool first = row % kRowsPerLap == 0;
        const double xs[2] = {first ? x : previousX, x};
        const double ys[2] = {first ? y : previousY, y};
        if (PlotXY(panel, control, xs, ys, 2, style, kRed) <= 0) {
            return row;
        }
        previousX = x;
        previousY = y;
    }
    return rows;
}

struct Case {
    const char* name;
    int style;
    bool autoscale;
};

TEST_F(GraphBaked, PastTheCapTheGraphShowsTheSamePictureAndHoldsABoundedAmount) {
    const Case cases[] = {
        {"thin line, fixed axes", VAL_THIN_LINE, false},
        {"connected points, fixed axes", VAL_CONNECTED_POINTS, false},
        {"connected points, autoscaled", VAL_CONNECTED_POINTS, true},
    };
    Show();
    const int rows = kLaps * kRowsPerLap;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int axis : {VAL_XAXIS, VAL_LEFT_YAXIS}) {
            ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, axis,
                                         c.autoscale ? VAL_AUTOSCALE : VAL_MANUAL, 0, 10),
                      0);
        }
        // Without a cap in reach: every point kept.
        ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW), 0);
        ASSERT_EQ(SetGraphLineCap(panel_, PLAIN, 1 << 20), 0);
        ASSERT_EQ(PlotRows(panel_, PLAIN, rows, c.style), rows);
        ASSERT_EQ(RefreshGraphs(), 0);
        GraphPicture whole;
        ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, whole), 0);
        ASSERT_GT(whole.Count(kRed), 500);

        // With a cap of 100 points: most rows baked, the picture unchanged.
        ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW), 0);
        // Autoscaled: the cap past the first lap, which sets the axes for good, as the
        // default cap is two laps of the 16-bit row counter.
        const int cap = c.autoscale ? 1000 : 100;
        ASSERT_EQ(SetGraphLineCap(panel_, PLAIN, cap), 0);
        ASSERT_EQ(PlotRows(panel_, PLAIN, rows, c.style), rows);
        ASSERT_EQ(RefreshGraphs(), 0);
        GraphPicture capped;
        ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, capped), 0);
        ASSERT_EQ(capped.width, whole.width);
        ASSERT_EQ(capped.height, whole.height);
        // Where a line is cut between image and curve, the rasteriser may end it a pixel
        // differently: a few such pixels, each beside the line, and nothing else.
        int differing = 0;
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                if (whole.At(x, y) == capped.At(x, y)) {
                    continue;
                }
                ++differing;
                const GraphPicture& other = whole.At(x, y) == kRed ? capped : whole;
                int beside = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        beside += other.At(x + dx, y + dy) == kRed ? 1 : 0;
                    }
                }
                EXPECT_GT(beside, 0) << "at " << x << ", " << y;
            }
        }
        EXPECT_LE(differing, 4);

        int count = 0;
        ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
        EXPECT_EQ(count, rows);
        int points = 0;
        int records = 0;
        ASSERT_EQ(GetGraphRetained(panel_, PLAIN, points, records), 0);
        EXPECT_LE(points, cap + 2);
        EXPECT_LE(records, cap / 2 + 1);
    }
}

TEST_F(GraphBaked, ManyRowsKeepTheHoldingsFlat) {
    Show();
    ASSERT_EQ(SetGraphLineCap(panel_, PLAIN, 256), 0);
    int points = 0;
    int records = 0;
    int most = 0;
    for (int block = 0; block < 10; ++block) {
        ASSERT_EQ(PlotRows(panel_, PLAIN, 5000, VAL_CONNECTED_POINTS), 5000);
        ASSERT_EQ(GetGraphRetained(panel_, PLAIN, points, records), 0);
        most = std::max(most, points);
        EXPECT_LE(records, 129);
    }
    EXPECT_LE(most, 258);
    int count = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 50000);
}

TEST_F(GraphBaked, BakedPlotsCountUntilDeletedAndGoWithAllPlots) {
    Show();
    ASSERT_EQ(SetGraphLineCap(panel_, PLAIN, 16), 0);
    const double xs[2] = {1, 9};
    const double ys[2] = {1, 9};
    const int oldest = PlotXY(panel_, PLAIN, xs, ys, 2, VAL_THIN_LINE, kRed);
    ASSERT_GT(oldest, 0);
    ASSERT_EQ(PlotRows(panel_, PLAIN, 100, VAL_THIN_LINE), 100);
    int points = 0;
    int records = 0;
    ASSERT_EQ(GetGraphRetained(panel_, PLAIN, points, records), 0);
    ASSERT_LE(records, 9); // the first plot has been baked
    int count = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 101);

    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, oldest, VAL_DELAYED_DRAW), 0);
    EXPECT_EQ(DeleteGraphPlot(panel_, PLAIN, oldest, VAL_DELAYED_DRAW), UIE_INDEX_OUT_OF_RANGE);
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 100);
    // A new plot never gets a handle a baked plot still has.
    const int next = PlotXY(panel_, PLAIN, xs, ys, 2, VAL_THIN_LINE, kRed);
    EXPECT_GT(next, oldest + 100);

    ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW), 0);
    ASSERT_EQ(RefreshGraphs(), 0);
    GraphPicture picture;
    ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, picture), 0);
    EXPECT_EQ(picture.Count(kRed), 0);
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(GraphBaked, AfterAnAxisChangeBakedLinesMoveWithTheAxes) {
    Show();
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_MANUAL, 0, 10), 0);
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_MANUAL, 0, 10), 0);
    ASSERT_EQ(SetGraphLineCap(panel_, PLAIN, 8), 0);
    // A horizontal line at y = 2 from x = 1 to 4, then enough short segments far away to
    // bake it.
    const double xs[2] = {1, 4};
    const double ys[2] = {2, 2};
    ASSERT_GT(PlotXY(panel_, PLAIN, xs, ys, 2, VAL_THIN_LINE, kRed), 0);
    for (int i = 0; i < 20; ++i) {
        const double x2[2] = {8, 9};
        const double y2[2] = {8.0 + i / 40.0, 8.0 + i / 40.0};
        ASSERT_GT(PlotXY(panel_, PLAIN, x2, y2, 2, VAL_THIN_LINE, kRed), 0);
    }
    int points = 0;
    int records = 0;
    ASSERT_EQ(GetGraphRetained(panel_, PLAIN, points, records), 0);
    ASSERT_LE(points, 10);

    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_MANUAL, 0, 20), 0);
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_MANUAL, -10, 10), 0);
    ASSERT_EQ(RefreshGraphs(), 0);
    GraphPicture picture;
    ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, picture), 0);
    // The line lies where (1..4, 2) is now, within a pixel.
    for (double x : {1.5, 2.5, 3.5}) {
        double px = 0;
        double py = 0;
        ASSERT_EQ(GraphAxisToPixel(panel_, PLAIN, x, 2, px, py), 0);
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy) {
            near = near || picture.At(static_cast<int>(std::lround(px)),
                                      static_cast<int>(std::lround(py)) + dy) == kRed;
        }
        EXPECT_TRUE(near) << "x " << x;
    }
    // Nothing is left at its old place (x 3, y 2 on the old axes is x 6 on the new ones).
    double px = 0;
    double py = 0;
    ASSERT_EQ(GraphAxisToPixel(panel_, PLAIN, 6, 2, px, py), 0);
    EXPECT_NE(picture.At(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))),
              kRed);
}

} // namespace
} // namespace graph_test

namespace graph_test {
namespace {

// Rows of a recording as the graph panel draws them: x is a row counter that wraps after
// `lap` rows, y a wandering signal; the graph repaints now and then, as on screen, so the
// autoscaled axes widen between bakes during the first lap.
int PlotCounterRows(int panel, int control, int rows, int lap, int repaintEvery) {
    double previousY = 0;
    for (int row = 0; row < rows; ++row) {
        const int x = row % lap;
        const double y = std::round(2000.0 + 900.0 * std::sin(row * 0.011) +
                                    300.0 * std::sin(row * 0.173) + (row * 37 % 23));
        const bool first = x == 0;
        const double xs[2] = {first ? 0.0 : x - 1.0, static_cast<double>(x)};
        const double ys[2] = {first ? y : previousY, y};
        if (PlotXY(panel, control, xs, ys, 2, VAL_CONNECTED_POINTS, kRed) <= 0) {
            return row;
        }
        previousY = y;
        if (repaintEvery > 0 && row % repaintEvery == 0) {
            RefreshGraphs();
        }
    }
    return rows;
}

struct Difference {
    int differing = 0;
    int farFromLine = 0; // differing pixels with no line pixel of the other picture beside
    int missing = 0;     // of those, line pixels of the first picture
    int line = 0;
};

Difference Compare(const GraphPicture& a, const GraphPicture& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            d.line += a.At(x, y) == kRed ? 1 : 0;
            if (a.At(x, y) == b.At(x, y)) {
                continue;
            }
            ++d.differing;
            const GraphPicture& other = a.At(x, y) == kRed ? b : a;
            int beside = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    beside += other.At(x + dx, y + dy) == kRed ? 1 : 0;
                }
            }
            d.farFromLine += beside == 0 ? 1 : 0;
            d.missing += beside == 0 && a.At(x, y) == kRed ? 1 : 0;
        }
    }
    return d;
}

// The graph panel's case: both axes autoscaled, so during the first lap the x axis widens
// with every row and the image is mapped onto each new frame as it is baked; then the
// counter wraps. Each mapping rounds old lines to the pixel grid once more, so a pixel may
// differ beside the line, and a few of the line's pixels end up a pixel further. Checked at the
// plot's size, after a resize, and after a reset (the panel's fresh start) with the same rows drawn
// again.
TEST_F(GraphBaked, ARecordingWithWideningAxesShowsTheSamePicture) {
    Show();
    for (int axis : {VAL_XAXIS, VAL_LEFT_YAXIS}) {
        ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, axis, VAL_AUTOSCALE, 0, 10), 0);
    }
    int width = 0;
    int height = 0;
    ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_WIDTH, width), 0);
    ASSERT_EQ(GetCtrlAttribute(panel_, PLAIN, ATTR_HEIGHT, height), 0);
    // 2.5 laps of 6000 rows; the cap in the same proportion to the lap as the default cap
    // to the 65536 rows of the counter, so the first lap sees as many bakes.
    constexpr int kLap = 6000;
    constexpr int kRows = 15000;
    constexpr int kCap = 750;
    struct Pictures {
        GraphPicture plot;
        GraphPicture resized;
    };
    auto draw = [&](int cap, Pictures& pictures) {
        ASSERT_EQ(DeleteGraphPlot(panel_, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW), 0);
        ASSERT_EQ(SetGraphLineCap(panel_, PLAIN, cap), 0);
        ASSERT_EQ(PlotCounterRows(panel_, PLAIN, kRows, kLap, 97), kRows);
        ASSERT_EQ(RefreshGraphs(), 0);
        ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, pictures.plot), 0);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_WIDTH, width + 130), 0);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_HEIGHT, height + 70), 0);
        Pump(30);
        ASSERT_EQ(RefreshGraphs(), 0);
        ASSERT_EQ(GrabGraphPicture(panel_, PLAIN, pictures.resized), 0);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_WIDTH, width), 0);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_HEIGHT, height), 0);
        Pump(30);
    };
    Pictures whole;
    draw(1 << 20, whole);
    int count = 0;
    ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
    ASSERT_EQ(count, kRows);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "baked" : "baked again after a reset");
        Pictures capped;
        draw(kCap, capped);
        int points = 0;
        int records = 0;
        ASSERT_EQ(GetGraphRetained(panel_, PLAIN, points, records), 0);
        EXPECT_LE(points, kCap + 2);
        ASSERT_EQ(GetNumGraphPlots(panel_, PLAIN, count), 0);
        EXPECT_EQ(count, kRows);
        for (int size = 0; size < 2; ++size) {
            SCOPED_TRACE(size == 0 ? "plot size" : "resized");
            const GraphPicture& a = size == 0 ? whole.plot : whole.resized;
            const GraphPicture& b = size == 0 ? capped.plot : capped.resized;
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.height, b.height);
            const Difference d = Compare(a, b);
            ASSERT_GT(d.line, 10000);
            // Measured at the plot's size: 3.4 % of the line's pixels differ, 0.16 % of them
            // without a baked pixel beside. After a resize the image is stretched, which
            // thickens old lines (12 % differ), but loses no more of them.
            EXPECT_LE(d.differing, size == 0 ? d.line / 20 : d.line / 5);
            EXPECT_LE(d.missing, d.line / 300);
            if (size == 0) {
                EXPECT_EQ(d.farFromLine, d.missing); // nothing drawn away from the line
            }
        }
    }
}

} // namespace
} // namespace graph_test
