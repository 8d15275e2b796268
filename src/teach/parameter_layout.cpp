// ApplyParameterLayout: the power interlocks, the evaluation-mode layout and the group
// displays; the titles, pages and trigger rules are in layout_pages.cpp, the limits in
// colour_limits.cpp.

#include "teach/parameter_layout.h"

#include "panels/roles.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/tables.h"
#include "teach/control_access.h"
#include "teach/teach_assist_layout.h"
#include "teach/teach_rules.h"

namespace {

// Links a parameter word to the page and control that show it.
struct WordControl {
    int word;
    int page;
    int control;
};
// Only these words are refreshed from their controls by ReadParameterWord; all others return the
// stored block value.
constexpr WordControl kLayoutWords[] = {
    {PW_POWER_MODE, PAGE_PARAMETER, PARA_RING_POWER_MODE},
    {PW_EVALUATION_MODE, PAGE_PARAMETER, PARA_RING_EVAL_MODE},
    {PW_MAX_VEC_NO, PAGE_PARAMETER, PARA_NUM_MAX_VEC_NO},
    {PW_DIGITAL_OUTMODE, PAGE_PARAMETER, PARA_RING_DIG_OUTMODE},
    {PW_TRIGGER, PAGE_PARAMETER, PARA_RING_TRIGGER},
    {PW_EXTERN_TEACH, PAGE_PARAMETER, PARA_RING_EXTEACH},
    {PW_CALCULATION_MODE, PAGE_PARAMETER, PARA_RING_CALC_MODE},
    {PW_COLOR_GROUP, PAGE_GROUPS, GROUPS_RING_COLOR_GROUP},
    {PW_LED_MODE, PAGE_PARAMETER, PARA_RING_LED_MODE},
};

int Para() {
    return MainPage(PAGE_PARAMETER);
}

// Power interlocks: the LED off leaves no power to set; a dynamic extern teach or power mode
// works in the dynamic window instead of a fixed power.
void ApplyPowerInterlocks() {
    const int para = Para();
    const int externTeach = ReadParameterWord(PW_EXTERN_TEACH);
    // LED off: a DYN1 extern teach becomes OFF, power mode and power are forced to 0 and locked,
    // and both window limits are locked. The return skips the power-mode rule below.
    if (ReadParameterWord(PW_LED_MODE) == kLedModeOff) {
        if (externTeach == EXTEACH_DYN1) {
            SetCtrlVal(para, PARA_RING_EXTEACH, EXTEACH_OFF);
        }
        ForceAndLock(para, PARA_RING_POWER_MODE, 0);
        ForceAndLock(para, PARA_NUM_POWER, 0);
        LockControl(para, PARA_NUM_DYNWIN_LO, true);
        LockControl(para, PARA_NUM_DYNWIN_HI, true);
        return;
    }
    // STAT1 forces power mode 0 and then falls through to the power-mode rule below. DYN1 returns
    // with power locked and the window open. Any other value unlocks power mode and power and lets
    // the rule decide.
    switch (externTeach) {
    case EXTEACH_STAT1:
        ForceAndLock(para, PARA_RING_POWER_MODE, 0);
        LockControl(para, PARA_NUM_POWER, false);
        LockControl(para, PARA_NUM_DYNWIN_LO, true);
        LockControl(para, PARA_NUM_DYNWIN_HI, true);
        break;
    case EXTEACH_DYN1:
        ForceAndLock(para, PARA_RING_POWER_MODE, 0);
        LockControl(para, PARA_NUM_POWER, true);
        LockControl(para, PARA_NUM_DYNWIN_LO, false);
        LockControl(para, PARA_NUM_DYNWIN_HI, false);
        return;
    default:
        LockControl(para, PARA_RING_POWER_MODE, false);
        LockControl(para, PARA_NUM_POWER, false);
        break;
    }
    // Read after any forcing, so a power mode just forced to 0 is seen. kPowerModeDyn locks the
    // power and opens both window limits; any other mode does the opposite.
    const bool dynamic = ReadParameterWord(PW_POWER_MODE) == kPowerModeDyn;
    LockControl(para, PARA_NUM_POWER, dynamic);
    LockControl(para, PARA_NUM_DYNWIN_LO, !dynamic);
    LockControl(para, PARA_NUM_DYNWIN_HI, !dynamic);
}

// A control that a mode may force to a value and lock, or leave to the operator.
void ForceOrEnable(int panel, int control, bool forced, int value) {
    if (forced) {
        ForceAndLock(panel, control, value);
    } else {
        LockControl(panel, control, false);
    }
}

// The names for the calculation mode go onto the data displays, the graph numbers and graph signal
// list items 3 to 5, whose values equal their indexes.
void ApplyCoordinateLabels(int calculationMode) {
    const PanelHandles& p = Panels();
    const auto names = CoordinateNames(calculationMode);
    const int displays[3] = {DATAP_NUM_X, DATAP_NUM_Y, DATAP_NUM_INT};
    const int graphNumbers[3] = {GRAPHP_NUM_X, GRAPHP_NUM_Y, GRAPHP_NUM_INT};
    for (int i = 0; i < 3; ++i) {
        SetCtrlAttribute(p.data, displays[i], ATTR_LABEL_TEXT, names[i]);
        SetCtrlAttribute(p.graph, graphNumbers[i], ATTR_LABEL_TEXT, names[i]);
        ReplaceListItem(p.graph, GRAPHP_RING_SIGNAL, 3 + i, names[i], 3 + i);
    }
    const bool xy = IsXyIntMode(calculationMode);
    // The frame first: a new frame colour restyles the field, and the background goes on top.
    SetCtrlAttribute(p.data, DATAP_NUM_X, ATTR_FRAME_COLOR, xy ? 0xE0E0E0 : 0x00FF00);
    SetCtrlAttribute(p.data, DATAP_NUM_Y, ATTR_FRAME_COLOR, xy ? 0xE0E0E0 : 0x80FFFF);
    SetCtrlAttribute(p.data, DATAP_NUM_X, ATTR_TEXT_BGCOLOR, 0xFF0000);
    SetCtrlAttribute(p.data, DATAP_NUM_Y, ATTR_TEXT_BGCOLOR, xy ? 0x00FF00 : 0xFFFF00);
}

void ApplyEvaluationLayout() {
    const PanelHandles& p = Panels();
    const int para = Para();
    const int groups = MainPage(PAGE_GROUPS);
    const int evaluation = ReadParameterWord(PW_EVALUATION_MODE);
    const int calculation = ReadParameterWord(PW_CALCULATION_MODE);
    // A mode the sensor sent that no rule knows forces nothing: it goes back as it came.
    const bool col2OrThd = evaluation == EVAL_COL2 || IsThdMode(evaluation);
    const bool thd = IsThdMode(evaluation);

    // MIN DIST does not evaluate the colour tolerance: its column is hidden, its values kept.
    const int teach = MainPage(PAGE_TEACH);
    // Both columns are shown first, so a column hidden for MIN DIST comes back after another mode
    // is chosen. ColourToleranceColumn picks the column to hide for this calculation mode.
    SetTableColumnAttribute(teach, TEACH_TABLE, 3, ATTR_COLUMN_VISIBLE, 1);
    SetTableColumnAttribute(teach, TEACH_TABLE, 4, ATTR_COLUMN_VISIBLE, 1);
    if (evaluation == EVAL_MIN_DIST) {
        SetTableColumnAttribute(teach, TEACH_TABLE, ColourToleranceColumn(calculation),
                                ATTR_COLUMN_VISIBLE, 0);
    }

    ShowControl(p.data, DATAP_LED_OUT0, col2OrThd);
    ShowControl(p.data, DATAP_LED_OUT1, col2OrThd);
    ShowControl(p.data, DATAP_NUM_DELTA_C, !col2OrThd);
    ShowControl(p.data, DATAP_NUM_COLOR, !col2OrThd);
    // The group display and the big group panel are hidden only here; ApplyGroupDisplays shows the
    // display again when colour groups are 1.
    if (col2OrThd) {
        ShowControl(p.data, DATAP_NUM_GROUP, false);
        HidePanel(p.groupBig);
    }
    if (thd) {
        HidePanel(p.colourBig);
    }
    // Under COL2 or THD, colour group is forced to 0, MAX VEC NO to 2 and outmode to binary. Under
    // THD only, INTLIM is forced to 0 and trigger to CONT. Outside these modes the controls are
    // unlocked and keep their values.
    ForceOrEnable(groups, GROUPS_RING_COLOR_GROUP, col2OrThd, 0);
    LockControl(groups, GROUPS_TABLE_GROUP, col2OrThd);
    LockControl(groups, GROUPS_BUTTON_RESET_GROUP_TABLE, col2OrThd);
    ForceOrEnable(para, PARA_NUM_MAX_VEC_NO, col2OrThd, 2);
    ForceOrEnable(para, PARA_NUM_INTLIM, thd, 0);
    ForceOrEnable(para, PARA_RING_DIG_OUTMODE, col2OrThd, kOutmodeBinary);
    LockControl(para, PARA_RING_CALC_MODE, thd);
    ForceOrEnable(para, PARA_RING_TRIGGER, thd, TRIGGER_CONT);
    // The limits are checked right after the forcing, so the forced values are checked too.
    // ApplyParameterLayout checks them again later.
    if (col2OrThd) {
        CheckColourLimits();
    }
    ApplyCoordinateLabels(calculation);
}

void ApplyGroupDisplays() {
    const PanelHandles& p = Panels();
    const int groups = ReadParameterWord(PW_COLOR_GROUP);
    // Colour group 1 shows the group number, 0 hides it and the big group panel, and any other
    // value changes nothing.
    if (groups == 1) {
        ShowControl(p.data, DATAP_NUM_GROUP, true);
    } else if (groups == 0) {
        ShowControl(p.data, DATAP_NUM_GROUP, false);
        HidePanel(p.groupBig);
    }
}

} // namespace

