// The row-colour page: colour mode, SET ROW COLOR, RESET, and the table attributes file.

#include "teach/teach_test_support.h"

#include <filesystem>
#include <fstream>

#include "settings/file_paths.h"
#include "settings/ini_document.h"
#include "support/temp_folder.h"

namespace {

class RowColourPageTest : public TeachPanelsTest {
protected:
    void SetUp() override {
        TeachPanelsTest::SetUp();
        // FilePaths is shared state, so clearing it lets the SAVE test see only the path that SAVE
        // itself stores.
        FilePaths() = {};
        // Tests that click nothing, such as Row15TakesTheColourOfRow0, check the table colours
        // this call leaves.
        ApplyRowColours();
    }
    static int Rc() { return Page(PAGE_ROW_COLOURS); }
    static std::string RowLabel(int row) {
        std::string text;
        // Column 1 holds the row's label, and table rows count from 1, so row r sits in table row
        // r + 1.
        GetTableCellVal(Rc(), ROWCOL_TABLE, TablePoint{1, row + 1}, text);
        return text;
    }
    // A row's colour must agree in five places: column 6 of the teach table, the row-colour table,
    // both group tables and RowColours. The hold table has one row ahead of the rows, hence row +
    // 2.
    static void ExpectRowPainted(int row, int colour) {
        EXPECT_EQ(CellColour(TeachPage(), TEACH_TABLE, 6, row + 1), colour) << row;
        EXPECT_EQ(CellColour(Rc(), ROWCOL_TABLE, 2, row + 1), colour) << row;
        EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_GROUP, 2, row + 1), colour) << row;
        EXPECT_EQ(CellColour(Groups(), GROUPS_TABLE_HOLD, 2, row + 2), colour) << row;
        EXPECT_EQ(RowColours().colours[row], colour) << row;
    }
};

TEST_F(RowColourPageTest, Row15TakesTheColourOfRow0) {
    ExpectRowPainted(15, 0xFF0000);
    ExpectRowPainted(0, 0xFF0000);
    ExpectRowPainted(16, DefaultRowColour(1));
}

TEST_F(RowColourPageTest, SetRowColourPaintsTheFourTablesAndRedrawsTheRegions) {
    Type(Rc(), ROWCOL_NUM_ROW, 0);
    Choose(Rc(), ROWCOL_RING_COLOR, 0x0000FF);
    Click(Rc(), ROWCOL_BUTTON_SET_ROW_COLOR);
    ExpectRowPainted(0, 0x0000FF);
    // SET ROW COLOR redraws all 64 regions on the 2D colour graph, not only the row that changed.
    EXPECT_EQ(Plots(Panels().dataPages[2], DATA_2D_GRAPH_COLOR), 64);
}

TEST_F(RowColourPageTest, AutomaticModeLocksTheManualControlsAndShowsTheIndicator) {
    // Ring value 1 is the automatic mode, and value 0 gives the manual controls back and hides the
    // indicator again.
    Choose(Rc(), ROWCOL_RING_MODE, 1);
    for (int control : {ROWCOL_NUM_ROW, ROWCOL_RING_COLOR, ROWCOL_BUTTON_SET_ROW_COLOR}) {
        EXPECT_EQ(Dimmed(Rc(), control), 1) << control;
    }
    EXPECT_EQ(Visible(Panels().data, DATAP_COLOR_RGB), 1);
    Choose(Rc(), ROWCOL_RING_MODE, 0);
    EXPECT_EQ(Dimmed(Rc(), ROWCOL_BUTTON_SET_ROW_COLOR), 0);
    EXPECT_EQ(Visible(Panels().data, DATAP_COLOR_RGB), 0);
}

TEST_F(RowColourPageTest, ResetAfterConfirmationRestoresDefaultsAndClearsLabels) {
    SetRowColour(3, 0x123456);
    SetTableCellVal(Rc(), ROWCOL_TABLE, TablePoint{1, 4}, std::string("glossy"));
    // The first RESET is answered no and must change nothing, and only the confirmed second one
    // restores the default and clears the label.
    QueueConfirm(false);
    Click(Rc(), ROWCOL_BUTTON_RESET);
    ExpectRowPainted(3, 0x123456);
    QueueConfirm(true);
    Click(Rc(), ROWCOL_BUTTON_RESET);
    ExpectRowPainted(3, DefaultRowColour(3));
    EXPECT_EQ(RowLabel(3), "");
}

TEST_F(RowColourPageTest, SavedAttributesComeBackWithGet) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("TableAttributes.ini");
    SetRowColour(2, 0x445566);
    SetTableCellVal(Rc(), ROWCOL_TABLE, TablePoint{1, 3}, std::string("red cap"));
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    Click(Rc(), ROWCOL_BUTTON_SAVE);
    // When writing succeeds, SAVE shows no popup beyond the file selection.
    EXPECT_TRUE(ShownPopups().size() == 1) << "only the file selection";
    EXPECT_EQ(FilePaths().tableAttributesFile, path);

    // Clearing the rows between SAVE and GET makes the checks below prove that GET read them from
    // the file.
    ResetRowAttributes();
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    Click(Rc(), ROWCOL_BUTTON_GET);
    ExpectRowPainted(2, 0x445566);
    EXPECT_EQ(RowLabel(2), "red cap");
    EXPECT_EQ(Messages("Attention!"), 0);

    // The saved file is read here apart from GET, to check the type and version keys it carries.
    IniDocument* document = Ini_New(0);
    ASSERT_EQ(Ini_ReadFromFile(document, path), 0);
    EXPECT_EQ(TableAttributesFileType(*document), "Table Attributes");
    EXPECT_EQ(TableAttributesVersion(*document), "TALVEX-Vedir V1.1");
    Ini_Dispose(document);
}

