// Teach panel 1 through its callbacks, as the operator works it: capture, undo, reset with
// its confirmation, a corrected value, teach, and the titles of both assistants.

#include "teach_assist_test_support.h"

namespace {

using TeachCapturePanel = TeachAssistTest;

// Red is taken from the argument, green and blue are fixed at 2 and 3, and then X, Y and intensity
// follow. A failed ASSERT_EQ ends only this helper.
void Capture(uint16_t red, uint16_t x, uint16_t y, uint16_t intensity) {
    Measurement().record[RW_RED] = red;
    Measurement().record[RW_RED + 1] = 2;
    Measurement().record[RW_RED + 2] = 3;
    Measurement().record[RW_X] = x;
    Measurement().record[RW_X + 1] = y;
    Measurement().record[RW_X + 2] = intensity;
    ASSERT_EQ(OperatorClickCtrl(Panels().teach1, TP1_BUTTON_CAPTURE, CLICK_LEFT), 0);
}

TEST_F(TeachCapturePanel, CapturesShowTheirMeansAndLargestDistances) {
    ShowSubPanel(P1());
    Capture(1, 100, 100, 1000);
    Capture(5, 103, 104, 1003);
    // Cell takes row then column. Columns 1 to 6 are red, green, blue, X, Y and intensity, and the
    // mean table has one row.
    EXPECT_EQ(Number(P1(), TP1_NUM_COUNTER), 2);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 2, 4), 103);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 2, 6), 1003);
    // Means drop the fraction: red (1+5)/2 = 3, X (100+103)/2 = 101, intensity (1000+1003)/2 =
    // 1001.
    const int means[6] = {3, 2, 3, 101, 102, 1001};
    for (int column = 1; column <= 6; ++column) {
        EXPECT_EQ(Cell(P1(), TP1_TABLE_MEAN, 1, column), means[column - 1]) << column;
    }
    // The largest distance from the mean also drops the fraction. Capture 2 at (103, 104) is
    // sqrt(8) from (101, 102), which gives 2, and its intensity 1003 is 2 from 1001.
    EXPECT_EQ(Number(P1(), TP1_NUM_MAX_DELTA_XY), 2);
    EXPECT_EQ(Number(P1(), TP1_NUM_MAX_DELTA_INT), 2);

    // A value corrected by hand counts at once.
    ASSERT_EQ(OperatorTypeInCell(P1(), TP1_TABLE_VALUES, 2, 4, "111"), 0);
    // X 111 moves the X mean to (100+111)/2 = 105, so capture 2 is 6 and 2 away from (105, 102).
    EXPECT_EQ(Cell(P1(), TP1_TABLE_MEAN, 1, 4), 105);
    EXPECT_EQ(Number(P1(), TP1_NUM_MAX_DELTA_XY), 6); // sqrt(36 + 4)
}

TEST_F(TeachCapturePanel, TheHundredAndFirstCaptureOverwritesTheLastRow) {
    ShowSubPanel(P1());
    // These captures fill rows 1 to 100 with X 0 to 99. The 101st capture replaces row 100 instead
    // of adding a row.
    for (int i = 0; i < 100; ++i) {
        Capture(0, static_cast<uint16_t>(i), 0, 0);
    }
    Capture(0, 500, 0, 0);
    EXPECT_EQ(Number(P1(), TP1_NUM_COUNTER), 100);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 99, 4), 98);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 100, 4), 500);
    // The mean is (4851 + 500) / 100 = 53.
    EXPECT_EQ(Cell(P1(), TP1_TABLE_MEAN, 1, 4), (99 * 98 / 2 + 500) / 100);
}

TEST_F(TeachCapturePanel, UndoDownToZeroClearsRowsAndMeans) {
    ShowSubPanel(P1());
    Capture(9, 100, 100, 1000);
    Capture(9, 103, 104, 1003);
    // Undo clears the last capture's row and recomputes the means from the rows that remain.
    Click(P1(), TP1_BUTTON_UNDO);
    EXPECT_EQ(Number(P1(), TP1_NUM_COUNTER), 1);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 2, 4), 0);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_MEAN, 1, 4), 100);
    Click(P1(), TP1_BUTTON_UNDO);
    // At 0 an undo clears row 1 again and leaves everything at 0.
    ASSERT_EQ(SetTableCellVal(P1(), TP1_TABLE_VALUES, {4, 1}, 77), 0);
    // SetTableCellVal takes column then row, so the 77 sits in row 1's X cell.
    Click(P1(), TP1_BUTTON_UNDO);
    EXPECT_EQ(Number(P1(), TP1_NUM_COUNTER), 0);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 1, 4), 0);
    for (int column = 1; column <= 6; ++column) {
        EXPECT_EQ(Cell(P1(), TP1_TABLE_MEAN, 1, column), 0);
    }
    EXPECT_EQ(Number(P1(), TP1_NUM_MAX_DELTA_XY), 0);
    EXPECT_EQ(Number(P1(), TP1_NUM_MAX_DELTA_INT), 0);
}

