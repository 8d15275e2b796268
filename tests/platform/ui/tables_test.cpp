// Table cells, limits, cell/column/row attributes, selection and the active cell.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace ui_test {
namespace {

using TablesTest = UiTest;

// Columns of the test table: 1 numeric 0..100 (integers), 2 numeric -10..10 with two
// decimals, 3 text.
TEST_F(TablesTest, NumericCellsAreLimitedAndRoundedToTheirColumn) {
    struct Case {
        TablePoint cell;
        double set;
        double expected;
    };
    // TablePoint is {column, row}. In column 1, 500 is cut to 100, -5 is raised to 0 and 7.6
    // rounds to 8. In column 2, 3.14159 becomes 3.14, -99.5 is cut to -10, 10.0 stays at the upper
    // limit and -0.005 becomes -0.01.
    const Case cases[] = {
        {{1, 1}, 42, 42},        {{1, 2}, 500, 100},   {{1, 3}, -5, 0},    {{1, 4}, 7.6, 8},
        {{2, 1}, 3.14159, 3.14}, {{2, 2}, -99.5, -10}, {{2, 3}, 10.0, 10}, {{2, 4}, -0.005, -0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "column " << c.cell.column << " row " << c.cell.row << " set " << c.set);
        ASSERT_EQ(SetTableCellVal(main_, MAIN_TABLE, c.cell, c.set), 0);
        double d = 0;
        EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, c.cell, d), 0);
        // A tolerance is used because rounded values such as 3.14 and -0.01 are not exact as
        // doubles.
        EXPECT_NEAR(d, c.expected, 1e-9);
    }
    EXPECT_EQ(SetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 1}, 77), 0);
    int i = 0;
    uint16_t u = 0;
    // A numeric cell can be read into int and uint16_t as well as into double.
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 1}, i), 0);
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 1}, u), 0);
    EXPECT_EQ(i, 77);
    EXPECT_EQ(u, 77);
    // -2.5 is inside column 2's limits and is stored as is. Read as uint16_t, it comes back as 0.
    EXPECT_EQ(SetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 1}, -2.5), 0);
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 1}, u), 0);
    EXPECT_EQ(u, 0) << "a negative cell read as uint16_t is cut to 0";
    EXPECT_TRUE(Events().empty()) << "the program's cell values raise no events";
}

TEST_F(TablesTest, TextCellsAndWrongTypesAndCells) {
    // Column 3 is the text column; its cells hold strings only.
    EXPECT_EQ(SetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 2}, "sample A"), 0);
    std::string text;
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 2}, text), 0);
    EXPECT_EQ(text, "sample A");
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 1}, text), 0);
    EXPECT_EQ(text, "") << "text cells start empty";

    int i = 0;
    double d = 0;
    struct Case {
        const char* what;
        int result;
        int expected;
    };
    // Each call runs while the array is built, in order, and only its return code is kept. The
    // table has 3 columns and 4 rows counted from 1, so column 0, row 0, column 4 and row 5 are
    // out of range. NaN and non-table controls give UIE_BAD_VALUE_TYPE, while an unknown control
    // or panel has its own code.
    const Case cases[] = {
        {"text into a numeric cell",
         SetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 1}, std::string("5")),
         UIE_BAD_VALUE_TYPE},
        {"number into a text cell", SetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 1}, 5),
         UIE_BAD_VALUE_TYPE},
        {"text from a numeric cell", GetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 1}, text),
         UIE_BAD_VALUE_TYPE},
        {"number from a text cell", GetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 1}, i),
         UIE_BAD_VALUE_TYPE},
        {"not a number", SetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 1}, std::nan("")),
         UIE_BAD_VALUE_TYPE},
        {"column 0", GetTableCellVal(main_, MAIN_TABLE, TablePoint{0, 1}, d),
         UIE_INDEX_OUT_OF_RANGE},
        {"row 0", GetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 0}, d), UIE_INDEX_OUT_OF_RANGE},
        {"column 4", SetTableCellVal(main_, MAIN_TABLE, TablePoint{4, 1}, 1),
         UIE_INDEX_OUT_OF_RANGE},
        {"row 5", SetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 5}, 1), UIE_INDEX_OUT_OF_RANGE},
        {"not a table", SetTableCellVal(main_, MAIN_NAME, TablePoint{1, 1}, 1), UIE_BAD_VALUE_TYPE},
        {"no such control", SetTableCellVal(main_, UNKNOWN_CONTROL, TablePoint{1, 1}, 1),
         UIE_BAD_CONTROL},
        {"no such panel", SetTableCellVal(123456, MAIN_TABLE, TablePoint{1, 1}, 1), UIE_BAD_PANEL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
}

