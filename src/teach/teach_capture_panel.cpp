// Teach panel 1: capturing frames while GO runs, their means, and teaching the means.

#include <algorithm>

#include "live/go_loop.h"
#include "live/measurement_record.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "platform/tables.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/teach_assist.h"
#include "teach/teach_assist_state.h"
#include "teach/teach_capture.h"
#include "teach/teach_regions.h"

namespace {

// Reset button colours: the first while its confirmation is open, the second after it closes.
constexpr int kButtonRunning = 0xFF0000;
constexpr int kButtonIdle = 0xE0E0E0;

int Panel() {
    return Panels().teach1;
}

// The counter display is the only record of how many frames the table holds. Capture, Undo, Reset
// and the recompute all read it back from there.
int Counter() {
    return ReadControl(Panel(), TP1_NUM_COUNTER);
}

// Cells are addressed as {column, row}, both counted from 1, so frame column 0 goes to table
// column 1.
void WriteRow(int control, int row, const CapturedFrame& values) {
    for (int column = 0; column < kCaptureColumns; ++column) {
        SetTableCellVal(Panel(), control, {column + 1, row}, static_cast<int>(values[column]));
    }
}

CapturedFrame ReadRow(int control, int row) {
    CapturedFrame values{};
    for (int column = 0; column < kCaptureColumns; ++column) {
        GetTableCellVal(Panel(), control, {column + 1, row}, values[column]);
    }
    return values;
}

// The counter is written first, the frame goes into the row it names, and the means are recomputed
// from the table rather than from this frame.
void Capture() {
    const int n = CounterAfterCapture(Counter());
    SetCtrlVal(Panel(), TP1_NUM_COUNTER, n);
    SetActiveTableCell(Panel(), TP1_TABLE_VALUES, {1, n});
    CapturedFrame frame{};
    for (int i = 0; i < kCaptureColumns; ++i) {
        // The six record words from RW_RED onwards are copied in frame order, RED to INT.
        frame[i] = Measurement().record[RW_RED + i];
    }
    WriteRow(TP1_TABLE_VALUES, n, frame);
    RecomputeTeachMeans();
}

void Undo() {
    const UndoStep step = UndoCapture(Counter());
    SetCtrlVal(Panel(), TP1_NUM_COUNTER, step.counter);
    SetActiveTableCell(Panel(), TP1_TABLE_VALUES, {1, step.activeRow});
    // The cleared row is the frame just removed, so counter 5 becomes 4 and row 5 is cleared.
    WriteRow(TP1_TABLE_VALUES, step.clearedRow, CapturedFrame{});
    RecomputeTeachMeans();
}

void Reset() {
    SetCtrlVal(Panel(), TP1_NUM_COUNTER, 0);
    // All 100 rows are zeroed, whatever the counter was.
    for (int row = 1; row <= kCaptureRows; ++row) {
        WriteRow(TP1_TABLE_VALUES, row, CapturedFrame{});
    }
    SetActiveTableCell(Panel(), TP1_TABLE_VALUES, {1, 1});
    RecomputeTeachMeans(); // with the counter at 0: means and distances 0
}

void TeachMeans() {
    const int teach = MainPage(PAGE_TEACH);
    const int panel = Panel();
    MeanTeachInput in;
    // The distances and choices are read from the panel's controls, so the teach uses what those
    // controls show, edits included.
    in.calculationMode = ReadParameterWord(PW_CALCULATION_MODE);
    in.evaluationMode = ReadParameterWord(PW_EVALUATION_MODE);
    in.no = ReadControl(teach, TEACH_NUM_NO);
    in.means = ReadRow(TP1_TABLE_MEAN, 1);
    in.colourDistance = static_cast<uint32_t>(ReadControl(panel, TP1_NUM_MAX_DELTA_XY));
    in.intensityDistance = static_cast<uint32_t>(ReadControl(panel, TP1_NUM_MAX_DELTA_INT));
    in.colourChoice = ReadControl(panel, TP1_RING_TEACH_CTO_WITH);
    in.intensityChoice = ReadControl(panel, TP1_RING_TEACH_ITO_WITH);
    in.colourValue = static_cast<uint16_t>(ReadControl(panel, TP1_NUM_VALUE_CTO));
    in.intensityValue = static_cast<uint16_t>(ReadControl(panel, TP1_NUM_VALUE_ITO));
    // The teach row's current cells are read first, so TOL_KEEP can write back what the row
    // already holds.
    for (int column = 0; column < kTeachValueColumns; ++column) {
        GetTableCellVal(teach, TEACH_TABLE, {column + 1, in.no + 1}, in.row[column]);
    }
    for (const CellWrite& write : MeanTeachWrites(in)) {
        SetTableCellVal(teach, TEACH_TABLE, {write.column, write.row},
                        static_cast<int>(write.value));
    }
    // This teach writes row No. in every mode, so No. advances in every mode.
    const bool autoIncrement = ReadControl(teach, TEACH_CHECK_INC) == 1;
    // NextTeachRow chooses the next row from the auto-increment switch and the profile's row
    // count. No. is written only when it changes.
    const int next = NextTeachRow(in.no, autoIncrement, CurrentProfile().teachRows);
    if (next != in.no) {
        SetCtrlVal(teach, TEACH_NUM_NO, next);
    }
}

int CBF_ButtonTeachMeanVal(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    // The panel is shown and laid out before any check, so it appears even when no loop can be
    // started.
    ShowSubPanel(Panel());
    LayoutTeachAssistants();
    const GoLoopFlags& go = GoFlags();
    if (go.goRunning != 0) {
        return 0; // the running loop serves the panel
    }
    // Another operation is talking to the sensor, or the GO loop is finishing its last
    // exchange: a loop started now would send inside that wait and lose its reply. The
    // panel is shown; TEACH MEAN VALUES again (or GO) polls once the link is free.
    if (go.loopActive != 0 || BusyStateOn()) {
        return 0;
    }
    // GO runs directly, not through GO's button, which would bring the data panel forward.
    SetButtonsDimmed(0, 1);
    DrawTeachRegions();
    RunGoLoop();
    SetButtonsDimmed(0, 0);
    return 0;
}

int CBF_ButtonTP1Capture(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        Capture();
    }
    return 0;
}

