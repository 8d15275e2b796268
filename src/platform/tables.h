#pragma once

// Table controls. Rows and columns are numbered from 1, as the program numbers table
// cells. A cell holds a number or a text, as its column says in the resource file;
// numeric cells are read as int, uint16_t or double, text cells as text.

#include <cstdint>
#include <string>

#include "platform/ui_types.h"

struct TablePoint {
    int column; // x
    int row;    // y
};

// A block of cells: top-left cell and size; an empty selection has width/height 0.
struct TableRect {
    int top;
    int left;
    int height;
    int width;
};

int SetTableCellVal(int panel, int control, TablePoint cell, int value);
int SetTableCellVal(int panel, int control, TablePoint cell, double value);
int SetTableCellVal(int panel, int control, TablePoint cell, const std::string& value);
int GetTableCellVal(int panel, int control, TablePoint cell, int& value);
int GetTableCellVal(int panel, int control, TablePoint cell, uint16_t& value);
int GetTableCellVal(int panel, int control, TablePoint cell, double& value);
int GetTableCellVal(int panel, int control, TablePoint cell, std::string& value);

int SetTableCellAttribute(int panel, int control, TablePoint cell, int attribute, int value);
int GetTableCellAttribute(int panel, int control, TablePoint cell, int attribute, int& value);
// column -1: every column.
int SetTableColumnAttribute(int panel, int control, int column, int attribute, int value);
int SetTableColumnAttribute(int panel, int control, int column, int attribute,
                            const std::string& value);
int GetTableColumnAttribute(int panel, int control, int column, int attribute, int& value);
int GetTableColumnAttribute(int panel, int control, int column, int attribute, std::string& value);
// row -1: every row.
int SetTableRowAttribute(int panel, int control, int row, int attribute, int value);
int SetTableRowAttribute(int panel, int control, int row, int attribute, const std::string& value);
int GetTableRowAttribute(int panel, int control, int row, int attribute, int& value);

int GetTableSelection(int panel, int control, TableRect& selection);
int SetTableSelection(int panel, int control, TableRect selection);
int GetActiveTableCell(int panel, int control, TablePoint& cell);
int SetActiveTableCell(int panel, int control, TablePoint cell);
