// The layout rules as the operator meets them: a parameter is committed on its page, and the
// locks, forced values, titles and pages follow.

#include "teach/teach_test_support.h"

#include "params/transfer.h"
#include "teach/parameter_layout.h"

namespace {

// Page numbers for the cases. The three teach pages use their own index, and P_DATA, which is no
// page index, stands for the separate data panel.
enum Page : int {
    P_PARA = PAGE_PARAMETER,
    P_GROUPS = PAGE_GROUPS,
    P_TEACH = PAGE_TEACH,
    P_DATA = 100
};

// A value written to one control on one page.
struct Setting {
    int page;
    int control;
    int value;
};
// What a control must show afterwards: its value, whether it is dimmed, whether visible
// (-1: not checked).
struct Expect {
    int page;
    int control;
    // Here -1 also means not checked, so these cases can only expect values of zero or more.
    int value;
    int dimmed;
    int visible;
};
// One case: the settings written first, the one value the operator then chooses, and what the
// controls must show afterwards.
struct LayoutCase {
    const char* name;
    std::vector<Setting> before; // written without a commit
    Setting commit;              // chosen by the operator
    std::vector<Expect> after;
};

// P_DATA maps to the data panel; any other value indexes Panels().pages.
int PanelOf(int page) {
    return page == P_DATA ? Panels().data : Panels().pages[page];
}

class ParameterLayoutTest : public TeachPanelsTest {};

TEST_F(ParameterLayoutTest, LocksForcedValuesAndVisibilityFollowTheCommittedParameter) {
    const LayoutCase cases[] = {
        {"LED OFF with EXTERN TEACH DYN1",
         {{P_PARA, PARA_RING_EXTEACH, 3}, {P_PARA, PARA_NUM_POWER, 700}},
         {P_PARA, PARA_RING_LED_MODE, 2},
         {{P_PARA, PARA_RING_EXTEACH, 0, 0, -1},
          {P_PARA, PARA_RING_POWER_MODE, 0, 1, -1},
          {P_PARA, PARA_NUM_POWER, 0, 1, -1},
          {P_PARA, PARA_NUM_DYNWIN_LO, -1, 1, -1},
          {P_PARA, PARA_NUM_DYNWIN_HI, -1, 1, -1}}},
        {"EXTERN TEACH DYN1 works in the dynamic window",
         {{P_PARA, PARA_RING_POWER_MODE, 1}},
         {P_PARA, PARA_RING_EXTEACH, 3},
         {{P_PARA, PARA_RING_POWER_MODE, 0, 1, -1},
          {P_PARA, PARA_NUM_POWER, -1, 1, -1},
          {P_PARA, PARA_NUM_DYNWIN_LO, -1, 0, -1},
          {P_PARA, PARA_RING_TRIGGER, 0, -1, -1},
          {P_DATA, DATAP_LED_TRIGGER, -1, -1, 1}}},
        {"POWER MODE DYN",
         {},
         {P_PARA, PARA_RING_POWER_MODE, 1},
         {{P_PARA, PARA_NUM_POWER, -1, 1, -1},
          {P_PARA, PARA_NUM_DYNWIN_HI, -1, 0, -1},
          {P_DATA, DATAP_LED_TRIGGER, -1, -1, 0}}},
        {"COL2 forces and locks",
         {{P_GROUPS, GROUPS_RING_COLOR_GROUP, 1},
          {P_PARA, PARA_NUM_MAX_VEC_NO, 5},
          {P_PARA, PARA_RING_DIG_OUTMODE, 0}},
         {P_PARA, PARA_RING_EVAL_MODE, 3},
         {{P_GROUPS, GROUPS_RING_COLOR_GROUP, 0, 1, -1},
          {P_GROUPS, GROUPS_TABLE_GROUP, -1, 1, -1},
          {P_GROUPS, GROUPS_BUTTON_RESET_GROUP_TABLE, -1, 1, -1},
          {P_PARA, PARA_NUM_MAX_VEC_NO, 2, 1, -1},
          {P_PARA, PARA_RING_DIG_OUTMODE, 1, 1, -1},
          {P_PARA, PARA_NUM_INTLIM, -1, 0, -1},
          {P_PARA, PARA_RING_CALC_MODE, -1, 0, -1},
          {P_DATA, DATAP_LED_OUT0, -1, -1, 1},
          {P_DATA, DATAP_NUM_DELTA_C, -1, -1, 0},
          {P_DATA, DATAP_NUM_GROUP, -1, -1, 0},
          {P_TEACH, TEACH_NUM_NO, -1, -1, 1}}},
        {"THD Red Blue hides the coordinates and No.",
         {{P_PARA, PARA_RING_TRIGGER, 1}, {P_PARA, PARA_NUM_INTLIM, 300}},
         {P_PARA, PARA_RING_EVAL_MODE, 5},
         {{P_PARA, PARA_RING_TRIGGER, 0, 1, -1},
          {P_PARA, PARA_NUM_INTLIM, 0, 1, -1},
          {P_PARA, PARA_RING_CALC_MODE, -1, 1, -1},
          {P_DATA, DATAP_NUM_X, -1, -1, 0},
          {P_DATA, DATAP_NUM_COLOR, -1, -1, 0},
          {P_TEACH, TEACH_NUM_NO, -1, -1, 0},
          {P_TEACH, TEACH_CHECK_INC, -1, -1, 0},
          {P_TEACH, TEACH_BUTTON_TEACH_MEAN_VAL, -1, 1, -1},
          {P_TEACH, TEACH_BUTTON_TEACH_REC_VAL, -1, 1, -1}}},
        {"TRIGGER EXT1 locks EXTERN TEACH OFF",
         {{P_PARA, PARA_RING_EXTEACH, 0}},
         {P_PARA, PARA_RING_TRIGGER, 2},
         {{P_PARA, PARA_RING_EXTEACH, 0, 1, -1}, {P_DATA, DATAP_LED_TRIGGER, -1, -1, 1}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from freshly set up panels, so nothing forced by the previous case
        // carries over.
        TearDown();
        SetUp();
        for (const Setting& s : c.before) {
            // SetCtrlVal only writes the value. The rules run at the Choose below and see the
            // values written here.
            ASSERT_EQ(SetCtrlVal(PanelOf(s.page), s.control, s.value), 0);
        }
        Choose(PanelOf(c.commit.page), c.commit.control, c.commit.value);
        for (const Expect& e : c.after) {
            const int panel = PanelOf(e.page);
            const std::string what = "control " + std::to_string(e.control);
            // Fields at -1 are skipped, so each case checks only what it names for each control.
            if (e.value >= 0) {
                EXPECT_EQ(Value(panel, e.control), e.value) << what;
            }
            if (e.dimmed >= 0) {
                EXPECT_EQ(Dimmed(panel, e.control), e.dimmed) << what;
            }
            if (e.visible >= 0) {
                EXPECT_EQ(Visible(panel, e.control), e.visible) << what;
            }
        }
        // The values the rules force already lie within the limits, so no INFO correction message
        // may appear.
        EXPECT_EQ(Messages("INFO!"), 0) << "the forced values need no correction";
    }
}

// Choosing eval mode 3 forces colour group 0, MAX VEC NO 2 and output mode 1. Choosing mode 0
// afterwards lifts the dimming but leaves those values, and the data panel shows DELTA C instead
// of OUT0.
TEST_F(ParameterLayoutTest, BackFromCol2UnlocksButKeepsTheForcedValues) {
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 1);
    SetCtrlVal(Para(), PARA_NUM_MAX_VEC_NO, 5);
    SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, 2);
    Choose(Para(), PARA_RING_EVAL_MODE, 3);
    Choose(Para(), PARA_RING_EVAL_MODE, 0);
    EXPECT_EQ(Value(Groups(), GROUPS_RING_COLOR_GROUP), 0);
    EXPECT_EQ(Value(Para(), PARA_NUM_MAX_VEC_NO), 2);
    EXPECT_EQ(Value(Para(), PARA_RING_DIG_OUTMODE), 1);
    for (const auto& [panel, control] :
         {std::pair{Groups(), GROUPS_RING_COLOR_GROUP}, std::pair{Para(), PARA_NUM_MAX_VEC_NO},
          std::pair{Para(), PARA_RING_DIG_OUTMODE}, std::pair{Groups(), GROUPS_TABLE_GROUP}}) {
        EXPECT_EQ(Dimmed(panel, control), 0) << control;
    }
    EXPECT_EQ(Visible(Panels().data, DATAP_LED_OUT0), 0);
    EXPECT_EQ(Visible(Panels().data, DATAP_NUM_DELTA_C), 1);
}

TEST_F(ParameterLayoutTest, ExternTeachOnWithExt2FromAFileThenBackToOffRestoresSevenTriggers) {
    ASSERT_EQ(TriggerItems(), 7);
    // The panels are written into the parameter block, and two words are changed as a loaded file
    // would change them. ShowLoadedParameters then puts the block back on the panels.
    PanelsToBlock();
    Blocks().parameters[PW_EXTERN_TEACH] = 1;
    Blocks().parameters[PW_TRIGGER] = 3;
    ShowLoadedParameters();
    // With EXTERN TEACH 1, only two trigger items remain, so the loaded TRIGGER 3 falls back to 0.
    // EXTERN TEACH itself stays enabled.
    EXPECT_EQ(Value(Para(), PARA_RING_TRIGGER), 0);
    EXPECT_EQ(TriggerItems(), 2);
    EXPECT_EQ(Dimmed(Para(), PARA_RING_EXTEACH), 0);

    // Choosing OFF rebuilds all seven items, and each item's value equals its index.
    Choose(Para(), PARA_RING_EXTEACH, 0);
    ASSERT_EQ(TriggerItems(), 7);
    const char* labels[] = {"CONT", "SELF", "EXT1", "EXT2", "EXT3", "TRANS", "PARA"};
    for (int index = 0; index < 7; ++index) {
        std::string label;
        GetLabelFromIndex(Para(), PARA_RING_TRIGGER, index, label);
        EXPECT_EQ(label, labels[index]);
        int found = -1;
        GetIndexFromValue(Para(), PARA_RING_TRIGGER, found, index);
        EXPECT_EQ(found, index);
    }
}

// An EXTERN TEACH that no rule names (5) is still not OFF: it allows only CONT and SELF, and
// it keeps its value, enabled, so that the next SEND gives the sensor back what it sent.
TEST_F(ParameterLayoutTest, AnExternTeachNoRuleNamesKeepsItsValueAndAllowsOnlyContAndSelf) {
    const struct {
        int trigger;
        int triggerAfter;
    } cases[] = {{3, 0}, {6, 0}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("TRIGGER " + std::to_string(c.trigger));
        // Each pass first chooses OFF, so the ring holds all seven items again before the next
        // block is shown.
        Choose(Para(), PARA_RING_EXTEACH, 0);
        ASSERT_EQ(TriggerItems(), 7);
        PanelsToBlock();
        Blocks().parameters[PW_EXTERN_TEACH] = 5;
        Blocks().parameters[PW_TRIGGER] = static_cast<uint16_t>(c.trigger);
        ShowLoadedParameters();
        EXPECT_EQ(Value(Para(), PARA_RING_EXTEACH), 5);
        EXPECT_EQ(Dimmed(Para(), PARA_RING_EXTEACH), 0);
        // TRIGGER 0 (CONT) and 1 (SELF) are kept, while 3 and 6 fall back to 0.
        EXPECT_EQ(Value(Para(), PARA_RING_TRIGGER), c.triggerAfter);
        EXPECT_EQ(TriggerItems(), 2);
        EXPECT_EQ(Visible(Panels().data, DATAP_LED_TRIGGER), 1);
        // Writing the panels back into the block yields EXTERN TEACH 5 and the corrected trigger
        // for the next send.
        PanelsToBlock();
        EXPECT_EQ(Blocks().parameters[PW_EXTERN_TEACH], 5);
        EXPECT_EQ(Blocks().parameters[PW_TRIGGER], c.triggerAfter);
    }
}

TEST_F(ParameterLayoutTest, ParameterSetsOnlyWithTriggerPara) {
    const int main = Panels().main;
    // Trigger 6 is PARA, the trigger with which the parameter-set radios are enabled.
    Choose(Para(), PARA_RING_TRIGGER, 6);
    EXPECT_EQ(Dimmed(main, MAINP_RADIO_PARASET1), 0);
    Click(main, MAINP_RADIO_PARASET1);
    EXPECT_EQ(Transfer().parameterSet, 1);

    // Choosing CONT dims both radios and moves the selection and the transfer state back to set 0.
    Choose(Para(), PARA_RING_TRIGGER, 0);
    EXPECT_EQ(Dimmed(main, MAINP_RADIO_PARASET0), 1);
    EXPECT_EQ(Dimmed(main, MAINP_RADIO_PARASET1), 1);
    EXPECT_EQ(Value(main, MAINP_RADIO_PARASET0), 1);
    EXPECT_EQ(Value(main, MAINP_RADIO_PARASET1), 0);
    EXPECT_EQ(Transfer().parameterSet, 0);
}

// Reads the label text of a column of the teach table, for the title checks below.
std::string ColumnTitle(int column) {
    std::string title;
    GetTableColumnAttribute(Panels().pages[PAGE_TEACH], TEACH_TABLE, column, ATTR_COLUMN_LABEL_TEXT,
                            title);
    return title;
}
int ColumnVisible(int column) {
    // Starts at -1, which matches neither 0 nor 1, so the checks fail if nothing is written here.
    int visible = -1;
    GetTableColumnAttribute(Panels().pages[PAGE_TEACH], TEACH_TABLE, column, ATTR_COLUMN_VISIBLE,
                            visible);
    return visible;
}

TEST_F(ParameterLayoutTest, TitlesLabelsAndPagesFollowTheCalculationMode) {
    const int data = Panels().data;
    const int graph = Panels().graph;
    // Tab 2, the 2D data page, is put on show first so that the test can see the 3D page take its
    // place.
    SetActiveTabPage(data, DATAP_TAB_DATA, 2);
    // Calculation mode 3 renames the teach columns, the data and graph labels and one graph ring
    // item, and it sets the Y field's background to 0xFFFF00.
    Choose(Para(), PARA_RING_CALC_MODE, 3);
    EXPECT_EQ(ColumnTitle(3), "M");
    EXPECT_EQ(ColumnTitle(4), "TOL");
    EXPECT_EQ(Text(data, DATAP_NUM_X, ATTR_LABEL_TEXT), "s");
    EXPECT_EQ(Text(graph, GRAPHP_NUM_INT, ATTR_LABEL_TEXT), "M");
    std::string item;
    GetLabelFromIndex(graph, GRAPHP_RING_SIGNAL, 4, item);
    EXPECT_EQ(item, "i");
    EXPECT_EQ(Attr(data, DATAP_NUM_Y, ATTR_TEXT_BGCOLOR), 0xFFFF00);
    EXPECT_EQ(Text(Panels().dataPages[3], DATA_3D_GRAPH_XINT, ATTR_LABEL_TEXT), "s/M");
    int active = -1;
    GetActiveTabPage(data, DATAP_TAB_DATA, active);
    EXPECT_EQ(active, 3) << "the 3D page takes the place of the 2D page on show";
    int visible2d = -1;
    GetTabPageAttribute(data, DATAP_TAB_DATA, 2, ATTR_TAB_VISIBLE, visible2d);
    EXPECT_EQ(visible2d, 0);

    // Mode 0 brings back the other titles, the 0x00FF00 background and tab 2 on show.
    Choose(Para(), PARA_RING_CALC_MODE, 0);
    EXPECT_EQ(ColumnTitle(3), "CTO");
    EXPECT_EQ(ColumnTitle(5), "ITO");
    EXPECT_EQ(Text(data, DATAP_NUM_INT, ATTR_LABEL_TEXT), "INT");
    EXPECT_EQ(Attr(data, DATAP_NUM_Y, ATTR_TEXT_BGCOLOR), 0x00FF00);
    GetActiveTabPage(data, DATAP_TAB_DATA, active);
    EXPECT_EQ(active, 2);
}

TEST_F(ParameterLayoutTest, MinDistHidesTheColourToleranceColumnOfTheMode) {
    // Eval mode 2 hides one of teach columns 3 and 4, chosen by the calculation mode: column 3
    // here, and column 4 after calc mode 2. Eval mode 1 shows both.
    Choose(Para(), PARA_RING_EVAL_MODE, 2);
    EXPECT_EQ(ColumnVisible(3), 0);
    EXPECT_EQ(ColumnVisible(4), 1);
    Choose(Para(), PARA_RING_CALC_MODE, 2);
    EXPECT_EQ(ColumnVisible(3), 1);
    EXPECT_EQ(ColumnVisible(4), 0);
    Choose(Para(), PARA_RING_EVAL_MODE, 1);
    EXPECT_EQ(ColumnVisible(3), 1);
    EXPECT_EQ(ColumnVisible(4), 1);
}

TEST_F(ParameterLayoutTest, ThresholdModesShowTheThresholdTitleAndTheRgbPage) {
    const int data = Panels().data;
    // Starting on tab 2 shows that the threshold mode moves the data panel to tab 0.
    SetActiveTabPage(data, DATAP_TAB_DATA, 2);
    // Eval mode 4 titles column 1 THD, blanks column 2 and hides tabs 1 to 3.
    Choose(Para(), PARA_RING_EVAL_MODE, 4);
    EXPECT_EQ(ColumnTitle(1), "THD");
    EXPECT_EQ(ColumnTitle(2), "");
    for (int page = 1; page <= 3; ++page) {
        int visible = -1;
        GetTabPageAttribute(data, DATAP_TAB_DATA, page, ATTR_TAB_VISIBLE, visible);
        EXPECT_EQ(visible, 0) << page;
    }
    int active = -1;
    GetActiveTabPage(data, DATAP_TAB_DATA, active);
    EXPECT_EQ(active, 0);
}

} // namespace
