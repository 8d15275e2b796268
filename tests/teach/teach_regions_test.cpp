// The taught regions as the graphs show them, checked by pixels.

#include "teach/teach_test_support.h"

#include "platform/testing/test_probes.h"
#include "teach/teach_regions.h"

namespace {

class TeachRegionsTest : public TeachPanelsTest {
protected:
    void SetUp() override {
        TeachPanelsTest::SetUp();
        // Every cell is set to 1 as in a reset table, and each test writes only the rows it
        // checks.
        for (int row = 0; row < kMaxTeachRows; ++row) {
            for (int cell = 0; cell < kTeachCellCount; ++cell) {
                TeachWord(Blocks(), row, cell) = 1;
            }
        }
    }
    // dataPages[2] holds the 2D graphs and dataPages[3] the 3D projections, going by the graph
    // names used on each.
    static int Plane() { return Panels().dataPages[2]; }
    static int Space() { return Panels().dataPages[3]; }

    // Whether the colour is drawn within a pixel of the point (axis units).
    static bool ColourNear(int panel, int graph, double x, double y, int colour) {
        // Grabs the drawn picture, maps the axis point to pixels and scans the 3x3 block around
        // it, so a rim that rounds one pixel off still matches.
        GraphPicture picture;
        EXPECT_EQ(GrabGraphPicture(panel, graph, picture), 0);
        double px = 0;
        double py = 0;
        EXPECT_EQ(GraphAxisToPixel(panel, graph, x, y, px, py), 0);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (picture.At(static_cast<int>(px) + dx, static_cast<int>(py) + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    static void Axes(int panel, int graph, double xMax, double yMax) {
        // Manual scales fix the mapping from axis to pixel, so the tested points land at known
        // pixels whatever is drawn.
        SetAxisScalingMode(panel, graph, VAL_XAXIS, VAL_MANUAL, 0, xMax);
        SetAxisScalingMode(panel, graph, VAL_LEFT_YAXIS, VAL_MANUAL, 0, yMax);
    }
};

TEST_F(TeachRegionsTest, A2dRowIsACircleInTheColourPlaneAndEllipsesOnTheProjections) {
    const int colour = 0x0000FF;
    RowColours().colours[7] = colour;
    const uint16_t cells[5] = {500, 600, 200, 1000, 100};
    for (int cell = 0; cell < 5; ++cell) {
        TeachWord(Blocks(), 7, cell) = cells[cell];
    }
    Axes(Plane(), DATA_2D_GRAPH_COLOR, 1200, 1200);
    Axes(Space(), DATA_3D_GRAPH_XINT, 1200, 1200);
    // The regions must be drawn and the graphs refreshed before any picture is grabbed.
    DrawTeachRegions();
    RefreshGraphs();
    // The circle of radius 200 around (500, 600): on its rim, not at its centre.
    EXPECT_TRUE(ColourNear(Plane(), DATA_2D_GRAPH_COLOR, 700, 600, colour));
    EXPECT_TRUE(ColourNear(Plane(), DATA_2D_GRAPH_COLOR, 500, 400, colour));
    // The centre shows no colour, because the region is drawn as an outline, not filled.
    EXPECT_FALSE(ColourNear(Plane(), DATA_2D_GRAPH_COLOR, 500, 600, colour));
    // The hidden 3D page is drawn too: an ellipse of half-axes 200 and 100 around (500, 1000).
    EXPECT_TRUE(ColourNear(Space(), DATA_3D_GRAPH_XINT, 300, 1000, colour));
    EXPECT_TRUE(ColourNear(Space(), DATA_3D_GRAPH_XINT, 500, 1100, colour));
    // Intensity 1200 lies beyond the top of the ellipse, which is 1000 + 100 = 1100.
    EXPECT_FALSE(ColourNear(Space(), DATA_3D_GRAPH_XINT, 500, 1200, colour));
    // The extent follows the same row: X is 500±200 and intensity is 1000±100.
    const TaughtExtent& e = Extent();
    EXPECT_EQ(std::vector<int>({e.minX, e.maxX, e.minInt, e.maxInt}),
              std::vector<int>({300, 700, 900, 1100}));
}

TEST_F(TeachRegionsTest, EveryRowIsDrawnOnAllFourGraphsWhateverMaxVecNoSays) {
    // Max vec no 2 must not limit the drawing, so each graph still gets all 64 rows.
    SetCtrlVal(Para(), PARA_NUM_MAX_VEC_NO, 2);
    DrawTeachRegions();
    EXPECT_EQ(Plots(Plane(), DATA_2D_GRAPH_COLOR), 64);
    for (int graph : {DATA_3D_GRAPH_XY, DATA_3D_GRAPH_XINT, DATA_3D_GRAPH_YINT}) {
        EXPECT_EQ(Plots(Space(), graph), 64);
    }
    EXPECT_EQ(Plots(Plane(), DATA_2D_GRAPH_INT), 1) << "the band of row No.";
    // Drawing a second time still leaves 64 plots, not 128.
    DrawTeachRegions();
    EXPECT_EQ(Plots(Plane(), DATA_2D_GRAPH_COLOR), 64) << "a new drawing replaces the old";
}

TEST_F(TeachRegionsTest, The3dSphereIsACircleOfRadiusTolOnEachProjection) {
    // Calculation mode 2 makes the row a sphere, with the third cell, 700, as its intensity and
    // the fourth, 150, as its radius.
    SetCtrlVal(Para(), PARA_RING_CALC_MODE, 2);
    RowColours().colours[0] = 0x00FF00;
    const uint16_t cells[5] = {500, 600, 700, 150, 1};
    for (int cell = 0; cell < 5; ++cell) {
        TeachWord(Blocks(), 0, cell) = cells[cell];
    }
    Axes(Space(), DATA_3D_GRAPH_YINT, 1200, 1200);
    DrawTeachRegions();
    RefreshGraphs();
    // On the Y-intensity graph the centre is (600, 700), so points 150 along either axis lie on
    // the rim.
    EXPECT_TRUE(ColourNear(Space(), DATA_3D_GRAPH_YINT, 750, 700, 0x00FF00));
    EXPECT_TRUE(ColourNear(Space(), DATA_3D_GRAPH_YINT, 600, 850, 0x00FF00));
    EXPECT_FALSE(ColourNear(Space(), DATA_3D_GRAPH_YINT, 600, 700, 0x00FF00));
}

TEST_F(TeachRegionsTest, TheIntensityBandOfRowNoAtItsLimits) {
    // Each case gives a point inside the band and one outside. 4050±100 cut at 4096 holds 4000 but
    // not 3900. 30±100 cut at 0 holds 100 but not 180. 900±80 holds 900 but not 1100.
    const struct {
        int intensity, tolerance;
        double inside, outside;
    } cases[] = {{4050, 100, 4000, 3900}, {30, 100, 100, 180}, {900, 80, 900, 1100}};
    Axes(Plane(), DATA_2D_GRAPH_INT, 4096, 100);
    for (const auto& c : cases) {
        // Row No. 3 is table row 4, whose columns 4 and 5 hold the intensity and its tolerance.
        SetCtrlVal(TeachPage(), TEACH_NUM_NO, 3);
        SetCell(TeachPage(), TEACH_TABLE, 4, 4, c.intensity);
        SetCell(TeachPage(), TEACH_TABLE, 5, 4, c.tolerance);
        Type(TeachPage(), TEACH_NUM_NO, 3);
        DrawIntensityBand();
        RefreshGraphs();
        EXPECT_TRUE(ColourNear(Plane(), DATA_2D_GRAPH_INT, c.inside, 50, 0x408080)) << c.intensity;
        EXPECT_FALSE(ColourNear(Plane(), DATA_2D_GRAPH_INT, c.outside, 50, 0x408080))
            << c.intensity;
        // Each new band replaces the last, so one plot remains.
        EXPECT_EQ(Plots(Plane(), DATA_2D_GRAPH_INT), 1);
    }
}

} // namespace
