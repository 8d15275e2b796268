// The recorder page's callbacks. Right clicks show the help text through the layer.

#include "live/live_displays.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/ui_types.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace {

// The recorder page's panel handle, looked up in the panel table on every call.
int Page() {
    return Panels().pages[PAGE_RECORDER];
}

int CBF_ButtonSelRecFile(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SelectRecordFile();
    }
    return 0;
}

// Blocking start: the buttons are dimmed while RecordIntervalSeries runs and undimmed once it
// returns, and the graphs are cleared first so that they show only the new recording.
int CBF_ButtonStartRecord(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    SetButtonsDimmed(0, 1);
    ResetRecordGraphs();
    RecordIntervalSeries();
    SetButtonsDimmed(0, 0);
    return 0;
}

// Only clears the shared GO running flag; the loop that polls it, such as the one in
// RecordByTrigger, ends on its own and does the stopping.
int CBF_ButtonStopRecord(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        GoFlags().goRunning = 0;
    }
    return 0;
}

int CBF_ButtonStartTrigRec(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        RecordTriggeredSeries();
    }
    return 0;
}

int CBF_ButtonManualRecord(int panel, int control, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    // Only the clicked button is dimmed while its single row is taken, not the page's other
    // buttons.
    SetCtrlAttribute(panel, control, ATTR_DIMMED, 1);
    RecordManually();
    SetCtrlAttribute(panel, control, ATTR_DIMMED, 0);
    return 0;
}

int CBF_EditSelectDataRec(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    // A mode change first stops whatever is running. Manual mode zeroes its counter and display;
    // counted mode recomputes its expected time, which also zeroes RECORDED and sets REMAINING to
    // the full count.
    GoFlags().goRunning = 0;
    const int mode = SelectedRecordMode();
    if (mode == RECORD_MANUAL) {
        Recorder().rowCounter = 0;
        SetCtrlVal(Page(), REC_NUM_RECORDED, 0);
    } else if (mode == RECORD_COUNTED) {
        RecalcRecordTime();
    }
    // ROWS counts the rows of the recording to come in the newly chosen mode, not the last.
    Recorder().openEndedCounter = 0.0;
    SetCtrlVal(Page(), REC_NUM_ROWS, 0);
    ResetRecordGraphs();
    // The layout follows the mode just read, so the controls of the new mode appear only after the
    // counters above are reset.
    ApplyRecorderLayout();
    return 0;
}

int CBF_EditRecordTime(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        RecalcRecordTime();
    }
    return 0;
}

// Bound to display-only controls; it handles no event itself.
int CBF_HelpOnly(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

void RecordManually() {
    RecorderState& r = Recorder();
    PlotRecordGraphs();
    // The tally is reset for every manual row, so each click counts as a recording of its own.
    StartRecordingTally();
    // A row that could not be written is not counted as recorded, and the operator learns
    // of it at once: this mode has no end message.
    if (AppendRecordRow() != 1) {
        ShowRecordingEnd();
        return;
    }
    // The counter and its display advance only after AppendRecordRow returned 1.
    ++r.rowCounter;
    SetCtrlVal(Page(), REC_NUM_RECORDED, static_cast<int>(r.rowCounter));
}

void RegisterRecorderCallbacks() {
    RegisterCallback("CBF_ButtonSelRecFile", CBF_ButtonSelRecFile);
    RegisterCallback("CBF_ButtonStartRecord", CBF_ButtonStartRecord);
    RegisterCallback("CBF_ButtonStopRecord", CBF_ButtonStopRecord);
    RegisterCallback("CBF_ButtonStartTrigRec", CBF_ButtonStartTrigRec);
    RegisterCallback("CBF_ButtonManualRecord", CBF_ButtonManualRecord);
    RegisterCallback("CBF_EditSelectDataRec", CBF_EditSelectDataRec);
    // Interval and value count share one handler, since either changes the expected record time.
    RegisterCallback("CBF_EditInterval", CBF_EditRecordTime);
    RegisterCallback("CBF_EditRecVal", CBF_EditRecordTime);
    for (const char* name :
         {"CBF_DispRecFile", "CBF_DispRecordTime", "CBF_DispRecordedValues", "CBF_DispRemaining"}) {
        RegisterCallback(name, CBF_HelpOnly);
    }
}
