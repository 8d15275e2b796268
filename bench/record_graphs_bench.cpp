// Retained memory of the graph panel over a long recording: the program's real panels
// offscreen, the graph panel shown with the RED graph in front, and recorded rows drawn
// through PlotRecordGraphs (seven line graphs, one 2-point segment per signal and row) with
// the layer's repaints in between, as during a recording.
// Prints, in one run:
//   - the program's resident memory after 100 000 and after 1 000 000 rows, and the growth
//     between them (goal: under 20 MB);
//   - the cost per row (wall and CPU time of the process) over each stretch;
//   - what the seven graphs hold: plots counted, handle records and points kept.
//
//     build/<dir>/bin/record_graphs_bench [rows, default 1000000] [cap]
//
// cap: the points a shared line keeps before it bakes (default: the graph's own, 8192), to
// compare with an earlier setting (131072 kept the first lap of the counter as points).
//
// The memory comes from /proc/self/statm.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/shell.h"
#include "live/live_displays.h"
#include "live/measurement_record.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "platform/timefiles.h"
#include "process_cpu_time.h"
#include "resident_memory.h"

namespace {

constexpr int kGraphs[7] = {GRAPHP_GRAPH_RED, GRAPHP_GRAPH_GREEN, GRAPHP_GRAPH_BLUE, GRAPHP_GRAPH_X,
                            GRAPHP_GRAPH_Y,   GRAPHP_GRAPH_INT,   GRAPHP_GRAPH_TEMP};

// A wandering measurement: every signal drifts slowly with some noise.
void NextRecord(uint16_t* record, long row) {
    const double t = static_cast<double>(row);
    const int words[7] = {RW_RED, RW_GREEN, RW_BLUE, RW_X, RW_Y, RW_INT, RW_TEMP};
    for (int s = 0; s < 7; ++s) {
        const double v = 2000.0 + 1500.0 * std::sin(t * (0.0003 + s * 0.00007) + s) +
                         static_cast<double>((row * 7919 + s * 104729) % 61) - 30.0;
        record[words[s]] = static_cast<uint16_t>(v);
    }
}

// Rows between two passes of the event loop: a repaint of the shown graph (up to 65536
// rows of line and markers) costs far more than a row, so the bench lets it happen now
// and then; the memory does not depend on it.
constexpr long kRowsPerEventPass = 2000;

struct Stretch {
    double wall;
    double cpu;
};

Stretch DrawRows(long from, long to) {
    const double t0 = Timer();
    const double c0 = CpuSeconds();
    uint16_t* record = Measurement().record;
    for (long row = from; row < to; ++row) {
        NextRecord(record, row);
        PlotRecordGraphs();
        if (row % kRowsPerEventPass == 0) {
            ProcessSystemEvents(); // the layer repaints the shown graph
        }
    }
    return Stretch{Timer() - t0, CpuSeconds() - c0};
}

void PrintHoldings(const char* when) {
    long plots = 0;
    long records = 0;
    long points = 0;
    for (int graph : kGraphs) {
        int count = 0;
        int shared = 0;
        int handles = 0;
        GetNumGraphPlots(Panels().graph, graph, count);
        GetGraphRetained(Panels().graph, graph, shared, handles);
        plots += count;
        records += handles;
        points += shared;
    }
    std::printf("  %s: %ld plots counted, %ld handle records and %ld points kept (7 graphs)\n",
                when, plots, records, points);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long first = rows < 100000 ? rows : 100000;
    const int cap = argc > 2 ? std::atoi(argv[2]) : 0;
    if (!LoadProgramPanels(kVersion11, 0, nullptr)) {
        std::fprintf(stderr, "the program's panels could not be loaded\n");
        return 1;
    }
    UseScriptedOperator();
    DisplayPanel(Panels().main);
    ShowSubPanel(Panels().graph);
    SelectRecordGraph();
    ProcessSystemEvents();
    ResetRecordGraphs();
    if (cap > 0) {
        for (int graph : kGraphs) {
            SetGraphLineCap(Panels().graph, graph, cap);
        }
    }
    const double start = ResidentMegabytes();

    std::printf("Graph panel over a long recording (offscreen, RED graph shown), %s\n",
                cap > 0 ? ("line cap " + std::to_string(cap) + " points").c_str()
                        : "the graphs' own line cap");
    const Stretch a = DrawRows(0, first);
    RefreshGraphs();
    const double afterFirst = ResidentMegabytes();
    PrintHoldings("after the first stretch");
    const Stretch b = DrawRows(first, rows);
    RefreshGraphs();
    const double afterAll = ResidentMegabytes();
    PrintHoldings("at the end");

    std::printf("  resident memory: %.1f MB before, %.1f MB after %ld rows, %.1f MB after %ld "
                "rows: %+.1f MB between, %+.1f MB from the start\n",
                start, afterFirst, first, afterAll, rows, afterAll - afterFirst, afterAll - start);
    std::printf("  rows 0-%ld: %.2f us/row (CPU %.2f us/row); rows %ld-%ld: %.2f us/row (CPU "
                "%.2f us/row)\n",
                first, a.wall * 1e6 / first, a.cpu * 1e6 / first, first, rows,
                rows > first ? b.wall * 1e6 / (rows - first) : 0.0,
                rows > first ? b.cpu * 1e6 / (rows - first) : 0.0);
    std::printf("  goal: memory after 1000000 rows within 20 MB of memory after 100000, and under "
                "20 MB from the start\n");
    return 0;
}
