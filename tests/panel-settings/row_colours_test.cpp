// Row colours: the default table, where each row's colour is painted, and the row sections
// of a document read back.

#include <string>

#include <gtest/gtest.h>

#include "panel-settings/panel_settings_fixture.h"
#include "settings/ini_text.h"
#include "settings/row_colours.h"
#include "support/version_profile_print.h"

namespace {

TEST(RowColourTable, FifteenDefaultColoursRepeatOverTheRows) {
    const int expected[15] = {0xFF0000, 0x80FF00, 0x0000FF, 0x000000, 0xFF80C0,
                              0xFFFF00, 0x808000, 0x800080, 0x80FFFF, 0xFF0080,
                              0x400080, 0xFF00FF, 0x008000, 0x408080, 0x800000};
    for (int row = 0; row < kRowColourRowsMax; ++row) {
        EXPECT_EQ(DefaultRowColour(row), expected[row % 15]) << row;
    }
    EXPECT_EQ(DefaultRowColour(15), 0xFF0000);
    EXPECT_EQ(DefaultRowColour(16), 0x80FF00);
    EXPECT_EQ(DefaultRowColour(62), 0x0000FF);
    EXPECT_EQ(DefaultRowColour(63), 0x000000);
    EXPECT_EQ(RowSectionName(63), "TABLE ATTR OF TEACH VECTOR 63");
}

TEST(RowSections, MissingOrBadColoursTakeTheDefaultAndAreListed) {
    IniDocument document;
    IniReadText(document, "[TABLE ATTR OF TEACH VECTOR 0]\r\nRow specification = \"cap\"\r\n"
                          "[TABLE ATTR OF TEACH VECTOR 1]\r\nRow color = 1193046\r\n"
                          "[table attr of teach vector 2]\r\nrow color = 0x10\r\n"
                          "Row specification = \"x\"\r\n"
                          "[TABLE ATTR OF TEACH VECTOR 3]\r\nRow color = -5\r\n"
                          "[TABLE ATTR OF TEACH VECTOR 4]\r\nRow color = 16777216\r\n"
                          "[TABLE ATTR OF TEACH VECTOR 5]\r\nRow color = 16777215\r\n"
                          "Row specification = \"" +
                              std::string(120, 's') + "\"\r\n");
    const RowSectionsRead read = GetRowSections(document, 7);
    ASSERT_EQ(read.rows.size(), 7u);
    EXPECT_EQ(read.rows[0].colour, 0xFF0000);
    EXPECT_EQ(read.rows[0].rowLabel, "cap");
    EXPECT_EQ(read.rows[1].colour, 0x123456);
    EXPECT_EQ(read.rows[1].rowLabel, "");     // missing: empty, and not listed
    EXPECT_EQ(read.rows[2].colour, 0x0000FF); // not an integer
    EXPECT_EQ(read.rows[2].rowLabel, "x");
    EXPECT_EQ(read.rows[3].colour, 0x000000); // no colour: the default of row 3
    EXPECT_EQ(read.rows[4].colour, 0xFF80C0); // beyond 24 bits: the default of row 4
    EXPECT_EQ(read.rows[5].colour, 0xFFFFFF);
    EXPECT_EQ(read.rows[5].rowLabel, std::string(99, 's'));
    EXPECT_EQ(read.rows[6].colour, 0x808000); // no section at all
    EXPECT_EQ(read.unreadList, "TABLE ATTR OF TEACH VECTOR 0\nTABLE ATTR OF TEACH VECTOR 2\n"
                               "TABLE ATTR OF TEACH VECTOR 3\nTABLE ATTR OF TEACH VECTOR 4\n"
                               "TABLE ATTR OF TEACH VECTOR 6\n");
}

TEST(RowSections, WrittenSectionsReadBackAsWritten) {
    IniDocument document;
    const std::vector<RowAttributes> rows = {
        {0x010203, "first \"row\""}, {0xFFFFFF, ""}, {0, "tab\there"}};
    ASSERT_EQ(PutRowSections(document, rows), 0);
    IniDocument back;
    IniReadText(back, IniDocumentToText(document));
    const RowSectionsRead read = GetRowSections(back, 3);
    EXPECT_EQ(read.unreadList, "");
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read.rows[i].colour, rows[i].colour) << i;
        EXPECT_EQ(read.rows[i].rowLabel, rows[i].rowLabel) << i;
    }
}

class RowColoursOnPanels : public SettingsPanelsTest,
                           public ::testing::WithParamInterface<const VersionProfile*> {
protected:
    void SetUp() override { LoadPanels(*GetParam()); }
};