TEST_F(TablesTest, CellAttributesRoundTrip) {
    // Column 2, row 3.
    const TablePoint cell{2, 3};
    struct Case {
        int attribute;
        int value;
    };
    // Min -5 then max 5 give the cell its own limits, inside column 2's -10 to 10, so each step
    // keeps min below max.
    const Case cases[] = {
        {ATTR_CELL_BGCOLOR, 0xFF8800}, {ATTR_CELL_TEXT_COLOR, 0x0000FF}, {ATTR_CELL_DIMMED, 1},
        {ATTR_CELL_DIMMED, 0},         {ATTR_CELL_MODE, VAL_INDICATOR},  {ATTR_CELL_MODE, VAL_HOT},
        {ATTR_MIN_VALUE_CELL, -5},     {ATTR_MAX_VALUE_CELL, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        ASSERT_EQ(SetTableCellAttribute(main_, MAIN_TABLE, cell, c.attribute, c.value), 0);
        int read = -1;
        EXPECT_EQ(GetTableCellAttribute(main_, MAIN_TABLE, cell, c.attribute, read), 0);
        EXPECT_EQ(read, c.value);
    }
    int type = 0;
    // ATTR_CELL_TYPE reads as numeric in column 2 and as string in column 3, and it cannot be set.
    EXPECT_EQ(GetTableCellAttribute(main_, MAIN_TABLE, cell, ATTR_CELL_TYPE, type), 0);
    EXPECT_EQ(type, VAL_CELL_NUMERIC);
    EXPECT_EQ(GetTableCellAttribute(main_, MAIN_TABLE, TablePoint{3, 1}, ATTR_CELL_TYPE, type), 0);
    EXPECT_EQ(type, VAL_CELL_STRING);
    EXPECT_EQ(SetTableCellAttribute(main_, MAIN_TABLE, cell, ATTR_CELL_TYPE, VAL_CELL_STRING),
              UIE_BAD_ATTRIBUTE);
    // 9 is not a cell mode. A minimum of 6 is above the cell's maximum of 5 and is rejected.
    EXPECT_EQ(SetTableCellAttribute(main_, MAIN_TABLE, cell, ATTR_CELL_MODE, 9),
              UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(SetTableCellAttribute(main_, MAIN_TABLE, cell, ATTR_MIN_VALUE_CELL, 6),
              UIE_BAD_VALUE_TYPE)
        << "a lower limit above the upper one";

    // The cell's own limits apply to values set later, and other cells keep the column's.
    EXPECT_EQ(SetTableCellVal(main_, MAIN_TABLE, cell, 9.0), 0);
    double v = 0;
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, cell, v), 0);
    EXPECT_DOUBLE_EQ(v, 5.0);
    EXPECT_EQ(SetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 4}, 9.0), 0);
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 4}, v), 0);
    EXPECT_DOUBLE_EQ(v, 9.0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(TablesTest, ColumnAndRowAttributes) {
    std::string label;
    // Column 2's title "Gain" is as the file gives it.
    EXPECT_EQ(GetTableColumnAttribute(main_, MAIN_TABLE, 2, ATTR_COLUMN_LABEL_TEXT, label), 0);
    EXPECT_EQ(label, "Gain") << "the column title from the file";
    EXPECT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, 2, ATTR_COLUMN_LABEL_TEXT, "Gain dB"), 0);
    EXPECT_EQ(GetTableColumnAttribute(main_, MAIN_TABLE, 2, ATTR_COLUMN_LABEL_TEXT, label), 0);
    EXPECT_EQ(label, "Gain dB");

    struct Case {
        int column;
        int attribute;
        int value;
    };
    // Column 1's maximum is set to 50 before its minimum is raised to 10, so the limits stay
    // ordered at each step.
    const Case cases[] = {
        {1, ATTR_COLUMN_VISIBLE, 0},  {1, ATTR_COLUMN_VISIBLE, 1},  {3, ATTR_COLUMN_WIDTH, 123},
        {1, ATTR_MAX_VALUE_CELL, 50}, {1, ATTR_MIN_VALUE_CELL, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        ASSERT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, c.column, c.attribute, c.value), 0);
        int read = -1;
        EXPECT_EQ(GetTableColumnAttribute(main_, MAIN_TABLE, c.column, c.attribute, read), 0);
        EXPECT_EQ(read, c.value);
    }
    // New column limits apply to the values already in the column.
    int v = -1;
    // Numeric cells start at 0, so raising column 1's minimum to 10 lifts cell {1, 4} to 10
    // without any new value being set.
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 4}, v), 0);
    EXPECT_EQ(v, 10);
    // Every column at once, and a cell attribute over a whole column.
    EXPECT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, -1, ATTR_COLUMN_WIDTH, 77), 0);
    EXPECT_EQ(GetTableColumnAttribute(main_, MAIN_TABLE, 2, ATTR_COLUMN_WIDTH, v), 0);
    EXPECT_EQ(v, 77);
    // A cell attribute set on column 3 reaches every one of its four rows.
    EXPECT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, 3, ATTR_CELL_MODE, VAL_INDICATOR), 0);
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(GetTableCellAttribute(main_, MAIN_TABLE, TablePoint{3, row}, ATTR_CELL_MODE, v),
                  0);
        EXPECT_EQ(v, VAL_INDICATOR) << row;
    }
    // Limits are refused on the text column. Columns 4 and 0 are out of range.
    EXPECT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, 3, ATTR_MAX_VALUE_CELL, 1),
              UIE_BAD_ATTRIBUTE)
        << "text columns have no limits";
    EXPECT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, 4, ATTR_COLUMN_WIDTH, 10),
              UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetTableColumnAttribute(main_, MAIN_TABLE, 0, ATTR_COLUMN_WIDTH, 10),
              UIE_INDEX_OUT_OF_RANGE);

    // The Case struct is reused, so its column field holds the row number here.
    const Case rowCases[] = {
        {2, ATTR_ROW_LABEL_COLOR, 0xFF0000},
        {2, ATTR_ROW_LABEL_BGCOLOR, 0x00FF00},
        {4, ATTR_ROW_VISIBLE, 0},
        {4, ATTR_ROW_VISIBLE, 1},
    };
    for (const Case& c : rowCases) {
        SCOPED_TRACE(c.attribute);
        ASSERT_EQ(SetTableRowAttribute(main_, MAIN_TABLE, c.column, c.attribute, c.value), 0);
        int read = -1;
        EXPECT_EQ(GetTableRowAttribute(main_, MAIN_TABLE, c.column, c.attribute, read), 0);
        EXPECT_EQ(read, c.value);
    }
    // Row -1 applies to every row. A cell attribute set this way reaches cell {3, 3} as well.
    EXPECT_EQ(SetTableRowAttribute(main_, MAIN_TABLE, -1, ATTR_ROW_LABEL_TEXT, "n"), 0);
    EXPECT_EQ(SetTableRowAttribute(main_, MAIN_TABLE, -1, ATTR_CELL_BGCOLOR, 0x101010), 0);
    EXPECT_EQ(GetTableCellAttribute(main_, MAIN_TABLE, TablePoint{3, 3}, ATTR_CELL_BGCOLOR, v), 0);
    EXPECT_EQ(v, 0x101010);
    // Row 5 lies past the 4 rows. A column attribute asked of a row gives UIE_BAD_ATTRIBUTE, and
    // so does a row call on MAIN_NAME, which is not a table.
    EXPECT_EQ(SetTableRowAttribute(main_, MAIN_TABLE, 5, ATTR_ROW_VISIBLE, 0),
              UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(GetTableRowAttribute(main_, MAIN_TABLE, 1, ATTR_COLUMN_WIDTH, v), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetTableRowAttribute(main_, MAIN_NAME, 1, ATTR_ROW_VISIBLE, 0), UIE_BAD_ATTRIBUTE);
    EXPECT_TRUE(Events().empty());
}

