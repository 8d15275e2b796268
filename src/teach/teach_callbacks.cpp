// The callbacks of the layout parameters, the groups page and the teach page.

#include "teach/teach_callbacks.h"

#include "live/live_displays.h"
#include "live/measurement_record.h"
#include "panels/roles.h"
#include "params/block_panels.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/teach_regions.h"
#include "teach/teach_table.h"

namespace {

constexpr const char* kResetQuestion = "Do you really want to reset the table?";

bool ResetConfirmed() {
    return ConfirmPopup("ATTENTION!", kResetQuestion) == 1;
}

// The nine layout parameters listed at registration share this handler, and any commit reruns the
// whole layout.
int CBF_LayoutParameter(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ApplyParameterLayout();
    }
    return 0;
}

// The steps run in order: the teach columns are rearranged for the new mode, the layout runs, the
// block takes the panels' values, and only then are the regions drawn.
int CBF_EditCalcmode(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        RearrangeTeachColumns();
        ApplyParameterLayout();
        PanelsToBlock();
        DrawTeachRegions();
    }
    return 0;
}

int CBF_EditGridGroups(int, int, int event, void*, int, int) {
    // This reacts to a value change rather than a commit, so each edited group cell is checked
    // against the limits at once.
    if (event == EVENT_VAL_CHANGED) {
        ApplyParameterLayout();
        // The limits may have shown the parameter page; the operator stays on the groups.
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_GROUPS);
    }
    return 0;
}

// A CTT edit is copied into the block first, then the teach regions and the live graphs are
// redrawn.
int CBF_GridCtt(int, int, int event, void*, int, int) {
    if (event == EVENT_VAL_CHANGED) {
        PanelsToBlock();
        DrawTeachRegions();
        PlotLiveGraphs();
    }
    return 0;
}

int CBF_EditNo(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        // A committed No. redraws only the intensity band. The table and the block are left
        // untouched.
        DrawIntensityBand();
    }
    return 0;
}

// Teaches what the data panel shows, which is what the operator saw when pressing.
int CBF_ButtonTeachDataTo(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    const int data = Panels().data;
    uint16_t* record = Measurement().record;
    const int displays[6] = {DATAP_NUM_RED, DATAP_NUM_GREEN, DATAP_NUM_BLUE,
                             DATAP_NUM_X,   DATAP_NUM_Y,     DATAP_NUM_INT};
    // Each of the six words, RED to INT, takes its display's value. A display that cannot be read
    // leaves the measured word in place.
    for (int word = 0; word < 6; ++word) {
        uint16_t value = record[word];
        if (GetCtrlVal(data, displays[word], value) >= 0) {
            record[word] = value;
        }
    }
    // The record now holds what was shown. After the teach, the block takes the panels' values and
    // the regions are redrawn.
    TeachDataToRow();
    PanelsToBlock();
    DrawTeachRegions();
    return 0;
}

int CBF_ButtonResetTable(int, int, int event, void*, int, int) {
    // The table is reset only when the popup returns 1.
    if (event == EVENT_COMMIT && ResetConfirmed()) {
        ResetTeachTable();
    }
    return 0;
}

int CBF_ButtonResetGroupTable(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT && ResetConfirmed()) {
        ResetGroupTable();
    }
    return 0;
}

int CBF_ButtonResetHoldTable(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT && ResetConfirmed()) {
        ResetHoldTable();
    }
    return 0;
}

// Controls whose only behaviour is their help text, which the layer shows on a right click.
int CBF_HelpOnly(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

// The layout handler is registered under nine names, and nine more controls get the empty help
// handler.
void RegisterTeachCallbacks() {
    for (const char* name : {"CBF_EditPmode", "CBF_EditLedMode", "CBF_EditMaxVecNo",
                             "CBF_EditVMaxVecNo", "CBF_EditDigOutmode", "CBF_EditEvalmode",
                             "CBF_EditExteach", "CBF_EditTrigger", "CBF_EditColorGroups"}) {
        RegisterCallback(name, CBF_LayoutParameter);
    }
    RegisterCallback("CBF_EditCalcmode", CBF_EditCalcmode);
    RegisterCallback("CBF_EditGridGroups", CBF_EditGridGroups);
    RegisterCallback("CBF_GridCtt", CBF_GridCtt);
    RegisterCallback("CBF_EditNo", CBF_EditNo);
    RegisterCallback("CBF_ButtonTeachDataTo", CBF_ButtonTeachDataTo);
    RegisterCallback("CBF_ButtonResetTable", CBF_ButtonResetTable);
    RegisterCallback("CBF_ButtonResetGroupTable", CBF_ButtonResetGroupTable);
    RegisterCallback("CBF_ButtonResetHoldTable", CBF_ButtonResetHoldTable);
    for (const char* name : {"CBF_SlidePower", "CBF_EditGain", "CBF_EditDynWinLoHi",
                             "CBF_EditAverage", "CBF_EditIntegral", "CBF_EditIntlim",
                             "CBF_EditGridHold", "CBF_EditResetHold", "CBF_RadioInc"}) {
        RegisterCallback(name, CBF_HelpOnly);
    }
}
