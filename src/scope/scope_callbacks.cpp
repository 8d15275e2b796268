// The callbacks of the scope settings page and of the scope panel.

#include "panels/busy_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "scope/scope.h"
#include "scope/scope_frames.h"

namespace {

int CBF_ButtonGetCycleTime(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // The buttons stay dimmed for the exchange. The deltas are refreshed afterwards because
        // delta X is scaled by the cycle time just stored.
        SetButtonsDimmed(0, 1);
        GetCycleTime();
        UpdateScopeDeltas();
        SetButtonsDimmed(0, 0);
    }
    return 0;
}

int CBF_ButtonScan(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // No dimming here: the scan's wait ends through BreakScan, bound below, or a port error.
        ScopeScan();
    }
    return 0;
}

int CBF_ButtonBreakScan(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        BreakScan();
    }
    return 0;
}

int CBF_EditTriggerMode(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        uint16_t mode = 0;
        GetCtrlVal(panel, control, mode);
        // Single shot (0) dims both fields, rising and falling edge (1, 2) dim neither, and any
        // other mode dims only the trigger level.
        const TriggerFieldsDimmed dimmed = TriggerFieldsDimmedFor(mode);
        SetCtrlAttribute(panel, VEDIR_NUM_TRIGGER_LEVEL, ATTR_DIMMED, dimmed.triggerLevel);
        SetCtrlAttribute(panel, VEDIR_NUM_PRE_TRIG, ATTR_DIMMED, dimmed.preTrigger);
    }
    return 0;
}

int CBF_EditScanRate(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // The scan rate is a factor of delta X, so a change refreshes the deltas.
        UpdateScopeDeltas();
    }
    return 0;
}

int CBF_EditScopeSignal(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        int signal = 0;
        GetCtrlVal(panel, control, signal);
        // Signal 0 replots all three analog traces, 1 to 3 just one of them.
        PlotScopeTraces(signal);
    }
    return 0;
}

int CBF_GraphScope(int, int, int event, void*, int, int) {
    // Both cursor moves (value changed) and zooming change what the deltas measure; other graph
    // events are ignored.
    if (event == EVENT_VAL_CHANGED || event == EVENT_ZOOM) {
        UpdateScopeDeltas();
    }
    return 0;
}

int CBF_ButtonZoom11(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // Zoom 1:1 restores the fixed axes of PrepareScopeAxes and refreshes the deltas.
        PrepareScopeAxes();
    }
    return 0;
}

int CBF_ButtonCloseSP(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // Closing the scope panel puts the data sub-panel in its place.
        ShowSubPanel(Panels().data);
    }
    return 0;
}

int CBF_EditScopeComment(int panel, int control, int event, void*, int, int) {
    if (event == EVENT_RIGHT_DOUBLE_CLICK) {
        // A right double click empties the comment; other events leave it alone.
        ResetTextBox(panel, control, "");
    }
    return 0;
}

int CBF_ButtonPrintScopeGraph(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        PrintScopeReport();
    }
    return 0;
}

// Controls whose events do nothing beyond the help of a right click.
int CBF_ScopeQuiet(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

void RegisterScopeCallbacks() {
    RegisterCallback("CBF_ButtonGetCycleTime", CBF_ButtonGetCycleTime);
    RegisterCallback("CBF_ButtonScan", CBF_ButtonScan);
    RegisterCallback("CBF_ButtonBreakScan", CBF_ButtonBreakScan);
    RegisterCallback("CBF_EditTriggerMode", CBF_EditTriggerMode);
    RegisterCallback("CBF_EditScanRate", CBF_EditScanRate);
    RegisterCallback("CBF_EditScopeSignal", CBF_EditScopeSignal);
    RegisterCallback("CBF_GraphScope", CBF_GraphScope);
    RegisterCallback("CBF_ButtonZoom11", CBF_ButtonZoom11);
    RegisterCallback("CBF_ButtonCloseSP", CBF_ButtonCloseSP);
    RegisterCallback("CBF_EditScopeComment", CBF_EditScopeComment);
    RegisterCallback("CBF_ButtonPrintScopeGraph", CBF_ButtonPrintScopeGraph);
    // These controls are bound only so that their events, right-click help included, have a
    // handler.
    for (const char* name : {"CBF_EditScopeRecSignal", "CBF_EditPreTrigVal", "CBF_EditTriggerLevel",
                             "CBF_DispScanFreq"}) {
        RegisterCallback(name, CBF_ScopeQuiet);
    }
}
