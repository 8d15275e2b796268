// Speed of the graph functions the program calls on every measurement frame: strip-chart
// plotting, point clouds, recording segments and cursor moves. Runs offscreen on the
// graph test panel.

#include <benchmark/benchmark.h>

#include "offscreen_benchmark_main.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"

#ifndef TALVEX_TEST_DATA_DIR
// An empty default means no data directory was compiled in, and PanelFile then looks for the tests
// directory beside this source file.
#define TALVEX_TEST_DATA_DIR ""
#endif

namespace {

// The IDs run 7101 to 7104 in this order, and the names array in Panel pairs each one with the
// string given to RegisterControlNames.
enum : int { CURSORGRAPH = 7101, STRIP, PLAIN, FREEGRAPH };

std::string PanelFile() {
    std::string dir = TALVEX_TEST_DATA_DIR;
    if (dir.empty()) {
        // The fallback is built from __FILE__, so it only finds the panel file while the source
        // tree still sits where it was compiled.
        dir = (std::filesystem::path(__FILE__).parent_path() / ".." / "tests").string();
    }
    return dir + "/platform/graphs/graph_panels.ui";
}

// The test panel, loaded and shown once for all benchmarks.
int Panel() {
    // A function-local static runs this lambda once, on the first call. Every benchmark then
    // shares one panel, so plots left on PLAIN carry over, which is why the benchmarks clear it
    // before and after use.
    static int panel = [] {
        static const ControlName names[] = {{CURSORGRAPH, "CURSORGRAPH"},
                                            {STRIP, "STRIP"},
                                            {PLAIN, "PLAIN"},
                                            {FREEGRAPH, "FREEGRAPH"}};
        RegisterControlNames(names, 4);
        // A result of zero or less counts as failure; each benchmark checks it and skips itself.
        const int p = LoadPanel(0, PanelFile(), "GRAPHS");
        if (p > 0) {
            DisplayPanel(p);
            // The shown panel gets 30 rounds of event processing before any benchmark starts
            // timing.
            for (int i = 0; i < 30; ++i) {
                ProcessSystemEvents();
            }
        }
        return p;
    }();
    return panel;
}

// 300 interleaved values (100 rows of 3 traces) per call on a full 1000-point chart.
void BM_PlotStripChart300(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0 || SetCtrlAttribute(panel, STRIP, ATTR_POINTS_PER_SCREEN, 1000) != 0) {
        state.SkipWithError("no panel");
        return;
    }
    std::vector<double> values(300);
    for (size_t i = 0; i < values.size(); ++i) {
        // i % 17 gives 0 to 16, so the values run from -8 to 8; for example, i = 20 gives 3 - 8 =
        // -5.
        values[i] = static_cast<double>(i % 17) - 8.0;
    }
    // 20 calls of 300 values plot 2000 rows per trace, at least twice the 1000 points per screen,
    // so every timed call lands on a full chart.
    for (int i = 0; i < 20; ++i) { // fill the chart
        PlotStripChart(panel, STRIP, values.data(), 300);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlotStripChart(panel, STRIP, values.data(), 300));
    }
    // Items are counted as values, 300 per call, not as calls.
    state.SetItemsProcessed(state.iterations() * 300);
    // The repaint runs after the timed loop, so its cost is not in this figure.
    RefreshGraphs();
}
BENCHMARK(BM_PlotStripChart300);

// One strip-chart call and one repaint of the chart: the cost of a painted frame.
void BM_PlotStripChart300AndRepaint(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0 || SetCtrlAttribute(panel, STRIP, ATTR_POINTS_PER_SCREEN, 1000) != 0) {
        state.SkipWithError("no panel");
        return;
    }
    std::vector<double> values(300, 1.0);
    for (auto _ : state) {
        PlotStripChart(panel, STRIP, values.data(), 300);
        RefreshGraphs();
    }
}
BENCHMARK(BM_PlotStripChart300AndRepaint)->Unit(benchmark::kMillisecond);

// 60000 PlotPoint calls and one repaint of the shown graph.
void BM_PlotPoint60000ThenRefresh(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    for (auto _ : state) {
        // The delete sits inside the timed loop, so each iteration's time includes clearing the
        // graph.
        DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
        for (int i = 0; i < 60000; ++i) {
            // x steps by 1/30 across each row of 300 points, and y steps by 0.05 per row over 200
            // rows; for example, i = 301 gives x ≈ 0.033 and y = 0.05. Every fourth point is red.
            PlotPoint(panel, PLAIN, (i % 300) / 30.0, (i / 300) / 20.0, VAL_SIMPLE_DOT,
                      i % 4 == 0 ? VAL_RED : VAL_BLUE);
        }
        RefreshGraphs();
    }
    state.SetItemsProcessed(state.iterations() * 60000);
    DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
}
BENCHMARK(BM_PlotPoint60000ThenRefresh)->Unit(benchmark::kMillisecond);

