// The row colour array of the running program and its cells in the four tables (the pure
// part is in row_sections.cpp).

#include "settings/row_colours.h"

#include <string>
#include <string_view>
#include <vector>

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/popups.h"
#include "platform/tables.h"

namespace {

// The column of each table that shows the colour, and the table row of teach row 0.
constexpr int kTeachColourColumn = 6;
// The colour column of the row-colour, group and hold tables, and the row-colour table's column
// for the row specification.
constexpr int kColourColumn = 2;
constexpr int kRowLabelColumn = 1;

// The current profile's teach row count, capped at kRowColourRowsMax so every index into the
// colour array stays in range. A 31-row profile gives 31; a count above 64 gives 64.
int Rows() {
    const int rows = CurrentProfile().teachRows;
    return rows < kRowColourRowsMax ? rows : kRowColourRowsMax;
}

} // namespace

// Built on the first call with the default colour in all 64 slots, not only the profile's rows, so
// slots past Rows() still hold defaults.
RowColourArray& RowColours() {
    static RowColourArray array = [] {
        RowColourArray a;
        for (int row = 0; row < kRowColourRowsMax; ++row) {
            a.colours[row] = DefaultRowColour(row);
        }
        return a;
    }();
    return array;
}

// Resets all 64 slots. The tables keep showing their old colours until PaintRowColour or
// ApplyRowColours runs.
void SetRowColoursToDefault() {
    RowColourArray& array = RowColours();
    for (int row = 0; row < kRowColourRowsMax; ++row) {
        array.colours[row] = DefaultRowColour(row);
    }
}

// Table rows are 1-based, so teach row r sits at table row r+1 in the teach, row-colour and group
// tables. Rows outside 0..Rows()-1 are ignored, and the array is not touched.
void PaintRowColour(int row, int colour) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    const PanelHandles& p = Panels();
    SetTableCellAttribute(p.pages[PAGE_TEACH], TEACH_TABLE, {kTeachColourColumn, row + 1},
                          ATTR_CELL_BGCOLOR, colour);
    SetTableCellAttribute(p.pages[PAGE_ROW_COLOURS], ROWCOL_TABLE, {kColourColumn, row + 1},
                          ATTR_CELL_BGCOLOR, colour);
    SetTableCellAttribute(p.pages[PAGE_GROUPS], GROUPS_TABLE_GROUP, {kColourColumn, row + 1},
                          ATTR_CELL_BGCOLOR, colour);
    // The hold table's first row is HOLD FAIL.
    SetTableCellAttribute(p.pages[PAGE_GROUPS], GROUPS_TABLE_HOLD, {kColourColumn, row + 2},
                          ATTR_CELL_BGCOLOR, colour);
}

// Out-of-range rows change neither the tables nor the array.
void SetRowColour(int row, int colour) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    PaintRowColour(row, colour);
    RowColours().colours[row] = colour;
}

// Only rows below Rows() are painted, and each cell gets the colour stored in the array.
void ApplyRowColours() {
    const RowColourArray& array = RowColours();
    for (int row = 0; row < Rows(); ++row) {
        PaintRowColour(row, array.colours[row]);
    }
}

// A null document returns kIniArgumentMissing and writes nothing. The row-colour table's cell is
// taken as the true colour: when its background can be read, it overwrites the array slot, so the
// file and the array match the screen. When the read fails, the array value is written instead.
int WriteRowSections(IniDocument* document) {
    if (document == nullptr) {
        return kIniArgumentMissing;
    }
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    RowColourArray& array = RowColours();
    std::vector<RowAttributes> rows(static_cast<std::size_t>(Rows()));
    for (int row = 0; row < Rows(); ++row) {
        RowAttributes& attributes = rows[static_cast<std::size_t>(row)];
        // The cell shows the colour, however it was set (by hand or by automatic teaching).
        int colour = array.colours[row];
        // A return of 0 means the read worked. colour starts with the array value, so a failed
        // read leaves that value in use.
        if (GetTableCellAttribute(page, ROWCOL_TABLE, {kColourColumn, row + 1}, ATTR_CELL_BGCOLOR,
                                  colour) == 0) {
            array.colours[row] = colour;
        }
        attributes.colour = array.colours[row];
        GetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, attributes.rowLabel);
    }
    return PutRowSections(*document, rows);
}

// A null document returns 0 and leaves the array as it is. Colours go only into the array, so
// ApplyRowColours must run to paint them. The unread count is the number of line feeds in
// unreadList, one per unread section: rows 3 and 7 missing gives two lines and returns 2.
int ReadRowSections(const IniDocument* document, RowSectionsReport report) {
    if (document == nullptr) {
        return 0;
    }
    const RowSectionsRead read = GetRowSections(*document, Rows());
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    RowColourArray& array = RowColours();
    int unread = 0;
    for (int row = 0; row < Rows(); ++row) {
        // GetRowSections pushes one entry for each row it was asked for, so indexing below Rows()
        // stays inside read.rows.
        const RowAttributes& attributes = read.rows[static_cast<std::size_t>(row)];
        array.colours[row] = attributes.colour;
        SetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, attributes.rowLabel);
    }
    for (const char c : read.unreadList) {
        unread += c == '\n' ? 1 : 0;
    }
    // In silent mode the count is still returned, but no popup is shown.
    if (report == ROW_SECTIONS_REPORTED && unread > 0) {
        MessagePopup("Attention!", kRowSectionsUnreadHeading + read.unreadList);
    }
    return unread;
}

// The cell is left alone when the row is out of range, the cell cannot be read, or the text
// already fits in kRowLabelMax bytes. For example, a 120-byte label is cut to at most 99 bytes,
// and to fewer if byte 99 falls inside a multi-byte character.
void LimitRowLabelCell(int row) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    std::string rowLabel;
    if (GetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, rowLabel) != 0 ||
        rowLabel.size() <= static_cast<std::size_t>(kRowLabelMax)) {
        return;
    }
    SetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, LimitRowLabel(rowLabel));
}

// The tables are painted with the defaults and the labels emptied for the profile's rows only;
// then every array slot is reset.
void ResetRowAttributes() {
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    for (int row = 0; row < Rows(); ++row) {
        PaintRowColour(row, DefaultRowColour(row));
        SetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, std::string());
    }
    SetRowColoursToDefault();
}
