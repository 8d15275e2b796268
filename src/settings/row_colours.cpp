// The row colour array, its sections in INI documents and its cells in the four tables.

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

constexpr int kDefaultColours[kDefaultRowColourCount] = {
    0xFF0000, 0x80FF00, 0x0000FF, 0x000000, 0xFF80C0, 0xFFFF00, 0x808000, 0x800080,
    0x80FFFF, 0xFF0080, 0x400080, 0xFF00FF, 0x008000, 0x408080, 0x800000};

constexpr const char* kTagColour = "Row color";
constexpr const char* kGeneralInfo = "GENERAL INFO";
constexpr const char* kTagFileType = "FILE TYPE:";
constexpr const char* kTagVersion = "SCOPE VERSION:";
constexpr int kGeneralInfoMax = 255;
constexpr const char* kTagRowLabel = "Row specification";

// The column of each table that shows the colour, and the table row of teach row 0.
constexpr int kTeachColourColumn = 6;
constexpr int kColourColumn = 2;
constexpr int kRowLabelColumn = 1;

int Rows() {
    const int rows = CurrentProfile().teachRows;
    return rows < kRowColourRowsMax ? rows : kRowColourRowsMax;
}

// A colour as the tables show it: 24-bit RGB. Anything else in a file (negative, or the
// transparent marker and above) is no colour.
bool IsColour(int value) {
    return value >= 0 && value <= 0xFFFFFF;
}

std::string GeneralInfoText(const IniDocument& document, const char* tag) {
    char buffer[kGeneralInfoMax + 1] = {};
    if (Ini_GetStringIntoBuffer(&document, kGeneralInfo, tag, buffer,
                                static_cast<int>(sizeof buffer)) != 1) {
        return "";
    }
    return buffer;
}

} // namespace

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

int DefaultRowColour(int row) {
    if (row < 0) {
        return kDefaultColours[0];
    }
    return kDefaultColours[row % kDefaultRowColourCount];
}

std::string RowSectionName(int row) {
    return "TABLE ATTR OF TEACH VECTOR " + std::to_string(row);
}

int PutRowSections(IniDocument& document, const std::vector<RowAttributes>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string section = RowSectionName(static_cast<int>(row));
        int result = Ini_PutInt(&document, section, kTagColour, rows[row].colour);
        if (result >= 0) {
            result = Ini_PutString(&document, section, kTagRowLabel, rows[row].rowLabel);
        }
        if (result < 0) {
            return result;
        }
    }
    return 0;
}

std::string LimitRowLabel(std::string_view rowLabel) {
    return std::string(rowLabel.substr(0, Utf8SafeCut(rowLabel, kRowLabelMax)));
}

RowSectionsRead GetRowSections(const IniDocument& document, int rowCount) {
    RowSectionsRead read;
    for (int row = 0; row < rowCount; ++row) {
        const std::string section = RowSectionName(row);
        RowAttributes attributes;
        int colour = 0;
        if (Ini_GetInt(&document, section, kTagColour, &colour) == 1 && IsColour(colour)) {
            attributes.colour = colour;
        } else {
            attributes.colour = DefaultRowColour(row);
            read.unreadList += section + "\n";
        }
        char buffer[kRowLabelMax + 1] = {};
        if (Ini_GetStringIntoBuffer(&document, section, kTagRowLabel, buffer,
                                    static_cast<int>(sizeof buffer)) == 1) {
            attributes.rowLabel = buffer;
        }
        read.rows.push_back(std::move(attributes));
    }
    return read;
}

void SetRowColoursToDefault() {
    RowColourArray& array = RowColours();
    for (int row = 0; row < kRowColourRowsMax; ++row) {
        array.colours[row] = DefaultRowColour(row);
    }
}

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

void SetRowColour(int row, int colour) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    PaintRowColour(row, colour);
    RowColours().colours[row] = colour;
}

void ApplyRowColours() {
    const RowColourArray& array = RowColours();
    for (int row = 0; row < Rows(); ++row) {
        PaintRowColour(row, array.colours[row]);
    }
}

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
        if (GetTableCellAttribute(page, ROWCOL_TABLE, {kColourColumn, row + 1}, ATTR_CELL_BGCOLOR,
                                  colour) == 0) {
            array.colours[row] = colour;
        }
        attributes.colour = array.colours[row];
        GetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, attributes.rowLabel);
    }
    return PutRowSections(*document, rows);
}

int ReadRowSections(const IniDocument* document, RowSectionsReport report) {
    if (document == nullptr) {
        return 0;
    }
    const RowSectionsRead read = GetRowSections(*document, Rows());
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    RowColourArray& array = RowColours();
    int unread = 0;
    for (int row = 0; row < Rows(); ++row) {
        const RowAttributes& attributes = read.rows[static_cast<std::size_t>(row)];
        array.colours[row] = attributes.colour;
        SetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, attributes.rowLabel);
    }
    for (const char c : read.unreadList) {
        unread += c == '\n' ? 1 : 0;
    }
    if (report == ROW_SECTIONS_REPORTED && unread > 0) {
        MessagePopup("Attention!", kRowSectionsUnreadHeading + read.unreadList);
    }
    return unread;
}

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

void ResetRowAttributes() {
    const int page = Panels().pages[PAGE_ROW_COLOURS];
    for (int row = 0; row < Rows(); ++row) {
        PaintRowColour(row, DefaultRowColour(row));
        SetTableCellVal(page, ROWCOL_TABLE, {kRowLabelColumn, row + 1}, std::string());
    }
    SetRowColoursToDefault();
}

int PutTableAttributesInfo(IniDocument& document, const std::string& versionText) {
    const int result =
        Ini_PutString(&document, kGeneralInfo, kTagFileType, kTableAttributesFileType);
    if (result < 0) {
        return result;
    }
    return Ini_PutString(&document, kGeneralInfo, kTagVersion, versionText);
}

std::string TableAttributesFileType(const IniDocument& document) {
    return GeneralInfoText(document, kTagFileType);
}

std::string TableAttributesVersion(const IniDocument& document) {
    return GeneralInfoText(document, kTagVersion);
}
