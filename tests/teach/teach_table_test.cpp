// The teach table's commands as the operator uses them: a CALCULATION MODE change, TEACH
// DATA TO, the context menu's selection commands and the three resets.

#include "teach/teach_test_support.h"

#include "app/table_menus.h"
#include "live/live_display_state.h"
#include "params/transfer.h"

namespace {

// The default profile's teach table holds 64 rows, No. 0 to 63, as the full reset's loop over rows
// 0 to 63 checks.
class TeachTableTest : public TeachPanelsTest {
protected:
    // The data panel shows these values, as the last measurement left them.
    static void ShowOnDataPanel(int red, int green, int blue, int x, int y, int intensity) {
        const int data = Panels().data;
        SetCtrlVal(data, DATAP_NUM_RED, red);
        SetCtrlVal(data, DATAP_NUM_GREEN, green);
        SetCtrlVal(data, DATAP_NUM_BLUE, blue);
        SetCtrlVal(data, DATAP_NUM_X, x);
        SetCtrlVal(data, DATAP_NUM_Y, y);
        SetCtrlVal(data, DATAP_NUM_INT, intensity);
    }
    // The press goes through Click, so the teach tab page comes forward first, as it does for the
    // operator.
    static void PressTeachDataTo() { Click(TeachPage(), TEACH_BUTTON_TEACH_DATA_TO); }
    // A failed ASSERT_EQ inside this void helper ends only the helper. The calling test keeps
    // running.
    static void Menu(int item) { ASSERT_EQ(ChooseCtrlMenuItem(TeachPage(), TEACH_TABLE, item), 0); }
};

TEST_F(TeachTableTest, CalculationModeChangeRearrangesBetween2dAnd3dOnly) {
    SetTeachRow(4, {500, 600, 120, 900, 80});
    Choose(Para(), PARA_RING_CALC_MODE, 1);
    EXPECT_EQ(TeachRow(4), (std::vector<int>{500, 600, 120, 900, 80}));
    // In the 3D layout, columns 3 and 4 swap to 900 and 120 and column 5 becomes 1.
    Choose(Para(), PARA_RING_CALC_MODE, 2);
    EXPECT_EQ(TeachRow(4), (std::vector<int>{500, 600, 900, 120, 1}));
    EXPECT_EQ(TeachWord(Blocks(), 4, 2), 900) << "the blocks follow the table";
    // Back in 2D, the columns swap again and column 5 copies the new column 3, 120. Row 5's ones
    // therefore stay ones.
    Choose(Para(), PARA_RING_CALC_MODE, 0);
    EXPECT_EQ(TeachRow(4), (std::vector<int>{500, 600, 120, 900, 120}));
    EXPECT_EQ(TeachRow(5), (std::vector<int>{1, 1, 1, 1, 1}));
}

// A CALCULATION MODE that no rule names (4, from the sensor or a file) gives the cells no
// known meaning: a change to or from it moves nothing.
TEST_F(TeachTableTest, AModeNoRuleNamesRearrangesNothingToOrFromIt) {
    SetTeachRow(4, {500, 600, 120, 900, 80});
    // The table is copied into the block before mode 4 is written there, so the block's rows match
    // the table when that mode is shown.
    PanelsToBlock();
    Blocks().parameters[PW_CALCULATION_MODE] = 4;
    ShowLoadedParameters();
    ASSERT_EQ(Value(Para(), PARA_RING_CALC_MODE), 4);
    const std::vector<int> row{500, 600, 120, 900, 80};
    ASSERT_EQ(TeachRow(4), row);
    // Every step in the sequence has 4 on one side: 4 to 2, 2 to 4, 4 to 3, 3 to 4, 4 to 0 and 0
    // to 4.
    for (int mode : {2, 4, 3, 4, 0, 4}) {
        SCOPED_TRACE("to mode " + std::to_string(mode));
        Choose(Para(), PARA_RING_CALC_MODE, mode);
        EXPECT_EQ(TeachRow(4), row);
        EXPECT_EQ(TeachRow(5), (std::vector<int>{1, 1, 1, 1, 1}));
    }
    // Between the modes that have a meaning the rows still move.
    Choose(Para(), PARA_RING_CALC_MODE, 2);
    // The change from 4 to 2 left the row as it was, so the change from 2 to 1 is an ordinary
    // 3D-to-2D change: 900 and 120 swap and column 5 takes 900.
    Choose(Para(), PARA_RING_CALC_MODE, 1);
    EXPECT_EQ(TeachRow(4), (std::vector<int>{500, 600, 900, 120, 900}));
}

TEST_F(TeachTableTest, TeachDataToWritesRowNoWithTheDefaultsOfTheModes) {
    const struct {
        int evaluation;
        int calculation;
        int power;
        int toleranceMode;
        std::vector<int> row;
    } cases[] = {
        {0, 0, 1, TEACH_TOLERANCE_ON, {410, 520, 100, 630, 50}},
        {0, 0, 1, TEACH_TOLERANCE_OFF, {410, 520, 7, 630, 7}},
        {2, 2, 0, TEACH_TOLERANCE_ON, {410, 520, 630, 40, 1}},
        {1, 1, 0, TEACH_TOLERANCE_ON, {410, 520, 200, 630, 50}},
    };
    // The data panel supplies X 410, Y 520 and intensity 630. In 2D, column 4 gets the intensity
    // and columns 3 and 5 get tolerances unless the tolerance mode is off, in which case they keep
    // 7. In 3D, column 3 gets 630, column 4 gets 40 and column 5 gets 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.evaluation) + "/" + std::to_string(c.calculation));
        SetCtrlVal(Para(), PARA_RING_EVAL_MODE, c.evaluation);
        SetCtrlVal(Para(), PARA_RING_CALC_MODE, c.calculation);
        SetCtrlVal(Para(), PARA_RING_POWER_MODE, c.power);
        Teach().toleranceMode = static_cast<uint16_t>(c.toleranceMode);
        SetCtrlVal(TeachPage(), TEACH_NUM_NO, 12);
        SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 1);
        // Every cell starts at 7, so a cell that the press leaves alone still reads 7.
        SetTeachRow(12, {7, 7, 7, 7, 7});
        ShowOnDataPanel(1000, 2000, 3000, 410, 520, 630);
        PressTeachDataTo();
        EXPECT_EQ(TeachRow(12), c.row);
        EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), 13);
        EXPECT_EQ(TeachWord(Blocks(), 12, 0), 410) << "the blocks follow the table";
    }
}

