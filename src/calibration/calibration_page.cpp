#include "calibration/calibration_page.h"

#include "calibration/calibration_orders.h"
#include "calibration/calibration_run.h"
#include "calibration/calibration_texts.h"
#include "link/link_state.h"
#include "live/go_loop.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "platform/ui_types.h"

namespace {

// One sensor operation inside the busy state.
void RunBusy(int (*operation)()) {
    SetButtonsDimmed(0, 1);
    operation();
    SetButtonsDimmed(0, 0);
}

// A button whose commit runs one sensor operation inside the busy state.
template <int (*Operation)()> int RunOnCommit(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        RunBusy(Operation);
    }
    return 0;
}

// Whatever the calculation's outcome, the factor fields go to the sensor and GO follows:
// a refused calculation left the fields as they were, so those are sent again. Success is
// reported only once the sensor has taken the new factors; otherwise the link's report
// stands alone.
int CBF_ButtonCalcCF(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT || ConfirmPopup(kTitleSendPower, kTextSendPower) != 1) {
        return 0;
    }
    SetButtonsDimmed(0, 1);
    const bool calculated = CalculateCalibrationFactors();
    // The close box ended the run: the program ends without sending what it has. Over a
    // TCP connection the server closed (shown when it happened) nothing can be sent or
    // measured: SEND CF and GO would only add the same message twice.
    const ConnectionState& connection = Connection();
    const bool connectionGone =
        connection.interfaceType == INTERFACE_TCP && connection.tcpOpen == 0;
    if (GoFlags().quitRequested == 0 && !connectionGone) {
        if (SendCalibrationFactors() == 1 && calculated) {
            MessagePopup(kTitleCalibrationPassed, kTextCalibrationPassed);
        }
        RunGoLoop();
    }
    SetButtonsDimmed(0, 0);
    return 0;
}

int CBF_ButtonStartSelfCalibration(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT && ConfirmPopup(kTitleSendPower, kTextSendPower) == 1) {
        RunBusy(SelfCalibrate);
    }
    return 0;
}

int CBF_ButtonCalcOffset(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT && ConfirmPopup(kTitleCalculateOffset, kTextCoverReceiver) == 1) {
        RunBusy(DetectOffsets);
    }
    return 0;
}

// Fields and displays whose events do nothing beyond the help text of a right click,
// which the layer shows itself.
int HelpOnly(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

void RegisterCalibrationCallbacks() {
    RegisterCallback("CBF_ButtonSendCF", RunOnCommit<SendCalibrationFactors>);
    RegisterCallback("CBF_ButtonGetCF", RunOnCommit<GetCalibrationData>);
    RegisterCallback("CBF_ButtonCalcCF", CBF_ButtonCalcCF);
    RegisterCallback("CBF_ButtonStartSelfCalibration", CBF_ButtonStartSelfCalibration);
    RegisterCallback("CBF_ButtonSendOffset", RunOnCommit<SendOffsets>);
    RegisterCallback("CBF_ButtonGetOffset", RunOnCommit<GetCalibrationData>);
    RegisterCallback("CBF_ButtonCalcOffset", CBF_ButtonCalcOffset);
    for (const char* name :
         {"CBF_EditCFR", "CBF_EditCFG", "CBF_EditCFB", "CBF_EditSetValue", "CBF_EditMaxDelta",
          "CBF_DispBarsRAW", "CBF_DispRawDelta", "CBF_DispBars", "CBF_EditRedOffset",
          "CBF_EditGreenOffset", "CBF_EditBlueOffset", "CBF_DispRedOffset", "CBF_DispGreenOffset",
          "CBF_DispBlueOffset"}) {
        RegisterCallback(name, HelpOnly);
    }
}