TEST_F(TablesTest, SelectionAndActiveCell) {
    // TableRect is {top, left, height, width}. It is prefilled with 9s so the read must overwrite
    // it, and a new table has no selection, with height and width 0.
    TableRect selection{9, 9, 9, 9};
    EXPECT_EQ(GetTableSelection(main_, MAIN_TABLE, selection), 0);
    EXPECT_EQ(selection.height, 0);
    EXPECT_EQ(selection.width, 0);

    // Selects rows 2 to 4 and columns 1 to 2.
    EXPECT_EQ(SetTableSelection(main_, MAIN_TABLE, TableRect{2, 1, 3, 2}), 0);
    EXPECT_EQ(GetTableSelection(main_, MAIN_TABLE, selection), 0);
    EXPECT_EQ(selection.top, 2);
    EXPECT_EQ(selection.left, 1);
    EXPECT_EQ(selection.height, 3);
    EXPECT_EQ(selection.width, 2);
    // Top 3 with height 3 would reach row 5, and top 0 is out of range. A block of height and
    // width 0 is accepted and clears the selection.
    EXPECT_EQ(SetTableSelection(main_, MAIN_TABLE, TableRect{3, 1, 3, 1}), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetTableSelection(main_, MAIN_TABLE, TableRect{0, 1, 1, 1}), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetTableSelection(main_, MAIN_TABLE, TableRect{1, 1, 0, 0}), 0);
    EXPECT_EQ(GetTableSelection(main_, MAIN_TABLE, selection), 0);
    EXPECT_EQ(selection.height, 0) << "an empty block clears the selection";

    // The operator selection takes top, left, height and width in TableRect's order. In the next
    // call, 4, 3, 2, 1 would reach row 5.
    EXPECT_EQ(OperatorSelectCells(main_, MAIN_TABLE, 1, 2, 2, 2), 0);
    EXPECT_EQ(GetTableSelection(main_, MAIN_TABLE, selection), 0);
    EXPECT_EQ(selection.top, 1);
    EXPECT_EQ(selection.left, 2);
    EXPECT_EQ(selection.height, 2);
    EXPECT_EQ(selection.width, 2);
    EXPECT_EQ(OperatorSelectCells(main_, MAIN_TABLE, 4, 3, 2, 1), UIE_INDEX_OUT_OF_RANGE);

    TablePoint active{0, 0};
    // The active cell is column 3, row 4. Moving it leaves the operator's selection from rows 1 to
    // 2 in place.
    EXPECT_EQ(SetActiveTableCell(main_, MAIN_TABLE, TablePoint{3, 4}), 0);
    EXPECT_EQ(GetActiveTableCell(main_, MAIN_TABLE, active), 0);
    EXPECT_EQ(active.column, 3);
    EXPECT_EQ(active.row, 4);
    EXPECT_EQ(GetTableSelection(main_, MAIN_TABLE, selection), 0);
    EXPECT_EQ(selection.top, 1) << "moving the active cell keeps the selection";
    // Column 4 is out of range, and MAIN_NAME is not a table.
    EXPECT_EQ(SetActiveTableCell(main_, MAIN_TABLE, TablePoint{4, 1}), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(GetActiveTableCell(main_, MAIN_NAME, active), UIE_BAD_VALUE_TYPE);
    EXPECT_TRUE(Events().empty());
}

TEST_F(TablesTest, OperatorEditsCommitWithRowAndColumnAndAreLimited) {
    // OperatorTypeInCell takes row then column, unlike TablePoint, so row 2, column 3 is read back
    // as TablePoint{3, 2}. The event fields also carry row, then column.
    EXPECT_EQ(OperatorTypeInCell(main_, MAIN_TABLE, 2, 3, "hello"), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_TABLE, EVENT_VAL_CHANGED, 2, 3},
                                            {main_, MAIN_TABLE, EVENT_COMMIT, 2, 3}}));
    std::string text;
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 2}, text), 0);
    EXPECT_EQ(text, "hello");

    struct Case {
        int row;
        int column;
        std::string typed;
        double stored;
        bool reported;
    };
    // "2.345" is rounded to column 2's two decimals, giving 2.35. Text that is not a number, or
    // empty text, leaves the untouched cell at 0 and raises no events.
    const Case cases[] = {
        {1, 1, "55", 55, true},      {1, 1, "500", 100, true}, // limited to 0..100
        {4, 2, "2.345", 2.35, true}, {4, 2, "-40", -10, true}, // -10..10, 2 decimals
        {3, 1, "abc", 0, false},     {3, 1, "", 0, false},     // no number: no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Events are cleared for each case so that only that case's events are compared.
        Events().clear();
        EXPECT_EQ(OperatorTypeInCell(main_, MAIN_TABLE, c.row, c.column, c.typed), 0);
        double v = -1;
        EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{c.column, c.row}, v), 0);
        EXPECT_NEAR(v, c.stored, 1e-9);
        if (c.reported) {
            EXPECT_EQ(Events(),
                      (std::vector<Event>{{main_, MAIN_TABLE, EVENT_VAL_CHANGED, c.row, c.column},
                                          {main_, MAIN_TABLE, EVENT_COMMIT, c.row, c.column}}));
        } else {
            EXPECT_TRUE(Events().empty());
        }
    }

    // Indicator cells, dimmed cells and an indicator table take no input.
    Events().clear();
    // Three ways to block input: cell {1, 2} as an indicator, cell {1, 3} dimmed, and then the
    // whole table as an indicator for row 4. Each typing call returns 0, stores nothing and raises
    // no event.
    ASSERT_EQ(
        SetTableCellAttribute(main_, MAIN_TABLE, TablePoint{1, 2}, ATTR_CELL_MODE, VAL_INDICATOR),
        0);
    ASSERT_EQ(SetTableCellAttribute(main_, MAIN_TABLE, TablePoint{1, 3}, ATTR_CELL_DIMMED, 1), 0);
    EXPECT_EQ(OperatorTypeInCell(main_, MAIN_TABLE, 2, 1, "9"), 0);
    EXPECT_EQ(OperatorTypeInCell(main_, MAIN_TABLE, 3, 1, "9"), 0);
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_TABLE, ATTR_CTRL_MODE, VAL_INDICATOR), 0);
    EXPECT_EQ(OperatorTypeInCell(main_, MAIN_TABLE, 4, 1, "9"), 0);
    EXPECT_TRUE(Events().empty());
    int v = -1;
    EXPECT_EQ(GetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 2}, v), 0);
    EXPECT_EQ(v, 0);
    // Row 5 is still checked against the 4 rows and gives UIE_INDEX_OUT_OF_RANGE, even with the
    // table in indicator mode.
    EXPECT_EQ(OperatorTypeInCell(main_, MAIN_TABLE, 5, 1, "9"), UIE_INDEX_OUT_OF_RANGE);
}

} // namespace
} // namespace ui_test