TEST_F(TeachTableTest, NoStaysOnTheLastRowAndWithoutAutoIncrement) {
    ShowOnDataPanel(1, 2, 3, 400, 500, 600);
    SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 1);
    // 63 is the last No., so the increment has no row left to move to.
    SetCtrlVal(TeachPage(), TEACH_NUM_NO, 63);
    PressTeachDataTo();
    EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), 63);
    EXPECT_EQ(TeachRow(63)[0], 400);
    SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 0);
    SetCtrlVal(TeachPage(), TEACH_NUM_NO, 3);
    PressTeachDataTo();
    EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), 3);
}

TEST_F(TeachTableTest, ThresholdRedBlueWritesRowsZeroAndOneWhateverNoHolds) {
    // Evaluation mode 5 writes only red into row 0 and blue into row 1, both in column 1. It
    // ignores No. 20 and does not increment it.
    SetCtrlVal(Para(), PARA_RING_EVAL_MODE, 5);
    SetCtrlVal(TeachPage(), TEACH_NUM_NO, 20);
    SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 1);
    ShowOnDataPanel(1111, 2222, 3333, 410, 520, 630);
    PressTeachDataTo();
    EXPECT_EQ(TeachRow(0), (std::vector<int>{1111, 1, 1, 1, 1}));
    EXPECT_EQ(TeachRow(1), (std::vector<int>{3333, 1, 1, 1, 1}));
    // Every cell is 1 after SetUp, so all 1s here means the row at No. was not written.
    EXPECT_EQ(TeachRow(20), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), 20);
}