// A row specification holds at most 99 characters from the moment it is entered, so a SAVE
// and GET give back what the table showed. The limit counts the bytes a file holds: a
// character of two bytes that would end past byte 99 is left out whole.
TEST_F(RowColourPageTest, EnteredRowLabelsKeepNinetyNineCharactersThroughSaveAndGet) {
    const std::string exact(99, 'e');
    const std::string twoByte = std::string(98, 'u') + "\xC3\xBC"; // 98 letters and "ü"
    // Row 0 loses the 25 letters past 99. Row 3's 98 letters plus a two-byte character make 100
    // bytes, so the character goes. Row 4's 97 letters plus two bytes make 99, so it stays.
    const struct {
        int row;
        std::string typed;
        std::string kept;
    } cases[] = {
        {0, std::string(99, 'a') + "BCDEFGHIJKLMNOPQRSTUVWXYZ", std::string(99, 'a')},
        {1, exact, exact},
        {2, "short", "short"},
        {3, twoByte, std::string(98, 'u')},
        {4, std::string(97, 'g') + "\xC3\xBC", std::string(97, 'g') + "\xC3\xBC"},
    };
    for (const auto& c : cases) {
        TypeInCell(Rc(), ROWCOL_TABLE, c.row + 1, 1, c.typed);
        EXPECT_EQ(RowLabel(c.row), c.kept) << c.row;
    }
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("labels.ini");
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    Click(Rc(), ROWCOL_BUTTON_SAVE);
    // Resetting between SAVE and GET means the labels compared below can only have come from the
    // file.
    ResetRowAttributes();
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    Click(Rc(), ROWCOL_BUTTON_GET);
    for (const auto& c : cases) {
        EXPECT_EQ(RowLabel(c.row), c.kept) << c.row;
    }
    EXPECT_EQ(Messages("Attention!"), 0);
}

TEST_F(RowColourPageTest, AVersion10FileAsksAndListsTheRowsItLacks) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("old.ini");
    {
        IniDocument* document = Ini_New(0);
        // Writes a V1.0 file holding only rows 0..30, all with one colour and one label.
        ASSERT_EQ(PutTableAttributesInfo(*document, "TALVEX-Vedir V1.0"), 0);
        std::vector<RowAttributes> rows(31, RowAttributes{0x010203, "v10"});
        ASSERT_EQ(PutRowSections(*document, rows), 0);
        ASSERT_EQ(Ini_WriteToFile(document, path), 0);
        Ini_Dispose(document);
    }
    // Row 40 gets a colour the file cannot hold, showing that GET puts rows missing from the file
    // back to their defaults.
    SetRowColour(40, 0x999999);
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    // GET asks before reading a V1.0 file, and the queued yes lets it go on.
    QueueConfirm(true);
    Click(Rc(), ROWCOL_BUTTON_GET);
    ExpectRowPainted(30, 0x010203);
    ExpectRowPainted(40, DefaultRowColour(40));
    EXPECT_EQ(RowLabel(30), "v10");
    ASSERT_EQ(Messages("Attention!"), 1);
    const std::string& list = ShownPopups().back().message;
    // The popup lists the rows the file lacks, checked at the first, 31, and the last, 63. Row 30,
    // which the file holds, is absent.
    EXPECT_NE(list.find("TABLE ATTR OF TEACH VECTOR 31\n"), std::string::npos);
    EXPECT_NE(list.find("TABLE ATTR OF TEACH VECTOR 63\n"), std::string::npos);
    EXPECT_EQ(list.find("TABLE ATTR OF TEACH VECTOR 30\n"), std::string::npos);
}

TEST_F(RowColourPageTest, WrongTypeAnsweredNoReadsNothing) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("other.ini");
    // The file's type is not Table Attributes, and answering no to the question this raises leaves
    // row 1 as it was set.
    std::ofstream(path) << "[GENERAL INFO]\nFILE TYPE: = \"Parameter\"\n";
    SetRowColour(1, 0x777777);
    QueueFileSelection(path, VAL_EXISTING_FILE_SELECTED);
    QueueConfirm(false);
    Click(Rc(), ROWCOL_BUTTON_GET);
    EXPECT_EQ(ShownPopups().back().message, "No parameter where read!");
    ExpectRowPainted(1, 0x777777);
}

TEST_F(RowColourPageTest, CancelledSelectionAndFailedWriteAreReported) {
    QueueFileSelection("", VAL_NO_FILE_SELECTED);
    Click(Rc(), ROWCOL_BUTTON_SAVE);
    EXPECT_EQ(ShownPopups().back().message, "No file was selected!");

    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    // The folder does not exist, so the write fails and the popup names the full path.
    const std::string path = folder.file("missing-folder/TableAttributes.ini");
    QueueFileSelection(path, VAL_NEW_FILE_SELECTED);
    Click(Rc(), ROWCOL_BUTTON_SAVE);
    EXPECT_EQ(ShownPopups().back().title, "ATTENTION!");
    EXPECT_EQ(ShownPopups().back().message,
              "The table attributes file could not be written!\n" + path);
}

} // namespace