int CBF_ButtonTP1Undo(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        Undo();
    }
    return 0;
}

int CBF_ButtonTP1ResetTable(int panel, int control, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    // The button turns to the running colour, and ProcessSystemEvents lets it repaint before the
    // modal popup opens.
    SetCtrlAttribute(panel, control, ATTR_CMD_BUTTON_COLOR, kButtonRunning);
    ProcessSystemEvents();
    if (ConfirmPopup("ATTENTION!", "Do you really want to reset the table?") == 1) {
        Reset();
    }
    SetCtrlAttribute(panel, control, ATTR_CMD_BUTTON_COLOR, kButtonIdle);
    return 0;
}

int CBF_ButtonTP1Teach(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    TeachMeans();
    PanelsToBlock();
    DrawTeachRegions();
    return 0;
}

// An edited captured cell refreshes the means and distances at once.
int CBF_GridTP1Values(int, int, int event, void*, int, int) {
    if (event == EVENT_VAL_CHANGED) {
        RecomputeTeachMeans();
    }
    return 0;
}

// Closes either teach panel: GO running off ends the loop that serves it.
int CBF_ButtonCloseTeachPanel(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // Clearing this flag ends whichever loop serves the panel, and the data panel is shown in
        // its place.
        GoFlags().goRunning = 0;
        ShowSubPanel(Panels().data);
    }
    return 0;
}

int CBF_HelpOnly(int, int, int, void*, int, int) {
    return 0; // the layer shows the help text on a right click
}

} // namespace

void RecomputeTeachMeans() {
    // The counter is clamped to 0 to 100, so a display value outside that range never reads past
    // the table.
    const int n = std::min(std::max(Counter(), 0), kCaptureRows);
    // Only the first n entries are filled, and ComputeCaptureMeans reads no further than n.
    CapturedFrame frames[kCaptureRows];
    for (int row = 1; row <= n; ++row) {
        frames[row - 1] = ReadRow(TP1_TABLE_VALUES, row);
    }
    // The 2D or 3D choice is read from the parameter word at each recompute, so the distance
    // follows the mode currently set.
    const bool threeD = Is3dMode(ReadParameterWord(PW_CALCULATION_MODE));
    const CaptureMeans result = ComputeCaptureMeans(frames, n, threeD);
    // The means are kept in the shared state and also shown in row 1 of the mean table.
    TeachAssist().meanValues = result.means;
    WriteRow(TP1_TABLE_MEAN, 1, result.means);
    SetCtrlVal(Panel(), TP1_NUM_MAX_DELTA_XY, static_cast<int>(result.colourDistance));
    SetCtrlVal(Panel(), TP1_NUM_MAX_DELTA_INT, static_cast<int>(result.intensityDistance));
}

void RegisterCaptureCallbacks() {
    RegisterCallback("CBF_ButtonTeachMeanVal", CBF_ButtonTeachMeanVal);
    RegisterCallback("CBF_ButtonTP1Capture", CBF_ButtonTP1Capture);
    RegisterCallback("CBF_ButtonTP1Undo", CBF_ButtonTP1Undo);
    RegisterCallback("CBF_ButtonTP1ResetTable", CBF_ButtonTP1ResetTable);
    RegisterCallback("CBF_ButtonTP1Teach", CBF_ButtonTP1Teach);
    RegisterCallback("CBF_GridTP1Values", CBF_GridTP1Values);
    RegisterCallback("CBF_ButtonCloseTeachPanel", CBF_ButtonCloseTeachPanel);
    // The displays, choice lists and value fields of both panels get only the help handler.
    for (const char* name : {"CBF_GridTP1Mean", "CBF_DispTP1Counter", "CBF_DispTP1MaxDeltaXY",
                             "CBF_DispTP1MaxDeltaInt", "CBF_EditTP1TeachCtoWith",
                             "CBF_EditTP1TeachItoWith", "CBF_EditTP1ValueCto",
                             "CBF_EditTP1ValueIto", "CBF_DispTP2Counter", "CBF_DispTP2Cursor"}) {
        RegisterCallback(name, CBF_HelpOnly);
    }
}
