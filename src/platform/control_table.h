#pragma once

// Inside the layer only: the table module's part in loading and in the operator's edits,
// and what its files share.

#include <QTableWidget>

#include "platform/control_info.h"
#include "platform/tables.h"

namespace platform_detail {

// Applies a table's "rows", "columnTypes", "columnPrecision", "columnMin" and
// "columnMax" properties and creates every cell once, so that later cell updates
// never allocate items.
void ConfigureTable(QTableWidget* table, ControlInfo& info);

// The operator changed the text of a cell (0-based row and column): a numeric cell's
// text is read, limited to the cell's range and shown again in the column's format;
// text that is not a number restores the previous value. Returns true when the change
// is to be reported to the program.
bool AcceptOperatorCellEdit(QTableWidget* table, int row, int column);

// Item data of numeric cells: the value, and the cell's own limits when it has them.
constexpr int kCellValueRole = Qt::UserRole;
constexpr int kCellMinRole = Qt::UserRole + 1;
constexpr int kCellMaxRole = Qt::UserRole + 2;

// A column's type and limits (columns past the known ones hold text).
const ColumnInfo& ColumnOf(const ControlInfo& info, int column);
int CellMin(const QTableWidgetItem* item, const ColumnInfo& column);
int CellMax(const QTableWidgetItem* item, const ColumnInfo& column);
// The value a numeric cell takes for v: within its range, rounded to its decimals.
double CellValueFor(const QTableWidgetItem* item, const ColumnInfo& column, double v);
// Shows a numeric value in a cell; does nothing when the cell already holds it.
void StoreNumber(QTableWidgetItem* item, const ColumnInfo& column, double v);

struct TableCell {
    QTableWidget* table = nullptr;
    QTableWidgetItem* item = nullptr;
    const ColumnInfo* column = nullptr;
};
// The table of a control, or the error to return (notTable for controls of another kind).
int FindTable(int panel, int control, QTableWidget*& table, int notTable);
// A cell from 1-based coordinates, or the error to return.
int FindCell(int panel, int control, TablePoint point, TableCell& cell, int notTable);
// The header item of a row or column (0-based), made when it is missing.
QTableWidgetItem* HeaderItem(QTableWidget* table, Qt::Orientation orientation, int index);

} // namespace platform_detail
