#include "app/shell_callbacks.h"

#include "app/pending_callbacks.h"
#include "app/service_lock.h"
#include "link/link.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "recorder/recorder.h"
#include "scope/scope.h"
#include "scope/scope_state.h"
#include "settings/panel_settings.h"

namespace {

void RestoreDefaultSize(int panel) {
    SetPanelSize(panel, kMainPanelHeight, kMainPanelWidth);
    int screenWidth = 0;
    int screenHeight = 0;
    if (GetPanelAttribute(panel, ATTR_PANEL_SCREEN_WIDTH, screenWidth) == 0 &&
        GetPanelAttribute(panel, ATTR_PANEL_SCREEN_HEIGHT, screenHeight) == 0) {
        SetPanelPos(panel, (screenHeight - kMainPanelHeight) / 2,
                    (screenWidth - kMainPanelWidth) / 2);
    }
}

// After a resize the live strip charts show their traces again.
void ShowLiveTraces() {
    const PanelHandles& p = Panels();
    for (int trace = 1; trace <= 3; ++trace) {
        SetTraceAttribute(p.dataPages[0], DATA_RGB_CHART, trace, ATTR_TRACE_VISIBLE, 1);
        SetTraceAttribute(p.dataPages[3], DATA_3D_CHART_RGB, trace, ATTR_TRACE_VISIBLE, 1);
    }
    for (int chart : {DATA_XYI_CHART_X, DATA_XYI_CHART_Y, DATA_XYI_CHART_INT}) {
        SetTraceAttribute(p.dataPages[1], chart, 1, ATTR_TRACE_VISIBLE, 1);
    }
}

int CBF_QuietPanel(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

int CBF_MAINP(int panel, int, int event, void*, int, int) {
    switch (event) {
    case EVENT_CLOSE:
        // Whatever the program waits in ends as its own stop would end it: GO, the
        // recordings and the teach recording when GO running goes off (nothing asked
        // meanwhile runs after quitting was asked), a scan as BREAK SCAN ends it (the sensor
        // is told), the calibration run at its next poll. Then the event loop ends.
        GoFlags().quitRequested = 1;
        EndGoDroppingRequests();
        if (Scope().scanning != 0) {
            BreakScan();
        }
        // A failed write has been reported; the program ends all the same.
        SavePanelSettings();
        QuitUserInterface(0);
        break;
    case EVENT_RIGHT_DOUBLE_CLICK:
        RestoreDefaultSize(panel);
        break;
    case EVENT_PANEL_SIZE:
        ShowLiveTraces();
        break;
    default:
        break;
    }
    return 0;
}

int CBF_TabMain1(int, int, int event, void*, int, int newPage) {
    if (event != EVENT_ACTIVE_TAB_CHANGE) {
        return 0;
    }
    switch (newPage) {
    case PAGE_RECORDER:
        ShowRecorderPage();
        break;
    case PAGE_CONNECTION:
        // The operator must connect again before these are usable.
        EndGoDroppingRequests();
        SetIdentifiedButtonsDimmed(1);
        break;
    case PAGE_SCOPE_SETTINGS:
        ShowScopePage();
        break;
    default:
        break;
    }
    return 0;
}

int CBF_COLBIGP(int panel, int, int event, void*, int, int) {
    if (event == EVENT_RIGHT_CLICK || event == EVENT_CLOSE) {
        HidePanel(panel);
    }
    return 0;
}

int CBF_GRPBIGP(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2) {
    return CBF_COLBIGP(panel, control, event, callbackData, eventData1, eventData2);
}

int CBF_PASSWORDP(int, int, int event, void*, int, int) {
    if (event == EVENT_CLOSE) {
        RemovePopup(0); // the service page stays hidden
    }
    return 0;
}

void RegisterShellCallbacks() {
    // Callbacks of the parts of the program still to come first, so that every name in
    // the resource file is bound; the real ones below and later replace them.
    RegisterPendingCallbacks();
    RegisterCallback("CBF_MAINP", CBF_MAINP);
    RegisterCallback("CBF_TabMain1", CBF_TabMain1);
    RegisterCallback("CBF_COLBIGP", CBF_COLBIGP);
    RegisterCallback("CBF_GRPBIGP", CBF_GRPBIGP);
    RegisterCallback("CBF_PASSWORDP", CBF_PASSWORDP);
    RegisterCallback("CBF_DecoCalibrate1", CBF_DecoCalibrate1);
    RegisterCallback("CBF_StringEnterPW", CBF_StringEnterPW);
    RegisterCallback("CBF_ButtonCloseOffsetCompensation", CBF_ButtonCloseOffsetCompensation);
    // Panels and controls whose events do nothing beyond the help of a right click.
    for (const char* name :
         {"CBF_DATAP",      "CBF_GRAPHP",        "CBF_TEACHP1",         "CBF_TEACHP2",
          "CBF_SCOPEP",     "CBF_TabDataP1",     "CBF_DispX",           "CBF_DispY",
          "CBF_DispINT",    "CBF_DispRGB",       "CBF_DispMinMaxRGB",   "CBF_DispDeltaC",
          "CBF_LedTrig",    "CBF_DispRED",       "CBF_DispGREEN",       "CBF_DispBLUE",
          "CBF_Graph2D",    "CBF_Graph3D",       "CBF_PanelGraphGraph", "CBF_DispDeltaX",
          "CBF_DispDeltaY", "CBF_DispComPort",   "CBF_DispServer",      "CBF_DispGraphValues",
          "CBF_DispID",     "CBF_DispCycleTime", "CBF_DispScanning",    "CBF_GraphDigital",
          "CBF_LedOut"}) {
        RegisterCallback(name, CBF_QuietPanel);
    }
}
