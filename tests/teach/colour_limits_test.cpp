// The limits on colours and groups with their messages, and the row marking.

#include "teach/teach_test_support.h"

#include "teach/parameter_layout.h"

namespace {

class ColourLimitsTest : public TeachPanelsTest {};

// Without colour groups, each output mode caps MAX VEC NO. Typing 5 gives 3 in mode 1 and 2 in
// modes 0 and 2, each with one INFO message. A value within the cap (3 in mode 1, 2 in mode 0) is
// kept without a message.
TEST_F(ColourLimitsTest, MaxColoursWithoutGroupsByOutputMode) {
    const struct {
        int outmode;
        int maxVecNo;
        int expected;
        int messages;
    } cases[] = {{1, 5, 3, 1}, {0, 5, 2, 1}, {2, 3, 2, 1}, {1, 3, 3, 0}, {0, 2, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outmode) + "/" + std::to_string(c.maxVecNo));
        // Popups are cleared on each pass, so Messages and back() see only this case's message.
        ClearShownPopups();
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
        SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 0);
        SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, c.outmode);
        Type(Para(), PARA_NUM_MAX_VEC_NO, c.maxVecNo);
        EXPECT_EQ(Value(Para(), PARA_NUM_MAX_VEC_NO), c.expected);
        EXPECT_EQ(Messages("INFO!"), c.messages);
        if (c.messages > 0) {
            EXPECT_NE(ShownPopups().back().message.find("the maximum number is 64."),
                      std::string::npos);
        }
    }
}

// The check starts on the TEACH page. The correction of 40 colours in mode 1 down to 3 switches
// the view to the parameter page.
TEST_F(ColourLimitsTest, TheCorrectionShowsTheParameterPage) {
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_TEACH);
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 0);
    SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, 1);
    SetCtrlVal(Para(), PARA_NUM_MAX_VEC_NO, 40);
    CheckColourLimits();
    EXPECT_EQ(ActivePage(), PAGE_PARAMETER);
    EXPECT_EQ(Value(Para(), PARA_NUM_MAX_VEC_NO), 3);
    EXPECT_EQ(Messages("INFO!"), 1);
}

// With groups on, 64 is taken in output mode 0 and no popup appears at all.
TEST_F(ColourLimitsTest, WithColourGroupsSixtyFourColoursAreAcceptedSilently) {
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 1);
    SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, 0);
    Type(Para(), PARA_NUM_MAX_VEC_NO, 64);
    EXPECT_EQ(Value(Para(), PARA_NUM_MAX_VEC_NO), 64);
    EXPECT_TRUE(ShownPopups().empty());
}

TEST_F(ColourLimitsTest, GroupsTheDirectModeCannotShowBecomeZeroOnRed) {
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 1);
    SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, 0);
    // SetCell writes groups 0, 1, 2, 2 into rows 1 to 4 of column 1 without running the rules; the
    // cell typed below runs them.
    const int groups[] = {0, 1, 2, 2};
    for (int row = 1; row <= 4; ++row) {
        SetCell(Groups(), GROUPS_TABLE_GROUP, 1, row, groups[row - 1]);
    }
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    // The operator's edit of a group cell runs the rules.
    TypeInCell(Groups(), GROUPS_TABLE_GROUP, 5, 1, "1");
    // Rows with group 0 or 1 keep their values and colour 0xFFFFFF. Rows with group 2 are set to 0
    // and coloured 0xFF0000.
    const int expected[][2] = {{0, 0xFFFFFF}, {1, 0xFFFFFF}, {0, 0xFF0000}, {0, 0xFF0000}};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_GROUP, 1, row), expected[row - 1][0]) << row;
        EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_GROUP, 1, row), expected[row - 1][1]) << row;
    }
    ASSERT_EQ(Messages("INFO!"), 1);
    EXPECT_NE(ShownPopups().back().message.find("2 groups are possible! GROUP 0 and 1."),
              std::string::npos);
    // Besides the message, the correction switches the view to the groups page.
    EXPECT_EQ(ActivePage(), PAGE_GROUPS);
}

// In output mode 1, group 2 stays and group 3 becomes 0, with one message.
TEST_F(ColourLimitsTest, BinaryAllowsGroupTwo) {
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 1);
    SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, 1);
    SetCell(Groups(), GROUPS_TABLE_GROUP, 1, 1, 2);
    SetCell(Groups(), GROUPS_TABLE_GROUP, 1, 2, 3);
    CheckColourLimits();
    EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_GROUP, 1, 1), 2);
    EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_GROUP, 1, 2), 0);
    EXPECT_EQ(Messages("INFO!"), 1);
}

TEST_F(ColourLimitsTest, MaxVecNoThreeMarksTheActiveRowsOfTheFourTables) {
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 1);
    Type(Para(), PARA_NUM_MAX_VEC_NO, 3);
    const int green = 0x008000;
    const int red = 0xFF0000;
    for (const auto& [page, table] :
         {std::pair{PAGE_TEACH, TEACH_TABLE}, std::pair{PAGE_ROW_COLOURS, ROWCOL_TABLE},
          std::pair{PAGE_GROUPS, GROUPS_TABLE_GROUP}}) {
        // Rows up to MAX VEC NO are marked green and the rest red, across all 64 rows of each of
        // the three tables.
        for (int row = 1; row <= 64; ++row) {
            EXPECT_EQ(RowLabelColour(Page(page), table, row), row <= 3 ? green : red)
                << table << " row " << row;
        }
    }
    // The hold table has 65 rows and one more green row than MAX VEC NO: rows 1 to 4 when it is 3.
    for (int row = 1; row <= 65; ++row) {
        EXPECT_EQ(RowLabelColour(Groups(), GROUPS_TABLE_HOLD, row), row <= 4 ? green : red)
            << "hold row " << row;
    }
}

// Runs the colour limit tests with the version 10 profile.
class ColourLimitsV10Test : public ColourLimitsTest {
protected:
    const VersionProfile& Profile() const override { return kVersion10; }
};

TEST_F(ColourLimitsV10Test, TheMessageNamesThirtyOneRows) {
    SetCtrlVal(Groups(), GROUPS_RING_COLOR_GROUP, 0);
    SetCtrlVal(Para(), PARA_RING_DIG_OUTMODE, 1);
    // Under this profile the same cap of 3 applies, but the message names 31 instead of 64.
    Type(Para(), PARA_NUM_MAX_VEC_NO, 9);
    EXPECT_EQ(Value(Para(), PARA_NUM_MAX_VEC_NO), 3);
    ASSERT_EQ(Messages("INFO!"), 1);
    EXPECT_NE(ShownPopups().back().message.find("the maximum number is 31."), std::string::npos);
}

} // namespace
