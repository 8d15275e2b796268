// Strip charts, cursors and axes of graphs.h.

#include <cmath>

#include "platform/graph_widget.h"
#include "platform/graphs.h"
#include "platform/ui_types.h"

using platform_detail::FindGraph;
using platform_detail::TalvexGraph;

namespace {

// A null result always comes with a set error. It is FindGraph's own error when no graph is found,
// or UIE_BAD_VALUE_TYPE when the graph is not a strip chart, so callers return `error` whenever
// this is null.
TalvexGraph* StripGraph(int panel, int control, int& error) {
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph != nullptr && !graph->IsStripChart()) {
        error = UIE_BAD_VALUE_TYPE;
        return nullptr;
    }
    return graph;
}

} // namespace

int PlotStripChart(int panel, int control, const double* values, int count) {
    int error = UIE_OK;
    TalvexGraph* graph = StripGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    const int result = graph->Strip().Plot(values, count);
    // The traces are marked for repaint only when the plot succeeded and added points. A count of
    // zero or a failed plot leaves the chart unmarked.
    if (result == UIE_OK && count > 0) {
        graph->MarkTracesDirty();
    }
    return result;
}

int ClearStripChart(int panel, int control) {
    int error = UIE_OK;
    TalvexGraph* graph = StripGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    graph->Strip().Clear();
    graph->MarkTracesDirty();
    return UIE_OK;
}

int GetStripChartTrace(int panel, int control, int trace, double* values, int maxCount) {
    int error = UIE_OK;
    TalvexGraph* graph = StripGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // Callers number traces from 1, and Strip() numbers them from 0, so trace 1 is index 0. The
    // trace number is checked before the buffer arguments.
    if (trace < 1 || trace > graph->Strip().Traces()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    // A null buffer is accepted only with maxCount 0. The number returned is whatever CopyTrace
    // gives.
    if (maxCount < 0 || (maxCount > 0 && values == nullptr)) {
        return UIE_BAD_VALUE_TYPE;
    }
    return graph->Strip().CopyTrace(trace - 1, values, maxCount);
}

int SetTraceAttribute(int panel, int control, int trace, int attribute, int value) {
    int error = UIE_OK;
    TalvexGraph* graph = StripGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (trace < 1 || trace > graph->Strip().Traces()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    const int result = graph->Strip().SetTraceAttribute(trace - 1, attribute, value);
    if (result == UIE_OK) {
        // An attribute change marks the whole graph dirty, and only when Strip() accepted it.
        graph->MarkDirty();
    }
    return result;
}

int GetTraceAttribute(int panel, int control, int trace, int attribute, int& value) {
    int error = UIE_OK;
    TalvexGraph* graph = StripGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (trace < 1 || trace > graph->Strip().Traces()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    return graph->Strip().GetTraceAttribute(trace - 1, attribute, value);
}

int SetGraphCursor(int panel, int control, int cursor, double x, double y) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // Cursors work on any graph, not only strip charts. The number runs from 1 to CursorCount()
    // and is passed on unchanged.
    if (cursor < 1 || cursor > graph->CursorCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    // NaN or infinite coordinates are refused after the index check, so a bad cursor number is
    // reported before a bad coordinate.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return UIE_BAD_VALUE_TYPE;
    }
    // A move by the program raises no event.
    graph->SetCursorPosition(cursor, x, y);
    return UIE_OK;
}

int GetGraphCursor(int panel, int control, int cursor, double& x, double& y) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (cursor < 1 || cursor > graph->CursorCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    graph->CursorPosition(cursor, x, y);
    return UIE_OK;
}

int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // Axis, mode and range are checked by SetScaling itself, and its result is returned as is.
    return graph->SetScaling(axis, mode, min, max);
}

int GetAxisScalingMode(int panel, int control, int axis, int& mode, double& min, double& max) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // Only the x axis and the left y axis can be read. Any other axis gives UIE_BAD_VALUE_TYPE and
    // leaves mode, min and max unwritten.
    if (axis != VAL_XAXIS && axis != VAL_LEFT_YAXIS) {
        return UIE_BAD_VALUE_TYPE;
    }
    graph->Scaling(axis, mode, min, max);
    return UIE_OK;
}
