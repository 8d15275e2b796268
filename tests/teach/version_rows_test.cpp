// The row counts of the two programs, 64 teach rows (65 hold rows, No. up to 63) and 31 (32,
// No. up to 30), reached at their last row by the hold reset, SET ROW COLOR, TEACH DATA TO
// and the SAVE of the table attributes.

#include "teach/teach_test_support.h"

#include <fstream>

#include "support/temp_folder.h"
#include "support/version_profile_print.h"

namespace {

// The fixture loads the profile under test. For example, 64 teach rows give 65 hold rows and a
// last No. of 63.
class VersionRowsTest : public TeachPanelsTest,
                        public ::testing::WithParamInterface<const VersionProfile*> {
protected:
    const VersionProfile& Profile() const override { return *GetParam(); }
    int TeachRows() const { return GetParam()->teachRows; }
    int HoldRows() const { return TeachRows() + 1; }
    int LastNo() const { return TeachRows() - 1; }
};

TEST_P(VersionRowsTest, TheTablesHoldTheRowsOfTheVersion) {
    int value = 0;
    EXPECT_EQ(GetTableCellVal(TeachPage(), TEACH_TABLE, {1, TeachRows()}, value), 0);
    // Reading the last row succeeds, and reading one row past it returns an error.
    EXPECT_NE(GetTableCellVal(TeachPage(), TEACH_TABLE, {1, TeachRows() + 1}, value), 0);
    EXPECT_EQ(GetTableCellVal(Groups(), GROUPS_TABLE_HOLD, {1, HoldRows()}, value), 0);
    EXPECT_NE(GetTableCellVal(Groups(), GROUPS_TABLE_HOLD, {1, HoldRows() + 1}, value), 0);
}

TEST_P(VersionRowsTest, HoldResetReachesTheLastHoldRow) {
    SetCell(Groups(), GROUPS_TABLE_HOLD, 1, 1, 44);
    SetCell(Groups(), GROUPS_TABLE_HOLD, 1, HoldRows() - 1, 44);
    SetCell(Groups(), GROUPS_TABLE_HOLD, 1, HoldRows(), 44);
    SetCtrlVal(Groups(), GROUPS_NUM_RESET_HOLD, 250);
    QueueConfirm(true);
    Click(Groups(), GROUPS_BUTTON_RESET_HOLD_TABLE);
    for (int row : {1, HoldRows() - 1, HoldRows()}) {
        EXPECT_EQ(Cell(Groups(), GROUPS_TABLE_HOLD, 1, row), 250) << "hold row " << row;
    }
}

TEST_P(VersionRowsTest, SetRowColourOnTheLastTeachRowPaintsTheLastHoldRow) {
    const int rc = Page(PAGE_ROW_COLOURS);
    Type(rc, ROWCOL_NUM_ROW, LastNo());
    ASSERT_EQ(Value(rc, ROWCOL_NUM_ROW), LastNo());
    Choose(rc, ROWCOL_RING_COLOR, 0x0000FF);
    Click(rc, ROWCOL_BUTTON_SET_ROW_COLOR);
    // The teach, row colour and group tables show No. n in row n+1, and the hold table shows it in
    // row n+2.
    EXPECT_EQ(CellColour(TeachPage(), TEACH_TABLE, 6, TeachRows()), 0x0000FF);
    EXPECT_EQ(CellColour(rc, ROWCOL_TABLE, 2, TeachRows()), 0x0000FF);
    EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_GROUP, 2, TeachRows()), 0x0000FF);
    EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_HOLD, 2, TeachRows() + 1), 0x0000FF);
    EXPECT_EQ(RowColours().colours[LastNo()], 0x0000FF);
    // The hold row directly above stays unpainted, which shows the extra offset of one row.
    EXPECT_NE(CellColour(Groups(), GROUPS_TABLE_HOLD, 2, TeachRows()), 0x0000FF);
}

TEST_P(VersionRowsTest, NoStopsAtTheLastRow) {
    const int data = Panels().data;
    SetCtrlVal(data, DATAP_NUM_X, 400);
    SetCtrlVal(data, DATAP_NUM_Y, 500);
    SetCtrlVal(data, DATAP_NUM_INT, 600);
    SetCtrlVal(TeachPage(), TEACH_CHECK_INC, 1);
    Type(TeachPage(), TEACH_NUM_NO, LastNo() - 1);
    ASSERT_EQ(Value(TeachPage(), TEACH_NUM_NO), LastNo() - 1);
    // Each row is set to 7 before the press, so 400 proves it was written. The third press finds
    // No. still at the last row and writes that row again.
    for (int teachRow : {LastNo() - 1, LastNo(), LastNo()}) {
        SetTeachRow(teachRow, {7, 7, 7, 7, 7});
        Click(TeachPage(), TEACH_BUTTON_TEACH_DATA_TO);
        EXPECT_EQ(TeachRow(teachRow)[0], 400) << teachRow;
    }
    EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), LastNo());
    // The field itself takes no row beyond the last.
    Type(TeachPage(), TEACH_NUM_NO, TeachRows());
    // Typing one past the last row leaves the field at the last No.
    EXPECT_EQ(Value(TeachPage(), TEACH_NUM_NO), LastNo());
}

// Counts the lines of a file that begin with the given text.
int LinesBeginningWith(const std::string& path, const std::string& start, std::string& last) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // rfind from position 0 matches only a prefix. last keeps the final matching line and is
        // left as it was if nothing matches. A file that cannot be opened counts 0.
        if (line.rfind(start, 0) == 0) {
            ++n;
            last = line;
        }
    }
    return n;
}

TEST_P(VersionRowsTest, SaveWritesOneSectionPerTeachRow) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("TableAttributes.ini");
    // The file dialog answers with this path as a new file.
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    Click(Page(PAGE_ROW_COLOURS), ROWCOL_BUTTON_SAVE);
    std::string last;
    EXPECT_EQ(LinesBeginningWith(path, "[TABLE ATTR OF TEACH VECTOR ", last), TeachRows());
    // Sections run from 0 to the last No. getline splits only at '\n', so the '\r' of CR LF line
    // endings stays on the line.
    EXPECT_EQ(last, "[TABLE ATTR OF TEACH VECTOR " + std::to_string(LastNo()) + "]\r");
    EXPECT_EQ(LinesBeginningWith(path, "Row color", last), TeachRows());
    EXPECT_EQ(LinesBeginningWith(path, "Row specification", last), TeachRows());
}

INSTANTIATE_TEST_SUITE_P(BothVersions, VersionRowsTest, ::testing::Values(&kVersion11, &kVersion10),
                         [](const auto& info) {
                             // The profile with 64 rows is named V11 and any other is named V10.
                             return std::string(info.param->teachRows == 64 ? "V11" : "V10");
                         });

} // namespace
