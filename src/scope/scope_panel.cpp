// The scope panel: its traces, the deltas between its cursors, and showing it.

#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "scope/scope.h"
#include "scope/scope_arithmetic.h"
#include "scope/scope_settings.h"
#include "scope/scope_state.h"

namespace {

// One colour per analog trace, indexed like Scope().traces.
constexpr int kTraceColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
constexpr int kDigitalColour = 0x808080;

} // namespace

void ShowScopePage() {
    // GO is ended before the panel is shown.
    EndGoDroppingRequests();
    ShowSubPanel(Panels().scope);
}

void PlotScopeTraces(int signal) {
    const int scope = Panels().scope;
    // All old plots go first. A signal above 3 matches no trace and leaves the graph empty.
    DeleteGraphPlot(scope, SCOPEP_GRAPH_SCOPE, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    for (int trace = 0; trace < 3; ++trace) {
        if (signal == 0 || signal == trace + 1) {
            PlotY(scope, SCOPEP_GRAPH_SCOPE, Scope().traces[trace], kScopeSamples, VAL_THIN_LINE,
                  kTraceColours[trace]);
        }
    }
}

void PlotDigitalLines() {
    ScopeState& s = Scope();
    const int scope = Panels().scope;
    // The lines are recomputed from trace 3 on every call, then replace both digital plots.
    DigitalLines(s.traces[3], s.digitalBit0, s.digitalBit1);
    DeleteGraphPlot(scope, SCOPEP_GRAPH_DIGITAL, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    PlotY(scope, SCOPEP_GRAPH_DIGITAL, s.digitalBit0, kScopeSamples, VAL_THIN_LINE, kDigitalColour);
    PlotY(scope, SCOPEP_GRAPH_DIGITAL, s.digitalBit1, kScopeSamples, VAL_THIN_LINE, kDigitalColour);
}

void UpdateScopeDeltas() {
    uint16_t scanRate = 0;
    // The scan rate is read at the moment of use. The cycle time comes from the last GetCycleTime,
    // so before any measurement it is 0 and so is delta X.
    GetCtrlVal(ScopeSettingsPage(), VEDIR_NUM_SCAN_RATE, scanRate);
    const int scope = Panels().scope;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    GetGraphCursor(scope, SCOPEP_GRAPH_SCOPE, 1, x1, y1);
    GetGraphCursor(scope, SCOPEP_GRAPH_SCOPE, 2, x2, y2);
    // Both graphs mark the same instants.
    SetGraphCursor(scope, SCOPEP_GRAPH_DIGITAL, 1, x1, 0.0);
    SetGraphCursor(scope, SCOPEP_GRAPH_DIGITAL, 2, x2, 0.0);
    const ScopeDeltas d = ComputeScopeDeltas(x1, y1, x2, y2, Scope().cycleTime, scanRate);
    // The precision is set before the value, so delta X appears with the places its size calls
    // for.
    SetCtrlAttribute(scope, SCOPEP_NUM_DELTA_X, ATTR_PRECISION, d.placesX);
    SetCtrlVal(scope, SCOPEP_NUM_DELTA_X, d.deltaX);
    SetCtrlVal(scope, SCOPEP_NUM_DELTA_Y, d.deltaY);
}
