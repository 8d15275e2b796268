// Tick labels: however long the numbers and however narrow the axis, no two labels overlap,
// and every axis still shows at least one.

#include <string>
#include <vector>

#include "graph_test_support.h"
#include "platform/controls.h"
#include "platform/testing/test_probes.h"

namespace graph_test {
namespace {

using GraphTicks = GraphTest;

bool Overlap(const ProbeRect& a, const ProbeRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

struct TickCase {
    double min;
    double max;
    int width;  // of the graph control
    int height; // of the graph control
};

TEST_F(GraphTicks, NoTwoTickLabelsOverlapOnAnyRangeAndSize) {
    const TickCase cases[] = {
        {1100, 1600, 220, 160},    // the 3D page's X/INT graph
        {0, 1750, 300, 200},       // a colour graph after a range widening
        {0, 1750, 160, 120},       //
        {0, 65535, 200, 100},      // full sensor range on a small graph
        {-0.001, 0.001, 150, 90},  // small numbers with long labels
        {123456, 123457, 180, 80}, // long labels, tiny step
        {0, 127, 700, 200},        // the scope's samples
        {0, 1e9, 120, 60},         // very long labels, very narrow axis
        {-32768, 32767, 400, 70},  //
        {0, 10, 600, 400},         // the default range
    };
    Show();
    for (const TickCase& c : cases) {
        const std::string label = std::to_string(c.min) + ".." + std::to_string(c.max) + " @" +
                                  std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_WIDTH, c.width), 0);
        ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_HEIGHT, c.height), 0);
        ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_MANUAL, c.min, c.max), 0);
        ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_LEFT_YAXIS, VAL_MANUAL, c.min, c.max), 0);
        Snapshot(); // paints the pending change
        for (int axis : {VAL_XAXIS, VAL_LEFT_YAXIS}) {
            std::vector<TickLabelProbe> labels;
            ASSERT_EQ(DescribeGraphTickLabels(panel_, PLAIN, axis, labels), 0);
            EXPECT_GE(labels.size(), 1u) << label << " axis " << axis;
            for (size_t i = 1; i < labels.size(); ++i) {
                EXPECT_FALSE(Overlap(labels[i - 1].rect, labels[i].rect))
                    << label << " axis " << axis << ": \"" << labels[i - 1].text << "\" and \""
                    << labels[i].text << "\"";
            }
        }
    }
}

TEST_F(GraphTicks, AWideAxisKeepsSeveralTicks) {
    Show();
    ASSERT_EQ(SetCtrlAttribute(panel_, PLAIN, ATTR_WIDTH, 600), 0);
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_MANUAL, 1100, 1600), 0);
    Snapshot();
    std::vector<TickLabelProbe> labels;
    ASSERT_EQ(DescribeGraphTickLabels(panel_, PLAIN, VAL_XAXIS, labels), 0);
    EXPECT_GE(labels.size(), 4u);
    EXPECT_EQ(DescribeGraphTickLabels(panel_, PLAIN, 7, labels), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(DescribeGraphTickLabels(panel_, BUTTON, VAL_XAXIS, labels), UIE_BAD_CONTROL);
}

// The newest point of a recording lies on the data's edge: with a margin, it and the cursor on
// it stand inside the plot area instead of on its border.
TEST_F(GraphTicks, AnAutoscaleMarginKeepsTheOutermostPointAndItsCursorInside) {
    Show();
    for (int i = 0; i <= 20; ++i) {
        ASSERT_GT(
            PlotPoint(panel_, MARGINGRAPH, 1000 + 10 * i, 500 + 25 * i, VAL_SOLID_SQUARE, VAL_RED),
            0);
    }
    ASSERT_EQ(SetGraphCursor(panel_, MARGINGRAPH, 1, 1200, 1000), 0);
    Snapshot();
    int mode = 0;
    double min = 0;
    double max = 0;
    ASSERT_EQ(GetAxisScalingMode(panel_, MARGINGRAPH, VAL_XAXIS, mode, min, max), 0);
    EXPECT_NEAR(min, 990, 1e-6);
    EXPECT_NEAR(max, 1210, 1e-6);
    ASSERT_EQ(GetAxisScalingMode(panel_, MARGINGRAPH, VAL_LEFT_YAXIS, mode, min, max), 0);
    EXPECT_NEAR(min, 475, 1e-6);
    EXPECT_NEAR(max, 1025, 1e-6);
    GraphPicture picture;
    ASSERT_EQ(GrabGraphPicture(panel_, MARGINGRAPH, picture), 0);
    double px = 0;
    double py = 0;
    ASSERT_EQ(GraphAxisToPixel(panel_, MARGINGRAPH, 1200, 1000, px, py), 0);
    EXPECT_LT(px, picture.PlotRight() - 4);
    EXPECT_GT(py, picture.plotTop + 4);
    // Without a margin (PLAIN autoscaled) the same point lies on the border.
    ASSERT_EQ(SetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, VAL_AUTOSCALE, 0, 0), 0);
    ASSERT_GT(PlotPoint(panel_, PLAIN, 1000, 500, VAL_SOLID_SQUARE, VAL_RED), 0);
    ASSERT_GT(PlotPoint(panel_, PLAIN, 1200, 1000, VAL_SOLID_SQUARE, VAL_RED), 0);
    Snapshot();
    ASSERT_EQ(GetAxisScalingMode(panel_, PLAIN, VAL_XAXIS, mode, min, max), 0);
    EXPECT_DOUBLE_EQ(max, 1200);
}

} // namespace
} // namespace graph_test
