#pragma once

// Row colours: one indicator colour (0xRRGGBB) per teach row, shown as a cell background in
// the teach table, the row-colour table, the group table and the hold table, and kept with
// the row specifications (column 1 of the row-colour table) in "TABLE ATTR OF TEACH VECTOR n"
// sections, both inside the panel settings file and in a separate table attributes file.
//
// The pure part (default table, section names, document to rows and rows to document)
// touches no panel; the rest works on the four tables of the running program.

#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

// Rows of the largest program (version 1.1); version 1.0 uses the first 31.
inline constexpr int kRowColourRowsMax = 64;
inline constexpr int kDefaultRowColourCount = 15;
// Longest row specification kept, in bytes of UTF-8 (99 characters of plain text).
inline constexpr int kRowLabelMax = 99;

// The heading of the list of rows whose colour could not be read.
inline constexpr const char* kRowSectionsUnreadHeading =
    "Following teach vectors could not be read \nand where set to default value:\n\n";

struct RowColourArray {
    int colours[kRowColourRowsMax] = {};
};

// The colours of the running program (process-wide).
RowColourArray& RowColours();

// --- pure --------------------------------------------------------------------------------

// The default colour of a teach row: the table of 15 colours, repeated.
int DefaultRowColour(int row);
// "TABLE ATTR OF TEACH VECTOR " followed by the row number.
std::string RowSectionName(int row);

// A row specification cut to kRowLabelMax bytes without splitting a character: what a
// file read gives back of it.
std::string LimitRowLabel(std::string_view rowLabel);

struct RowAttributes {
    int colour = 0;
    std::string rowLabel; // the row specification
};

// Puts "Row color" and "Row specification" of each row into its section, rows in order.
// 0, or the first negative result of a put.
int PutRowSections(IniDocument& document, const std::vector<RowAttributes>& rows);

struct RowSectionsRead {
    std::vector<RowAttributes> rows;
    // The section names of the rows whose "Row color" was missing or no colour, each
    // followed by a line feed (empty when every colour was read).
    std::string unreadList;
};
// Reads the first rowCount row sections. A row without a readable colour takes its default
// colour and is listed; a row without a row specification gets the empty text and is not listed.
RowSectionsRead GetRowSections(const IniDocument& document, int rowCount);

// --- the running program -------------------------------------------------------------------

// Puts the default table into the colour array (the tables are not painted).
void SetRowColoursToDefault();
// Paints one colour into the four tables' cells of a teach row.
void PaintRowColour(int row, int colour);
// Paints a colour into the four tables and keeps it in the array.
void SetRowColour(int row, int colour);
// Paints every row of the running program from the array.
void ApplyRowColours();

// Writes the row sections of every row: the colour each row's cell in the row-colour table
// shows (which is also stored into the array) and its row specification. 0 or negative.
int WriteRowSections(IniDocument* document);

enum RowSectionsReport : int {
    ROW_SECTIONS_SILENT = 0,   // at start-up
    ROW_SECTIONS_REPORTED = 1, // a list of unread rows is shown under "Attention!"
};
// Reads the row sections into the colour array and the row labels into the row-colour
// table (the tables are not painted). Returns the number of rows whose colour was not read.
int ReadRowSections(const IniDocument* document, RowSectionsReport report);

// Cuts the row specification that the row-colour table shows for a teach row to the
// longest one kept, so that what the operator enters is what a SAVE and GET give back.
void LimitRowLabelCell(int row);

// Every row back to its default colour, painted into the four tables, with an empty row
// label.
void ResetRowAttributes();

// --- the table attributes file (pure) --------------------------------------------------------

inline constexpr const char* kTableAttributesFileType = "Table Attributes";

// Puts "FILE TYPE:" "Table Attributes" and "SCOPE VERSION:" into "GENERAL INFO". 0 or negative.
int PutTableAttributesInfo(IniDocument& document, const std::string& versionText);
// The "FILE TYPE:" and "SCOPE VERSION:" texts of a document ("" when missing).
std::string TableAttributesFileType(const IniDocument& document);
std::string TableAttributesVersion(const IniDocument& document);
