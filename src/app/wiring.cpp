/*
 * Wires the program together in one call. WireProgram registers the control roles, then each
 * folder's callbacks in a fixed sequence. Last, SetUpwardCalls fills the hook tables of the link,
 * params and live folders with functions from higher folders. Those hooks are plain assignments,
 * so they are in place only after WireProgram has run.
 */
#include "app/wiring.h"

#include "app/shell_callbacks.h"
#include "calibration/calibration_page.h"
#include "calibration/hardware_info_file.h"
#include "link/connection_page.h"
#include "link/link_hooks.h"
#include "live/go_loop.h"
#include "live/live_displays.h"
#include "live/live_hooks.h"
#include "panels/roles.h"
#include "params/params_hooks.h"
#include "params/transfer.h"
#include "recorder/recorder.h"
#include "scope/scope.h"
#include "settings/panel_settings.h"
#include "teach/parameter_layout.h"
#include "teach/teach_assist.h"
#include "teach/teach_callbacks.h"
#include "teach/teach_regions.h"

namespace {

// Steps of a sequence that belong to a folder above the one that runs the sequence.
void SetUpwardCalls() {
    // The link folder reaches GetParameters, SavePanelSettings and WriteHardwareInfoFile only
    // through these LinkCalls entries.
    LinkCalls().GetParameters = GetParameters;
    LinkCalls().SavePanelSettings = SavePanelSettings;
    LinkCalls().WriteHardwareInfoFile = WriteHardwareInfoFile;
    // DrawTeachRegions goes into both the params and the live hooks, so both folders redraw
    // through the same function.
    ParamsCalls().ApplyParameterLayout = ApplyParameterLayout;
    ParamsCalls().DrawTeachRegions = DrawTeachRegions;
    ParamsCalls().PlotLiveGraphs = PlotLiveGraphs;
    LiveCalls().DrawTeachRegions = DrawTeachRegions;
}

} // namespace

void WireProgram() {
    RegisterControlRoles();
    RegisterShellCallbacks();
    RegisterLinkCallbacks();
    RegisterTransferCallbacks();
    RegisterGoCallbacks();
    RegisterLiveDisplayCallbacks();
    RegisterScopeCallbacks();
    RegisterTeachCallbacks();
    RegisterRowColourCallbacks();
    RegisterTeachAssistCallbacks();
    RegisterRecorderCallbacks();
    RegisterCalibrationCallbacks();
    // The upward hooks are set after every registration.
    SetUpwardCalls();
}
