// The recorder page: the expected record time of a counted recording and the controls each
// record mode shows.

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/ui_types.h"
#include "recorder/record_text.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace {

int Page() {
    return Panels().pages[PAGE_RECORDER];
}

// Visibility by record mode: counted, continuous, manual, triggered.
struct ModeVisibility {
    int control;
    // Indexed by the RecordMode value 0 to 3, in the order of the enum.
    bool shown[4];
};

// Every listed control is shown or hidden on each layout change; a control not listed keeps its
// visibility. For example, manual mode (2) shows only REC_NUM_RECORDED and the manual record
// button.
constexpr ModeVisibility kLayout[] = {
    {REC_NUM_INTERVAL, {true, true, false, false}},
    {REC_NUM_VALUES, {true, false, false, false}},
    {REC_DECO_RECORD_TIME, {true, false, false, false}},
    {REC_NUM_DAYS, {true, false, false, false}},
    {REC_NUM_HOURS, {true, false, false, false}},
    {REC_NUM_MINUTES, {true, false, false, false}},
    {REC_NUM_SECONDS, {true, false, false, false}},
    {REC_NUM_RECORDED, {true, false, true, false}},
    {REC_NUM_REMAINING, {true, false, false, false}},
    {REC_NUM_ROWS, {false, true, false, true}},
    {REC_BUTTON_START_RECORD, {true, true, false, false}},
    {REC_BUTTON_STOP_RECORD, {true, true, false, true}},
    {REC_BUTTON_MANUAL_RECORD, {false, false, true, false}},
    {REC_BUTTON_START_TRIG_REC, {false, false, false, true}},
};

} // namespace

int SelectedRecordMode() {
    // RECORD_COUNTED is only the starting value of the variable the ring is read into.
    int mode = RECORD_COUNTED;
    GetCtrlVal(Page(), REC_RING_MODE, mode);
    return mode;
}

void RecalcRecordTime() {
    const int page = Page();
    double interval = kMinRecordInterval;
    int values = 0;
    GetCtrlVal(page, REC_NUM_INTERVAL, interval);
    GetCtrlVal(page, REC_NUM_VALUES, values);
    // A recalculation also restarts the count: 0 recorded, and the whole count remaining.
    SetCtrlVal(page, REC_NUM_RECORDED, 0);
    SetCtrlVal(page, REC_NUM_REMAINING, values);
    // An interval below the minimum is raised and written back. The control is rewritten only when
    // the value changed.
    const double used = RecordIntervalAtLeastMinimum(interval);
    if (used != interval) {
        SetCtrlVal(page, REC_NUM_INTERVAL, used);
    }
    const RecordDuration d =
        SplitRecordDuration(used, values > 0 ? static_cast<unsigned>(values) : 0);
    SetCtrlVal(page, REC_NUM_DAYS, d.days);
    SetCtrlVal(page, REC_NUM_HOURS, d.hours);
    SetCtrlVal(page, REC_NUM_MINUTES, d.minutes);
    SetCtrlVal(page, REC_NUM_SECONDS, d.seconds);
}

void ApplyRecorderLayout() {
    const int page = Page();
    int mode = SelectedRecordMode();
    // Guards the index into shown[]: any value outside 0 to 3 gets the counted layout.
    if (mode < RECORD_COUNTED || mode > RECORD_TRIGGERED) {
        mode = RECORD_COUNTED;
    }
    for (const ModeVisibility& v : kLayout) {
        SetCtrlAttribute(page, v.control, ATTR_VISIBLE, v.shown[mode] ? 1 : 0);
    }
}

void ShowRecorderPage() {
    ApplyRecorderLayout();
    if (SelectedRecordMode() == RECORD_COUNTED) {
        RecalcRecordTime();
    }
}