// For a word in kLayoutWords, the control's current value is read as uint16_t and stored in the
// block first; a failed read keeps the stored value. Every other word just returns the block
// value.
int ReadParameterWord(int word) {
    ParameterBlocks& blocks = Blocks();
    for (const WordControl& where : kLayoutWords) {
        if (where.word != word) {
            continue;
        }
        uint16_t value = 0;
        if (GetCtrlVal(MainPage(where.page), where.control, value) >= 0) {
            blocks.parameters[word] = value;
        }
        break;
    }
    return blocks.parameters[word];
}

// The power and evaluation steps come first because they force control values that later steps
// read through ReadParameterWord. The trigger list is rebuilt before its interlocks read TRIGGER.
void ApplyParameterLayout() {
    ApplyPowerInterlocks();
    ApplyEvaluationLayout();
    ApplyTitlesAndPages(ReadParameterWord(PW_CALCULATION_MODE),
                        ReadParameterWord(PW_EVALUATION_MODE));
    RebuildTriggerList();
    ApplyTriggerInterlocks();
    ApplyGroupDisplays();
    CheckColourLimits();
    LayoutTeachAssistants();
}

// THD locks both teach buttons and locks and hides the number and increment controls. The
// assistant panels are laid out only outside THD.
void LayoutTeachAssistants() {
    const int teach = MainPage(PAGE_TEACH);
    const bool thd = IsThdMode(ReadParameterWord(PW_EVALUATION_MODE));
    LockControl(teach, TEACH_BUTTON_TEACH_MEAN_VAL, thd);
    LockControl(teach, TEACH_BUTTON_TEACH_REC_VAL, thd);
    LockControl(teach, TEACH_NUM_NO, thd);
    LockControl(teach, TEACH_CHECK_INC, thd);
    ShowControl(teach, TEACH_NUM_NO, !thd);
    ShowControl(teach, TEACH_CHECK_INC, !thd);
    if (!thd) {
        LayoutTeachAssistantPanels(ReadParameterWord(PW_CALCULATION_MODE),
                                   ReadParameterWord(PW_EVALUATION_MODE));
    }
}