TEST_F(TeachTableTest, AutomaticColourModeGivesTheTaughtRowTheCurrentColour) {
    Choose(Page(PAGE_ROW_COLOURS), ROWCOL_RING_MODE, 1);
    LiveDisplays().currentColour = 0x3366CC;
    SetCtrlVal(TeachPage(), TEACH_NUM_NO, 5);
    SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 1);
    ShowOnDataPanel(1, 2, 3, 400, 500, 600);
    PressTeachDataTo();
    EXPECT_EQ(RowColours().colours[5], 0x3366CC);
    // No. 5 is table row 6 in the teach, row colour and group tables but row 7 in the hold table,
    // whose rows sit one further down.
    EXPECT_EQ(CellColour(TeachPage(), TEACH_TABLE, 6, 6), 0x3366CC);
    EXPECT_EQ(CellColour(Page(PAGE_ROW_COLOURS), ROWCOL_TABLE, 2, 6), 0x3366CC);
    EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_GROUP, 2, 6), 0x3366CC);
    EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_HOLD, 2, 7), 0x3366CC);
    EXPECT_EQ(RowColours().colours[6], DefaultRowColour(6)) << "the advanced No. is not coloured";
}

TEST_F(TeachTableTest, IncrementSelectionFillsTheBlockRowByRow) {
    // Column 2 of table row 3 is teach row 2.
    SetCell(TeachPage(), TEACH_TABLE, 2, 3, 100);
    // The selection covers rows 3 and 4 and columns 2 to 4, with 100 in its top-left cell.
    SelectCells(TeachPage(), TEACH_TABLE, 3, 2, 2, 3);
    // The answer 10 is the step. The fill runs left to right and then down: 100, 110 and 120, then
    // 130, 140 and 150.
    QueuePrompt("10");
    Menu(TeachMenuItems().incrementSelection);
    EXPECT_EQ(TeachRow(2), (std::vector<int>{1, 100, 110, 120, 1}));
    EXPECT_EQ(TeachRow(3), (std::vector<int>{1, 130, 140, 150, 1}));
    ASSERT_FALSE(ShownPopups().empty());
    EXPECT_EQ(ShownPopups().back().title, "VALUE!");
    EXPECT_EQ(ShownPopups().back().message, "Insert a cell value!");
    EXPECT_EQ(TeachWord(Blocks(), 3, 3), 150) << "the blocks follow the table";
}

TEST_F(TeachTableTest, SetAndResetSelectionSkipTheColourColumn) {
    ApplyRowColours();
    // The selection covers columns 4 to 6 of rows 1 and 2. Column 6 holds the colour, so only
    // columns 4 and 5 take 777.
    SelectCells(TeachPage(), TEACH_TABLE, 1, 4, 2, 3);
    QueuePrompt("777");
    Menu(TeachMenuItems().setSelection);
    EXPECT_EQ(TeachRow(0), (std::vector<int>{1, 1, 1, 777, 777}));
    EXPECT_EQ(TeachRow(1), (std::vector<int>{1, 1, 1, 777, 777}));
    EXPECT_EQ(CellColour(TeachPage(), TEACH_TABLE, 6, 1), DefaultRowColour(0));

    // Answers that are no cell value change nothing.
    for (const char* answer : {"abc", "", "70000", "-3"}) {
        // Text, an empty answer, 70000 and -3 are all refused.
        QueuePrompt(answer);
        Menu(TeachMenuItems().setSelection);
        EXPECT_EQ(TeachRow(0)[3], 777) << answer;
    }
    QueuePromptCancel();
    Menu(TeachMenuItems().setSelection);
    EXPECT_EQ(TeachRow(0)[3], 777);

    // Row 1, columns 5 and 6: the reset puts 1 back in column 5 and skips the colour cell, while
    // column 4 keeps 777.
    SelectCells(TeachPage(), TEACH_TABLE, 1, 5, 1, 2);
    Menu(TeachMenuItems().resetSelection);
    EXPECT_EQ(TeachRow(0), (std::vector<int>{1, 1, 1, 777, 1}));
}

TEST_F(TeachTableTest, IncrementNeedsAValueCellTopLeft) {
    // When the top-left cell is the colour cell, no prompt is shown, so no popup is logged.
    SelectCells(TeachPage(), TEACH_TABLE, 1, 6, 1, 1);
    Menu(TeachMenuItems().incrementSelection);
    EXPECT_TRUE(ShownPopups().empty()) << "no prompt for the colour column";
}

