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

} // namespace
} // namespace graph_test
