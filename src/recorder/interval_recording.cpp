// Interval recording, counted (a number of values) or continuous (until stopped): one
// ORD_MEASURE exchange per interval, each record shown and appended to the record file.

#include <algorithm>

#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/live_displays.h"
#include "live/measure_once.h"
#include "live/measurement_record.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/event_wait.h"
#include "platform/timefiles.h"
#include "platform/ui_types.h"
#include "recorder/record_text.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace {

int Page() {
    return Panels().pages[PAGE_RECORDER];
}

// One measurement: the record shown everywhere and appended. A status reply carries no
// record, so it makes no row (a row repeating the previous record would claim a frame that
// was never measured); it is counted for the end message. A failed exchange has been shown,
// which ends the recording.
void MeasureAndAppend() {
    const int measured = MeasureOnce();
    if (measured == MEASURE_STATUS) {
        ++Recorder().tally.statusReplies;
    }
    if (measured != MEASURE_RECORD) {
        return;
    }
    PlotRecordGraphs();
    UpdateLiveDisplays();
    PlotLiveGraphs();
    AppendRecordRow();
}

// Interval and number of values are fixed while recording; the start button shows red
// and takes no press.
void LockIntervalFields(bool locked) {
    const int page = Page();
    const int mode = locked ? VAL_INDICATOR : VAL_HOT;
    SetCtrlAttribute(page, REC_NUM_INTERVAL, ATTR_CTRL_MODE, mode);
    SetCtrlAttribute(page, REC_NUM_VALUES, ATTR_CTRL_MODE, mode);
    SetCtrlAttribute(page, REC_BUTTON_START_RECORD, ATTR_CMD_BUTTON_COLOR,
                     locked ? kButtonRunningColour : kButtonIdleColour);
    SetCtrlAttribute(page, REC_BUTTON_START_RECORD, ATTR_CTRL_MODE, mode);
}

} // namespace

void RecordByInterval() {
    RecorderState& r = Recorder();
    GoLoopFlags& go = GoFlags();
    const int page = Page();
    go.goRunning = 1;
    r.rowCounter = 0;
    StartRecordingTally();
    RecalcRecordTime();
    r.openEndedCounter = 0.0;
    double interval = kMinRecordInterval;
    int values = 0;
    GetCtrlVal(page, REC_NUM_INTERVAL, interval);
    GetCtrlVal(page, REC_NUM_VALUES, values);
    interval = RecordIntervalAtLeastMinimum(interval);
    // The field's minimum is 1: a count of 0 would only end when the counter wraps.
    values = std::max(values, 1);
    while (go.goRunning != 0) {
        const double start = Timer();
        RecordIntervalStep(values);
        WaitRecordInterval(start, interval);
    }
}

void RecordIntervalStep(int values) {
    RecorderState& r = Recorder();
    const int page = Page();
    MeasureAndAppend();
    // Both modes count the iteration whether or not a record arrived.
    if (SelectedRecordMode() == RECORD_COUNTED) {
        ++r.rowCounter;
        SetCtrlVal(page, REC_NUM_RECORDED, static_cast<int>(r.rowCounter));
        SetCtrlVal(page, REC_NUM_REMAINING, values - static_cast<int>(r.rowCounter));
        if (r.rowCounter >= values) {
            GoFlags().goRunning = 0;
        }
    } else {
        r.openEndedCounter += 1.0;
        SetCtrlVal(page, REC_NUM_ROWS, r.openEndedCounter);
    }
}

void WaitRecordInterval(double start, double interval) {
    const GoLoopFlags& go = GoFlags();
    for (;;) {
        const double left = interval - (Timer() - start);
        if (left <= 0.0 || go.goRunning == 0) {
            return;
        }
        // Sleeps until an event comes (a STOP press among them) or the time is up.
        ProcessSystemEventsFor(left);
    }
}

void RecordIntervalSeries() {
    if (!ConfirmRecordFileName()) {
        return;
    }
    ShowOtherProgramsWarning();
    LockIntervalFields(true);
    RecordByInterval();
    ShowRecordingEnd();
    LockIntervalFields(false);
}