TEST_F(TeachCapturePanel, ResetAsksFirstAndNoChangesNothing) {
    ShowSubPanel(P1());
    Capture(9, 100, 100, 1000);
    // Each pass shows exactly one confirmation. In both cases the button ends up grey again.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ClearShownPopups();
        QueueConfirm(yes);
        Click(P1(), TP1_BUTTON_RESET);
        ASSERT_EQ(ShownPopups().size(), 1u);
        EXPECT_EQ(ShownPopups()[0].title, "ATTENTION!");
        EXPECT_EQ(ShownPopups()[0].message, "Do you really want to reset the table?");
        EXPECT_EQ(Number(P1(), TP1_NUM_COUNTER), yes ? 0 : 1);
        EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 1, 4), yes ? 0 : 100);
        EXPECT_EQ(Cell(P1(), TP1_TABLE_MEAN, 1, 6), yes ? 0 : 1000);
        EXPECT_EQ(Attribute(P1(), TP1_BUTTON_RESET, ATTR_CMD_BUTTON_COLOR), 0xE0E0E0);
    }
}

// The button is red while the operator is asked.
TEST_F(TeachCapturePanel, ResetButtonIsRedWhileAsking) {
    ShowSubPanel(P1());
    int colourWhileAsking = -1;
    SetPopupObserver(
        [](const ShownPopup&, void* data) {
            GetCtrlAttribute(Panels().teach1, TP1_BUTTON_RESET, ATTR_CMD_BUTTON_COLOR,
                             *static_cast<int*>(data));
        },
        &colourWhileAsking);
    QueueConfirm(false);
    Click(P1(), TP1_BUTTON_RESET);
    // The observer is removed before the check, so later popups cannot write to this local.
    SetPopupObserver(nullptr, nullptr);
    EXPECT_EQ(colourWhileAsking, 0xFF0000);
}

TEST_F(TeachCapturePanel, TeachWritesTheMeansIntoRowNo) {
    struct Case {
        const char* name;
        int calculation;
        int evaluation;
        int no;
        int expected[5]; // the teach row's cells after the teach
        int noAfter;
    };
    // Means X 101, Y 102, INT 1001; colour distance 2, intensity distance 2; VALUE CTO 30
    // with "d+VALUE" (32), VALUE ITO 50 with "VALUE" (50); the row held 7 in every cell.
    const Case cases[] = {
        {"mode 0, FIRST HIT", 0, 0, 3, {101, 102, 32, 1001, 50}, 4},
        {"MIN DIST writes 40", 0, 2, 3, {101, 102, 40, 1001, 50}, 4},
        // In 3D the colour distance takes INT in: sqrt(4 + 4 + 4) = 3.
        {"mode 2 leaves column 5", 2, 0, 3, {101, 102, 1001, 33, 7}, 4},
        {"No. 63 stays", 0, 0, 63, {101, 102, 32, 1001, 50}, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseModes(c.calculation, c.evaluation);
        ShowSubPanel(P1());
        // The confirmed reset starts each case without the previous case's captures.
        QueueConfirm(true);
        Click(P1(), TP1_BUTTON_RESET);
        Capture(9, 100, 100, 1000);
        Capture(9, 103, 104, 1003);
        for (int column = 1; column <= 5; ++column) {
            // SetTableCellVal takes column then row. The 7s show which cells the teach leaves
            // alone, such as column 5 in mode 2.
            ASSERT_EQ(SetTableCellVal(TeachPage(), TEACH_TABLE, {column, c.no + 1}, 7), 0);
        }
        SetCtrlVal(TeachPage(), TEACH_NUM_NO, c.no);
        SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 1);
        // Ring item 2 is the distance-plus-VALUE item, as the titles test checks, and item 0 is
        // VALUE alone.
        SetCtrlVal(P1(), TP1_RING_TEACH_CTO_WITH, 2);
        SetCtrlVal(P1(), TP1_NUM_VALUE_CTO, 30);
        SetCtrlVal(P1(), TP1_RING_TEACH_ITO_WITH, 0);
        SetCtrlVal(P1(), TP1_NUM_VALUE_ITO, 50);
        Click(P1(), TP1_BUTTON_TEACH);
        for (int column = 1; column <= 5; ++column) {
            // Cell takes row then column, the reverse of SetTableCellVal.
            EXPECT_EQ(Cell(TeachPage(), TEACH_TABLE, c.no + 1, column), c.expected[column - 1])
                << "column " << column;
        }
        EXPECT_EQ(Number(TeachPage(), TEACH_NUM_NO), c.noAfter);
    }
}

