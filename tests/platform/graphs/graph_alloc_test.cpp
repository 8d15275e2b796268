// Plotting on a full strip chart must not allocate: the program plots on every
// measurement frame. The global allocation functions of this test program count the
// allocations made while a test asks them to.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "graph_test_support.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// These replace the global operator delete: what they free came from malloc in the
// operator new above, which the compiler cannot see when it warns about a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 1000; ++i) {
        PlotStripChart(panel_, STRIP, values.data(), 300);
        PlotStripChart(panel_, STRIP, values.data(), 3);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // The counter does count (a vector of its own allocates).
    g_counting = true;
    std::vector<int>* probe = new std::vector<int>(10);
    g_counting = false;
    delete probe;
    EXPECT_GE(g_allocations.load(), 1);
}

} // namespace
} // namespace graph_test