// One PlotPoint call on a graph that already holds up to 60000 points.
void BM_PlotPoint(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PlotPoint(panel, PLAIN, (i % 300) / 30.0, (i / 300) / 20.0, VAL_SIMPLE_DOT, VAL_RED));
        // At 60000 points the graph is cleared with timing paused, so each timed call meets a
        // graph of 0 to 59999 points.
        if (++i == 60000) {
            state.PauseTiming();
            DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
            i = 0;
            state.ResumeTiming();
        }
    }
    DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
}
BENCHMARK(BM_PlotPoint);

// Deleting 60000 points at once.
void BM_DeleteAll60000Points(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    for (auto _ : state) {
        // The refill is untimed, so only the delete below is measured.
        state.PauseTiming();
        for (int i = 0; i < 60000; ++i) {
            PlotPoint(panel, PLAIN, i % 10, i / 6000.0, VAL_SIMPLE_DOT, VAL_BLUE);
        }
        state.ResumeTiming();
        DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    }
}
BENCHMARK(BM_DeleteAll60000Points)->Unit(benchmark::kMicrosecond);

// A scope trace replaced on every frame: delete the old plot, plot 1024 new samples.
void BM_ReplacePlotY1024(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    std::vector<uint16_t> samples(1024);
    for (size_t i = 0; i < samples.size(); ++i) {
        // (i * 37) % 4096 keeps each sample below 4096; for example, i = 200 gives 7400 % 4096 =
        // 3304.
        samples[i] = static_cast<uint16_t>((i * 37) % 4096);
    }
    // The first plot made here gives the first timed iteration a real handle to delete.
    int handle = PlotY(panel, PLAIN, samples.data(), 1024, VAL_THIN_LINE, VAL_BLUE);
    for (auto _ : state) {
        // Only the previous trace is deleted, not all plots.
        DeleteGraphPlot(panel, PLAIN, handle, VAL_DELAYED_DRAW);
        handle = PlotY(panel, PLAIN, samples.data(), 1024, VAL_THIN_LINE, VAL_BLUE);
    }
    DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
}
BENCHMARK(BM_ReplacePlotY1024);

// A recording draws one 2-point segment per row, each starting where the last ended.
void BM_PlotXYSegment(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    double x[2] = {0, 0};
    double y[2] = {5, 5};
    long n = 0;
    for (auto _ : state) {
        // The new segment starts at the last one's end, so the segments chain into one line.
        x[0] = x[1];
        y[0] = y[1];
        // x steps by 0.001 and wraps to 0 every 10000 rows; for example, n = 10000 gives x = 0.
        x[1] = static_cast<double>(++n % 10000) / 1000.0;
        y[1] = static_cast<double>(n % 7);
        // At a wrap, x[1] = 0 falls below x[0] = 9.999. Moving the start to the new x makes the
        // segment vertical at x = 0 instead of running back across the axis.
        if (x[1] < x[0]) {
            x[0] = x[1];
        }
        benchmark::DoNotOptimize(PlotXY(panel, PLAIN, x, y, 2, VAL_THIN_LINE, VAL_GREEN));
        // Every 50000 segments the graph is cleared with timing paused.
        if (n % 50000 == 0) {
            state.PauseTiming();
            DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
            state.ResumeTiming();
        }
    }
    DeleteGraphPlot(panel, PLAIN, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
}
BENCHMARK(BM_PlotXYSegment);

// Cursor 1 moves along the diagonal y = 100 - x with no repaint, so only the cursor call is timed.
void BM_SetGraphCursor(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    double x = 0;
    for (auto _ : state) {
        // x steps by 0.5 up to 99, then restarts at 1, so it stays within 0.5 to 99.
        x = x >= 99 ? 1 : x + 0.5;
        benchmark::DoNotOptimize(SetGraphCursor(panel, CURSORGRAPH, 1, x, 100 - x));
    }
    // The repaint runs once after timing, to draw the cursor's final place.
    RefreshGraphs();
}
BENCHMARK(BM_SetGraphCursor);

// A cursor move painted at once: only the cursor layer is redrawn.
void BM_SetGraphCursorAndRepaint(benchmark::State& state) {
    const int panel = Panel();
    if (panel <= 0) {
        state.SkipWithError("no panel");
        return;
    }
    double x = 0;
    for (auto _ : state) {
        x = x >= 99 ? 1 : x + 0.5;
        SetGraphCursor(panel, CURSORGRAPH, 1, x, 100 - x);
        // The repaint follows every move, so each iteration's time includes drawing the cursor.
        RefreshGraphs();
    }
}
BENCHMARK(BM_SetGraphCursorAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
