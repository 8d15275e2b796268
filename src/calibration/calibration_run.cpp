#include "calibration/calibration_run.h"

#include "calibration/calibration_factors.h"
#include "calibration/calibration_fields.h"
#include "calibration/calibration_state.h"
#include "calibration/calibration_texts.h"
#include "link/link.h"
#include "link/link_state.h"
#include "live/go_loop.h"
#include "live/live_displays.h"
#include "live/measure_once.h"
#include "live/measurement_record.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/popups.h"
#include "platform/serial.h"

namespace {

constexpr int kRunningColour = 0xFF0000;
constexpr int kIdleColour = 0xE0E0E0;
constexpr int kPollsPerBlink = 5;

// Every fifth poll the button changes colour, red first, so it blinks while the run lasts
// and ends grey.
void BlinkButton(int poll) {
    if (poll % kPollsPerBlink != 0) {
        return;
    }
    const int colour = (poll / kPollsPerBlink) % 2 == 0 ? kRunningColour : kIdleColour;
    SetCtrlAttribute(Panels().pages[PAGE_CALIBRATION], CAL_BUTTON_CALC_CF, ATTR_CMD_BUTTON_COLOR,
                     colour);
}

// One measurement into the record and the calibration page's displays, its raw values
// into the sums. A poll that brought no whole record adds nothing.
void PollIntoSums(RawSums& sums) {
    int words = 0;
    // A short record would leave raw words of an earlier one behind: they are no sample.
    if (MeasureOnce(&words) != MEASURE_RECORD || words < kRecordWordCount) {
        return;
    }
    const MeasurementState& m = Measurement();
    ShowCalibrationLive();
    ShowCalibratedValues();
    AddRawSample(sums, m.record[RW_RAW_RED], m.record[RW_RAW_GREEN], m.record[RW_RAW_BLUE]);
}

bool ConnectionLost() {
    const ConnectionState& connection = Connection();
    return connection.interfaceType == INTERFACE_TCP && connection.tcpOpen == 0;
}

} // namespace

bool CalculateCalibrationFactors() {
    GoFlags().goRunning = 0;
    const ConnectionState& connection = Connection();
    if (connection.interfaceType == INTERFACE_RS232) {
        FlushInQ(connection.comPort);
        FlushOutQ(connection.comPort);
    }
    if (ConfirmPopup(kTitleConfirmCalculation, kTextConfirmCalculation) != 1) {
        MessagePopup(kTitleInfo, kTextInsertRightValues);
        return false;
    }
    RawSums sums;
    for (int poll = 0; poll < kCalibrationPolls; ++poll) {
        BlinkButton(poll);
        PollIntoSums(sums);
        // A failed poll counts as one that measured nothing, but once the TCP connection
        // is gone no poll can succeed: the rest would only wait out their time-outs (minutes
        // with the page dimmed) and end in a factor message about a target never measured.
        // The link has reported the loss. The close box ends the run without a result.
        if (ConnectionLost() || GoFlags().quitRequested != 0) {
            SetCtrlAttribute(Panels().pages[PAGE_CALIBRATION], CAL_BUTTON_CALC_CF,
                             ATTR_CMD_BUTTON_COLOR, kIdleColour);
            return false;
        }
    }
    const CalculationLimits limits = ReadCalculationLimits();
    const FactorResult result =
        ComputeCalibrationFactors(AveragesOf(sums), limits.setValue, limits.maxDelta);
    switch (result.check) {
    case FactorCheck::SpreadTooHigh:
        MessagePopup(kTitleAttention, kTextSpreadTooHigh);
        return false;
    case FactorCheck::FactorOutOfRange:
        MessagePopup(kTitleAttention, kTextFactorOutOfRange);
        return false;
    case FactorCheck::Passed:
        break;
    }
    CalibrationData().factors = result.factors;
    ShowFactorFields(result.factors);
    return true;
}
