// The graph panel: one line graph per signal of a recording, one visible at a time, each
// growing by one segment per recorded row until the next fresh start.

#include "live/live_display_state.h"
#include "live/live_displays.h"
#include "live/measurement_record.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/graphs.h"

namespace {

// In RecordSignal order.
constexpr int kSignalGraphs[kRecordSignalCount] = {
    GRAPHP_GRAPH_RED, GRAPHP_GRAPH_GREEN, GRAPHP_GRAPH_BLUE, GRAPHP_GRAPH_X,
    GRAPHP_GRAPH_Y,   GRAPHP_GRAPH_INT,   GRAPHP_GRAPH_TEMP};
// These are the numbers beside the graphs, indexed by RecordSignal like kSignalGraphs;
// PlotRecordGraphs writes each row's values into them.
constexpr int kSignalNumbers[kRecordSignalCount] = {
    GRAPHP_NUM_RED, GRAPHP_NUM_GREEN, GRAPHP_NUM_BLUE, GRAPHP_NUM_X,
    GRAPHP_NUM_Y,   GRAPHP_NUM_INT,   GRAPHP_NUM_TEMP};
constexpr int kSignalColours[kRecordSignalCount] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000,
                                                    0x00FF00, 0x008080, 0x008080};

} // namespace

void SelectRecordGraph() {
    const int panel = Panels().graph;
    int signal = SIGNAL_RED;
    // A failed read or an out-of-range value falls back to RED, so the index below stays inside
    // kSignalGraphs.
    if (GetCtrlVal(panel, GRAPHP_RING_SIGNAL, signal) != 0 || signal < 0 ||
        signal >= kRecordSignalCount) {
        signal = SIGNAL_RED;
    }
    // All seven graphs are hidden first, so exactly one is visible afterwards.
    for (int graph : kSignalGraphs) {
        SetCtrlAttribute(panel, graph, ATTR_VISIBLE, 0);
    }
    SetCtrlAttribute(panel, kSignalGraphs[signal], ATTR_VISIBLE, 1);
}

void ResetRecordGraphs() {
    const int panel = Panels().graph;
    // The plots are deleted and the counter returns to 0, so the next recorded row draws at x = 0
    // on an empty graph.
    for (int graph : kSignalGraphs) {
        DeleteGraphPlot(panel, graph, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    }
    uint16_t values[kRecordSignalCount];
    RecordSignalValues(Measurement().record, values);
    ResetSegments(LiveDisplays().segments, values);
}

void PlotRecordGraphs() {
    const int panel = Panels().graph;
    uint16_t values[kRecordSignalCount];
    RecordSignalValues(Measurement().record, values);
    for (int s = 0; s < kRecordSignalCount; ++s) {
        SetCtrlVal(panel, kSignalNumbers[s], static_cast<int>(values[s]));
    }
    RecordSegments& segments = LiveDisplays().segments;
    // Advancing before plotting means each call draws only the two-point segment from the previous
    // row to this one, one PlotXY per signal.
    AdvanceSegments(segments, values);
    // Example: counter 5 after row 4 gives x {4, 5}; right after a reset or a wrap, x is {0, 0}, a
    // zero-length segment.
    const uint16_t x[2] = {segments.x.previous, segments.x.current};
    for (int s = 0; s < kRecordSignalCount; ++s) {
        const uint16_t y[2] = {segments.y[s].previous, segments.y[s].current};
        PlotXY(panel, kSignalGraphs[s], x, y, 2, VAL_CONNECTED_POINTS, kSignalColours[s]);
    }
}
