// Plotting on a full strip chart must not allocate: the program plots on every
// measurement frame.

#include <vector>

#include "graph_test_support.h"
#include "support/new_counter.h"

namespace graph_test {
namespace {

using GraphAllocations = GraphTest;

TEST_F(GraphAllocations, PlottingOnAFullStripChartDoesNotAllocate) {
    Show();
    ASSERT_EQ(SetCtrlAttribute(panel_, STRIP, ATTR_POINTS_PER_SCREEN, 500), 0);
    std::vector<double> values(300);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<double>(i % 13);
    }
    // Fill the chart and let it be painted once.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(PlotStripChart(panel_, STRIP, values.data(), 300), 0);
    }
    RefreshGraphs();
    // Counting catches the allocations themselves; a plot call that allocates shows.
    new_counter::Start();
    for (int i = 0; i < 1000; ++i) {
        PlotStripChart(panel_, STRIP, values.data(), 300);
        PlotStripChart(panel_, STRIP, values.data(), 3);
    }
    EXPECT_EQ(new_counter::Stop(), 0);
    // The counter does count (a vector of its own allocates).
    new_counter::Start();
    std::vector<int>* probe = new std::vector<int>(10);
    const long counted = new_counter::Stop();
    delete probe;
    EXPECT_GE(counted, 1);
}

} // namespace
} // namespace graph_test