TEST_F(TeachTableTest, ResetTeachTableAfterConfirmationDeletesTheRegions) {
    SetTeachRow(0, {500, 600, 120, 900, 80});
    SetCtrlVal(TeachPage(), TEACH_NUM_NO, 9);
    // This types 510 into table row 1, column 1, which is teach row 0.
    TypeInCell(TeachPage(), TEACH_TABLE, 1, 1, "510");
    // dataPages[2] holds the 2D graphs, with one colour plot per teach row and one intensity plot.
    const int plane = Panels().dataPages[2];
    EXPECT_EQ(Plots(plane, DATA_2D_GRAPH_COLOR), 64) << "an edit draws every row";
    EXPECT_EQ(Plots(plane, DATA_2D_GRAPH_INT), 1);

    QueueConfirm(false);
    Click(TeachPage(), TEACH_BUTTON_RESET_TABLE);
    EXPECT_EQ(TeachRow(0)[0], 510);
    EXPECT_EQ(Plots(plane, DATA_2D_GRAPH_COLOR), 64);

    QueueConfirm(true);
    Click(TeachPage(), TEACH_BUTTON_RESET_TABLE);
    EXPECT_EQ(ShownPopups().back().message, "Do you really want to reset the table?");
    EXPECT_EQ(ShownPopups().back().title, "ATTENTION!");
    // A confirmed reset puts 1 in each value cell, sets No. to 0 and deletes every plot on the 2D
    // and 3D pages.
    for (int row = 0; row < 64; ++row) {
        EXPECT_EQ(TeachRow(row), (std::vector<int>{1, 1, 1, 1, 1})) << row;
    }
    EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), 0);
    EXPECT_EQ(Plots(plane, DATA_2D_GRAPH_COLOR), 0);
    EXPECT_EQ(Plots(plane, DATA_2D_GRAPH_INT), 0);
    for (int graph : {DATA_3D_GRAPH_XY, DATA_3D_GRAPH_XINT, DATA_3D_GRAPH_YINT}) {
        EXPECT_EQ(Plots(Panels().dataPages[3], graph), 0);
    }
    EXPECT_EQ(TeachWord(Blocks(), 0, 0), 510) << "the blocks follow only at the next read";
}

TEST_F(TeachTableTest, GroupAndHoldResets) {
    SetCell(Groups(), GROUPS_TABLE_GROUP, 1, 3, 2);
    SetCell(Groups(), GROUPS_TABLE_HOLD, 1, 1, 44);
    // Rows 1 and 65 are the first and last rows of the 65-row hold table, and 250 is the value the
    // hold reset writes.
    SetCell(Groups(), GROUPS_TABLE_HOLD, 1, 65, 44);
    SetCtrlVal(Groups(), GROUPS_NUM_RESET_HOLD, 250);
    QueueConfirm(true);
    Click(Groups(), GROUPS_BUTTON_RESET_GROUP_TABLE);
    // The group reset also paints the cell white.
    EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_GROUP, 1, 3), 0);
    EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_GROUP, 1, 3), 0xFFFFFF);
    QueueConfirm(false);
    Click(Groups(), GROUPS_BUTTON_RESET_HOLD_TABLE);
    EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_HOLD, 1, 1), 44);
    QueueConfirm(true);
    Click(Groups(), GROUPS_BUTTON_RESET_HOLD_TABLE);
    EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_HOLD, 1, 1), 250);
    EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_HOLD, 1, 65), 250);
}

TEST_F(TeachTableTest, CellValuesAtTheTopOfTheRangeGoBackUnchanged) {
    Blocks().parameters[PW_CALCULATION_MODE] = 0;
    // The three 65535s go into the panels. Zeroing the block afterwards means that any 65535 read
    // back after PanelsToBlock can only have come from the panels.
    TeachWord(Blocks(), 2, 3) = 65535;
    TeachWord(Blocks(), 2, TRW_GROUP) = 65535;
    TeachWord(Blocks(), 2, TRW_HOLD) = 65535;
    BlockToPanels();
    TeachWord(Blocks(), 2, 3) = 0;
    TeachWord(Blocks(), 2, TRW_GROUP) = 0;
    TeachWord(Blocks(), 2, TRW_HOLD) = 0;
    PanelsToBlock();
    EXPECT_EQ(TeachWord(Blocks(), 2, 3), 65535);
    EXPECT_EQ(TeachWord(Blocks(), 2, TRW_GROUP), 65535);
    EXPECT_EQ(TeachWord(Blocks(), 2, TRW_HOLD), 65535);
}

} // namespace