// Teach row r is row r + 1 of the teach (column 6), row-colour and group tables (column 2)
// and row r + 2 of the hold table, whose first row is HOLD FAIL.
TEST_P(RowColoursOnPanels, DefaultColoursArePaintedIntoTheFourTablesAtStart) {
    const int rows = GetParam()->teachRows;
    const int holdFailBefore = CellColour(PAGE_GROUPS, GROUPS_TABLE_HOLD, 2, 1);
    LoadPanelSettings(); // no file
    for (int r = 0; r < rows; ++r) {
        const int colour = DefaultRowColour(r);
        EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, 6, r + 1), colour) << r;
        EXPECT_EQ(CellColour(PAGE_ROW_COLOURS, ROWCOL_TABLE, 2, r + 1), colour) << r;
        EXPECT_EQ(CellColour(PAGE_GROUPS, GROUPS_TABLE_GROUP, 2, r + 1), colour) << r;
        EXPECT_EQ(CellColour(PAGE_GROUPS, GROUPS_TABLE_HOLD, 2, r + 2), colour) << r;
        EXPECT_EQ(RowColours().colours[r], colour) << r;
    }
    EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, 6, 16), 0xFF0000);
    EXPECT_EQ(CellColour(PAGE_GROUPS, GROUPS_TABLE_HOLD, 2, 1), holdFailBefore);
    // Value cells of the teach table from row 4 on are light grey; rows 1 to 3 are not.
    for (int column = 1; column <= 5; ++column) {
        EXPECT_NE(CellColour(PAGE_TEACH, TEACH_TABLE, column, 3), 0xE0E0E0);
        EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, column, 4), 0xE0E0E0);
        EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, column, rows), 0xE0E0E0);
    }
}

// The row sections of the settings file replace colours and row specifications silently; a row
// without a colour keeps its default, one without a row specification gets the empty text.
TEST_P(RowColoursOnPanels, RowSectionsOfTheSettingsFileArePaintedSilently) {
    const int last = GetParam()->teachRows - 1;
    const std::string lastSection = "[TABLE ATTR OF TEACH VECTOR " + std::to_string(last) + "]\r\n";
    SetTableCellVal(Panels().pages[PAGE_ROW_COLOURS], ROWCOL_TABLE, {1, 2}, "left over");
    WriteSettings("[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n"
                  "[TABLE ATTR OF TEACH VECTOR 0]\r\nRow color = 255\r\n"
                  "Row specification = \"blue cap\"\r\n"
                  "[TABLE ATTR OF TEACH VECTOR 1]\r\nRow color = 65280\r\n" +
                  lastSection + "Row specification = \"last\"\r\n");
    LoadPanelSettings();
    EXPECT_TRUE(ShownPopups().empty());
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, 6, 1), 0x0000FF);
    EXPECT_EQ(CellColour(PAGE_GROUPS, GROUPS_TABLE_HOLD, 2, 3), 0x00FF00);
    EXPECT_EQ(CellColour(PAGE_ROW_COLOURS, ROWCOL_TABLE, 2, last + 1), DefaultRowColour(last));
    std::string rowLabel;
    GetTableCellVal(page, ROWCOL_TABLE, {1, 1}, rowLabel);
    EXPECT_EQ(rowLabel, "blue cap");
    GetTableCellVal(page, ROWCOL_TABLE, {1, 2}, rowLabel);
    EXPECT_EQ(rowLabel, "");
    GetTableCellVal(page, ROWCOL_TABLE, {1, last + 1}, rowLabel);
    EXPECT_EQ(rowLabel, "last");
}

// Read for the table attributes file, the rows without a colour are listed to the operator.
TEST_P(RowColoursOnPanels, ReportedReadListsTheRowsWithoutAColour) {
    IniDocument document;
    std::string text;
    for (int r = 0; r < GetParam()->teachRows; ++r) {
        if (r != 1 && r != 3) {
            text += "[TABLE ATTR OF TEACH VECTOR " + std::to_string(r) + "]\r\nRow color = 7\r\n";
        }
    }
    IniReadText(document, text);
    EXPECT_EQ(ReadRowSections(&document, ROW_SECTIONS_REPORTED), 2);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].title, "Attention!");
    EXPECT_EQ(ShownPopups()[0].message,
              "Following teach vectors could not be read \nand where set to default value:\n\n"
              "TABLE ATTR OF TEACH VECTOR 1\nTABLE ATTR OF TEACH VECTOR 3\n");
    EXPECT_EQ(RowColours().colours[0], 7);
    EXPECT_EQ(RowColours().colours[1], 0x80FF00);
    // Silently: the same rows, nothing shown.
    ClearShownPopups();
    EXPECT_EQ(ReadRowSections(&document, ROW_SECTIONS_SILENT), 2);
    EXPECT_TRUE(ShownPopups().empty());
}

// Setting a row colour paints the row's four cells and keeps the colour for saving.
TEST_P(RowColoursOnPanels, SetRowColourPaintsOneRowAndKeepsIt) {
    LoadPanelSettings();
    SetRowColour(0, 0x445566);
    EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, 6, 1), 0x445566);
    EXPECT_EQ(CellColour(PAGE_ROW_COLOURS, ROWCOL_TABLE, 2, 1), 0x445566);
    EXPECT_EQ(CellColour(PAGE_GROUPS, GROUPS_TABLE_GROUP, 2, 1), 0x445566);
    EXPECT_EQ(CellColour(PAGE_GROUPS, GROUPS_TABLE_HOLD, 2, 2), 0x445566);
    EXPECT_EQ(CellColour(PAGE_TEACH, TEACH_TABLE, 6, 2), 0x80FF00);
    EXPECT_EQ(RowColours().colours[0], 0x445566);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, RowColoursOnPanels,
                         ::testing::Values(&kVersion11, &kVersion10), [](const auto& info) {
                             return std::string(info.param->teachRows == 64 ? "V11" : "V10");
                         });

} // namespace