TEST_F(TeachCapturePanel, TitlesFollowTheCalculationMode) {
    struct Case {
        int calculation;
        const char* column4;
        const char* colourDistance;
        const char* colourChoice;
        const char* item2;
        const char* valueField;
        bool intensityShown;
        const char* graph2;
        const char* display3;
    };
    const Case cases[] = {
        {0, "X", "d (X/Y)", "TEACH CTO WITH", "d (X/Y)+VALUE CTO", "VALUE CTO", true, "X/INT",
         "INT"},
        {1, "s", "d (s/i)", "TEACH siTO WITH", "d (s/i)+VALUE siTO", "VALUE siTO", true, "s/M",
         "M"},
        {2, "X", "d (X/Y/INT)", "TEACH TOL WITH", "d (X/Y/INT)+VALUE TOL", "VALUE TOL", false,
         "X/INT", "INT"},
        {3, "s", "d (s/i/INT)", "TEACH TOL WITH", "d (s/i/INT)+VALUE TOL", "VALUE TOL", false,
         "s/M", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calculation);
        ChooseModes(c.calculation, 0);
        // The teach page's button opens panel 1 with the labels of the chosen mode.
        ClickOnTeachPage(TEACH_BUTTON_TEACH_REC_VAL);
        for (int table : {TP1_TABLE_VALUES, TP1_TABLE_MEAN}) {
            std::string title;
            GetTableColumnAttribute(P1(), table, 4, ATTR_COLUMN_LABEL_TEXT, title);
            EXPECT_EQ(title, c.column4);
        }
        EXPECT_EQ(Text(P1(), TP1_NUM_MAX_DELTA_XY, ATTR_LABEL_TEXT), c.colourDistance);
        EXPECT_EQ(Text(P1(), TP1_RING_TEACH_CTO_WITH, ATTR_LABEL_TEXT), c.colourChoice);
        std::string item;
        GetLabelFromIndex(P1(), TP1_RING_TEACH_CTO_WITH, 2, item);
        EXPECT_EQ(item, c.item2);
        EXPECT_EQ(Text(P1(), TP1_NUM_VALUE_CTO, ATTR_LABEL_TEXT), c.valueField);
        for (int control : {TP1_NUM_MAX_DELTA_INT, TP1_RING_TEACH_ITO_WITH, TP1_NUM_VALUE_ITO}) {
            // Modes 2 and 3 fold intensity into the distance, so the separate intensity controls
            // are hidden.
            EXPECT_EQ(Attribute(P1(), control, ATTR_VISIBLE), c.intensityShown ? 1 : 0);
        }
        EXPECT_EQ(Text(P2(), TP2_GRAPH_XINT, ATTR_LABEL_TEXT), c.graph2);
        EXPECT_EQ(Text(P2(), TP2_NUM_INT, ATTR_LABEL_TEXT), c.display3);
    }
    // MIN DIST locks the colour choice and its value.
    ChooseModes(0, 2);
    EXPECT_EQ(Attribute(P1(), TP1_RING_TEACH_CTO_WITH, ATTR_DIMMED), 1);
    EXPECT_EQ(Attribute(P1(), TP1_NUM_VALUE_CTO, ATTR_DIMMED), 1);
    ChooseModes(0, 0);
    EXPECT_EQ(Attribute(P1(), TP1_NUM_VALUE_CTO, ATTR_DIMMED), 0);
    // The THD modes lock both assistants' buttons on the teach page.
    ChooseModes(0, 4);
    EXPECT_EQ(Attribute(TeachPage(), TEACH_BUTTON_TEACH_MEAN_VAL, ATTR_DIMMED), 1);
    EXPECT_EQ(Attribute(TeachPage(), TEACH_BUTTON_TEACH_REC_VAL, ATTR_DIMMED), 1);
    EXPECT_EQ(Attribute(TeachPage(), TEACH_NUM_NO, ATTR_VISIBLE), 0);
}

} // namespace
