// The GO loop: ORD_MEASURE without pause, each record shown while the next one travels,
// SEND and GET requested meanwhile served between two measurements, until GO running goes
// off.

#include "live/go_loop.h"

#include "link/exchange_halves.h"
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
#include "platform/panels.h"
#include "platform/ui_types.h"

namespace {

void AtCyclePoint(GoCyclePoint point) {
    if (LiveCalls().GoCycle != nullptr) {
        LiveCalls().GoCycle(point);
    }
}

// The record just taken, on every display. Runs while the next reply travels; it processes
// no events, so nothing the operator does lands in the middle of it.
void ShowRecord() {
    ShowCalibrationLive();
    UpdateLiveDisplays();
    AtCyclePoint(GO_SHOWING_RECORD);
    PlotLiveGraphs();
}

void DrawDisplayFrame() {
    DrawDueDisplayFrame();
}

// SEND and GET requested meanwhile, served between two polls. False when one of them ended
// GO (a link failure).
bool ServeRequests() {
    GoLoopFlags& go = GoFlags();
    if (go.sendRequest != 0) {
        SendParameters();
        if (go.goRunning == 0) {
            return false;
        }
    }
    if (go.getRequest != 0) {
        GetParameters();
        if (go.goRunning == 0) {
            return false;
        }
    }
    return true;
}

// The next poll goes out the moment a reply has been accepted, unless GO has ended or a
// SEND or GET waits to be served first.
bool NextPollAtOnce() {
    const GoLoopFlags& go = GoFlags();
    return go.goRunning != 0 && go.sendRequest == 0 && go.getRequest == 0;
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
    // Records come hundreds of times a second: the displays show them at the live pace.
    const int paceBefore = SetLiveDisplayPace(1);
    // Each pass takes one reply. As soon as it is accepted the next ORD_MEASURE goes out,
    // and the record just taken is shown while that reply travels: the line never waits for
    // the displays, and still only one exchange is in flight. STOP, a page change or the
    // close box seen during a wait lets the exchange in flight end and its record be shown,
    // and nothing more is sent; a SEND or GET requested meanwhile is served after that
    // exchange, before the next order.
    bool inFlight = false;
    for (;;) {
        if (!inFlight) {
            if (go.goRunning == 0 || !ServeRequests()) {
                break;
            }
            if (StartMeasurement() != 1) {
                go.goRunning = 0;
                break;
            }
        }
        const int measured = FinishMeasurement();
        if (measured == MEASURE_FAILED) {
            // Every failure has been shown, which clears GO running; never go on polling a
            // link that has just failed.
            go.goRunning = 0;
            break;
        }
        AtCyclePoint(GO_REPLY_TAKEN);
        const bool sendNext = NextPollAtOnce();
        inFlight = sendNext && StartMeasurement() == 1;
        // A status reply stands in for the measurement and carries no record: showing the
        // previous record again would add a frame that was never measured to the histories.
        // Status 1 and 2 have been shown by the link, which stopped GO.
        if (measured == MEASURE_RECORD) {
            ShowRecord();
        }
        if (inFlight) {
            // The display frame, when one is due, is drawn while the reply is still some
            // milliseconds away, rather than when it completes: over a serial line once
            // the reply has begun to come (the sensor sends at the line's pace then), over
            // TCP here (the reply comes whole). A frame not drawn waits for the next pass.
            if (UsesSerial()) {
                DoWhileReplyTravels(DrawDisplayFrame);
            } else {
                DrawDueDisplayFrame();
            }
        }
        if (sendNext && !inFlight) {
            // The next order could not be sent (shown); the record before it has been shown.
            go.goRunning = 0;
            break;
        }
    }
    SetLiveDisplayPace(paceBefore);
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
