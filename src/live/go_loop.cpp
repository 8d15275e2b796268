// The GO loop: ORD_MEASURE without pause, each record shown as it comes, SEND and GET
// requested meanwhile served between two measurements, until GO running goes off.

#include "live/go_loop.h"

#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/go_callbacks.h"
#include "live/live_displays.h"
#include "live/live_hooks.h"
#include "live/measure_once.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "params/block_panels.h"
#include "params/transfer.h"
#include "platform/controls.h"
#include "platform/ui_types.h"

namespace {

// One ORD_MEASURE exchange. A measurement reply becomes the record and is shown, even when
// GO was stopped while the exchange waited. False when the exchange failed (the link has
// shown the failure).
bool MeasureAndShow() {
    const int measured = MeasureOnce();
    if (measured == MEASURE_FAILED) {
        return false;
    }
    // A status reply stands in for the measurement and carries no record: showing the
    // previous record again would add a frame that was never measured to the histories.
    // Status 1 and 2 have been shown by the link, which stopped GO.
    if (measured == MEASURE_STATUS) {
        return true;
    }
    ShowCalibrationLive();
    UpdateLiveDisplays();
    PlotLiveGraphs();
    return true;
}

// A SEND or GET pressed during the last measurement, or while the loop finished its last
// exchange, is carried out now, once, while the link still works: the operator asked for it,
// and carried over to some later GO start a GET would overwrite the panels long after. Only
// when STOP ended the loop: after the close box or a page change the requests are dropped,
// and after a link failure (shown already) too; the operator reconnects first. SEND and GET
// are dimmed meanwhile, so that a press cannot ask for more than what is served here.
void ServeRequestsLeftAtStop(uint32_t failuresBefore) {
    GoLoopFlags& go = GoFlags();
    const auto linkHolds = [failuresBefore] {
        return Connection().failuresShown == failuresBefore;
    };
    if (go.stopPressed != 0 && linkHolds() && (go.sendRequest != 0 || go.getRequest != 0)) {
        SetButtonsDimmed(0, 1);
        if (go.sendRequest != 0) {
            SendParameters();
        }
        if (go.getRequest != 0 && go.stopPressed != 0 && linkHolds()) {
            GetParameters();
        }
    }
    go.sendRequest = 0;
    go.getRequest = 0;
}

} // namespace

void RunGoLoop() {
    GoLoopFlags& go = GoFlags();
    const uint32_t failuresBefore = Connection().failuresShown;
    // Once the close box was pressed GO does not start again: the program is ending.
    go.goRunning = go.quitRequested != 0 ? 0 : 1;
    go.loopActive = 1;
    go.stopPressed = 0;
    while (go.goRunning != 0) {
        if (go.sendRequest != 0) {
            SendParameters();
            if (go.goRunning == 0) {
                break;
            }
        }
        if (go.getRequest != 0) {
            GetParameters();
            if (go.goRunning == 0) {
                break;
            }
        }
        if (!MeasureAndShow()) {
            // Every failure has been shown, which clears GO running; never go on polling a
            // link that has just failed.
            go.goRunning = 0;
        }
    }
    ServeRequestsLeftAtStop(failuresBefore);
    go.loopActive = 0;
}

void ShowCalibrationLive() {
    MeasurementState& m = Measurement();
    const uint16_t red = m.record[RW_RAW_RED];
    const uint16_t green = m.record[RW_RAW_GREEN];
    const uint16_t blue = m.record[RW_RAW_BLUE];
    m.rawSpread = RawSpread(red, green, blue);

    const int page = Panels().pages[PAGE_CALIBRATION];
    SetCtrlVal(page, CAL_NUM_RAW_RED, static_cast<int>(red));
    SetCtrlVal(page, CAL_NUM_RAW_GREEN, static_cast<int>(green));
    SetCtrlVal(page, CAL_NUM_RAW_BLUE, static_cast<int>(blue));
    SetCtrlVal(page, CAL_BAR_RAW_RED, static_cast<int>(red));
    SetCtrlVal(page, CAL_BAR_RAW_GREEN, static_cast<int>(green));
    SetCtrlVal(page, CAL_BAR_RAW_BLUE, static_cast<int>(blue));
    SetCtrlVal(page, CAL_NUM_RAW_DELTA, static_cast<int>(m.rawSpread));
}

int CBF_ButtonGo(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    SetButtonsDimmed(1, 1);
    PanelsToBlock();
    ShowSubPanel(Panels().data);
    if (LiveCalls().DrawTeachRegions != nullptr) {
        LiveCalls().DrawTeachRegions();
    }
    RunGoLoop();
    SetButtonsDimmed(0, 0);
    return 0;
}

int CBF_ButtonStop(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        GoFlags().goRunning = 0;
        GoFlags().stopPressed = 1;
    }
    return 0;
}
