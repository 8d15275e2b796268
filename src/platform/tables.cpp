// Table controls over QTableWidget: cells hold a number or a text as their column says;
// numeric cells keep their value beside the text, limited to the cell's range and shown
// with the column's decimals. Rows and columns are numbered from 1 for the program.

#include "platform/tables.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAnyStringView>
#include <QLocale>
#include <QTableWidget>

#include "platform/control_info.h"
#include "platform/control_table.h"
#include "platform/registry.h"

namespace platform_detail {

namespace {

// An n outside 0..15 is clamped, the same range to which ConfigureTable limits a column's
// precision.
double Pow10(int n) {
    static const double table[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return table[std::clamp(n, 0, 15)];
}

// Shared by the numeric setters; here a control that is not a table reports UIE_BAD_VALUE_TYPE.
int SetNumber(int panel, int control, TablePoint point, double value) {
    TableCell cell;
    const int rc = FindCell(panel, control, point, cell, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    // NaN is refused; infinities pass on and are clamped to the cell's limits by CellValueFor.
    if (!cell.column->numeric || std::isnan(value)) {
        return UIE_BAD_VALUE_TYPE;
    }
    StoreNumber(cell.item, *cell.column, CellValueFor(cell.item, *cell.column, value));
    return UIE_OK;
}

int GetNumber(int panel, int control, TablePoint point, double& value) {
    TableCell cell;
    const int rc = FindCell(panel, control, point, cell, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    if (!cell.column->numeric) {
        return UIE_BAD_VALUE_TYPE;
    }
    // The value is read from kCellValueRole, not parsed from the text, so it is the number after
    // clamping and rounding.
    value = cell.item->data(kCellValueRole).toDouble();
    return UIE_OK;
}

} // namespace

// A negative column, or one past info.columns, gets the static fallback kString, so callers always
// receive a valid reference.
const ColumnInfo& ColumnOf(const ControlInfo& info, int column) {
    static const ColumnInfo kString{false, 0, INT_MIN, INT_MAX};
    return column >= 0 && column < static_cast<int>(info.columns.size()) ? info.columns[column]
                                                                         : kString;
}

// A limit stored on the item wins over the column's limit.
int CellMin(const QTableWidgetItem* item, const ColumnInfo& column) {
    const QVariant v = item->data(kCellMinRole);
    return v.isValid() ? v.toInt() : column.min;
}

int CellMax(const QTableWidgetItem* item, const ColumnInfo& column) {
    const QVariant v = item->data(kCellMaxRole);
    return v.isValid() ? v.toInt() : column.max;
}

// The value a numeric cell takes for v: within the cell's range, rounded to the
// column's decimals.
double CellValueFor(const QTableWidgetItem* item, const ColumnInfo& column, double v) {
    // The limits are whole numbers, so rounding a value that lies between them cannot carry it
    // outside the range.
    const double lo = CellMin(item, column);
    const double hi = CellMax(item, column);
    // The limits can end up inverted, for example a cell's own minimum of 60 after the column's
    // maximum is set to 50; ordering them keeps std::clamp's precondition that lo is not above hi.
    v = std::clamp(v, std::min(lo, hi), std::max(lo, hi));
    const double scale = Pow10(column.precision);
    // For example, 3.14159 with precision 2 gives round(314.159) / 100 = 3.14.
    return std::round(v * scale) / scale;
}

// Shows a numeric value in a cell; does nothing when the cell already holds it.
void StoreNumber(QTableWidgetItem* item, const ColumnInfo& column, double v) {
    // An item that has never held a number has no valid value, so the first store always goes
    // through.
    const QVariant current = item->data(kCellValueRole);
    // The comparison is exact; an equal value leaves both the data and the text unchanged.
    if (current.isValid() && current.toDouble() == v) {
        return;
    }
    ProgramChange change;
    item->setData(kCellValueRole, v);
    // The text always shows exactly precision decimals, so 4 with precision 2 shows as "4.00".
    item->setText(QString::number(v, 'f', column.precision));
}

// The table of a control, or the error to return; notTable is the error for controls
// of another kind.
int FindTable(int panel, int control, QTableWidget*& table, int notTable) {
    QWidget* w = nullptr;
    // Errors from FindControl are passed through unchanged.
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    table = KindOf(w) == ControlKind::Table ? static_cast<QTableWidget*>(w) : nullptr;
    return table != nullptr ? UIE_OK : notTable;
}

int FindCell(int panel, int control, TablePoint point, TableCell& cell, int notTable) {
    const int rc = FindTable(panel, control, cell.table, notTable);
    if (rc != UIE_OK) {
        return rc;
    }
    // Converts the point to 0-based; a 1-based index of 0, or one past the count, is out of range.
    const int row = point.row - 1;
    const int column = point.column - 1;
    if (row < 0 || column < 0 || row >= cell.table->rowCount() ||
        column >= cell.table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    cell.item = cell.table->item(row, column);
    if (cell.item == nullptr) { // rows added by Qt itself after loading
        ProgramChange change;
        cell.item = new QTableWidgetItem;
        cell.table->setItem(row, column, cell.item);
    }
    // cell.column points at the column's record, or at the static fallback for a column without
    // one.
    cell.column = &ColumnOf(InfoOf(cell.table), column);
    return UIE_OK;
}

QTableWidgetItem* HeaderItem(QTableWidget* table, Qt::Orientation orientation, int index) {
    QTableWidgetItem* item = orientation == Qt::Horizontal ? table->horizontalHeaderItem(index)
                                                           : table->verticalHeaderItem(index);
    if (item == nullptr) {
        // A missing header item is created with the 1-based index as its text, so index 2 shows
        // "3".
        item = new QTableWidgetItem(QString::number(index + 1));
        if (orientation == Qt::Horizontal) {
            table->setHorizontalHeaderItem(index, item);
        } else {
            table->setVerticalHeaderItem(index, item);
        }
    }
    return item;
}

void ConfigureTable(QTableWidget* table, ControlInfo& info) {
    ProgramChange change;
    bool ok = false;
    // A missing or non-integer rows property leaves the row count as it is; a negative one is
    // ignored.
    const int rows = table->property("rows").toInt(&ok);
    if (ok && rows >= 0) {
        table->setRowCount(rows);
    }
    const QVariant typesProperty = table->property("columnTypes");
    // columnTypes is a comma-separated list with one entry per column.
    const QStringList types =
        typesProperty.isValid() ? typesProperty.toString().split(QLatin1Char(',')) : QStringList();
    // The column count grows to fit the list but is never reduced.
    if (types.size() > table->columnCount()) {
        table->setColumnCount(static_cast<int>(types.size()));
    }
    const auto precision = IntListProperty(table, "columnPrecision");
    const auto mins = IntListProperty(table, "columnMin");
    const auto maxs = IntListProperty(table, "columnMax");
    // Widths of single columns; a stretched last column grows from its width to the edge.
    const auto widths = IntListProperty(table, "columnWidths");
    // Only positive entries apply; an empty, zero or negative entry keeps the width Qt gives.
    for (int c = 0; c < std::min(static_cast<int>(widths.size()), table->columnCount()); ++c) {
        if (widths[c].has_value() && *widths[c] > 0) {
            table->setColumnWidth(c, *widths[c]);
        }
    }
    // Every column record is reset here, so the properties alone decide the result.
    info.columns.assign(table->columnCount(), ColumnInfo{});
    for (int c = 0; c < table->columnCount(); ++c) {
        ColumnInfo& column = info.columns[c];
        if (c < types.size()) {
            // Any entry other than "string", after trimming and lowercasing, makes the column
            // numeric, even an empty entry. Columns beyond the list keep ColumnInfo's defaults.
            column.numeric = types[c].trimmed().toLower() != QLatin1String("string");
        }
        if (c < static_cast<int>(precision.size()) && precision[c].has_value()) {
            column.precision = std::clamp(*precision[c], 0, 15);
        }
        if (c < static_cast<int>(mins.size()) && mins[c].has_value()) {
            column.min = *mins[c];
        }
        if (c < static_cast<int>(maxs.size()) && maxs[c].has_value()) {
            column.max = *maxs[c];
        }
        // Swapping makes each column hold min not above max, so columnMin 10 with columnMax 0
        // gives the range 0..10.
        if (column.max < column.min) {
            std::swap(column.min, column.max);
        }
        HeaderItem(table, Qt::Horizontal, c);
    }
    for (int r = 0; r < table->rowCount(); ++r) {
        HeaderItem(table, Qt::Vertical, r);
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem* item = table->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table->setItem(r, c, item);
            }
            const ColumnInfo& column = info.columns[c];
            // Existing text becomes the starting value: "3.7" with precision 0 and range 0..10
            // stores 4 and shows "4". Text that is not a number counts as 0 and is then clamped,
            // so with range 5..10 it becomes 5.
            if (column.numeric) {
                const double initial = item->text().trimmed().toDouble(&ok);
                const double v = CellValueFor(item, column, ok ? initial : 0.0);
                item->setData(kCellValueRole, v);
                item->setText(QString::number(v, 'f', column.precision));
            }
        }
    }
    // The table's original edit triggers are kept in info; a table with no edit triggers starts in
    // indicator mode, any other in hot mode.
    info.editTriggers = static_cast<int>(table->editTriggers());
    info.mode =
        table->editTriggers() == QAbstractItemView::NoEditTriggers ? VAL_INDICATOR : VAL_HOT;
}

// Judges an edited cell: false means the text was refused and the previous value shown again.
// Missing items and string columns are always accepted.
bool AcceptOperatorCellEdit(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    const ColumnInfo& info = ColumnOf(InfoOf(table), column);
    if (item == nullptr || !info.numeric) {
        return true;
    }
    const QString text = item->text().trimmed();
    bool ok = false;
    double v = text.toDouble(&ok);
    if (!ok) {
        v = QLocale().toDouble(text, &ok);
    }
    if (!ok || std::isnan(v)) {
        // Not a number: the cell keeps its value.
        ProgramChange change;
        // The text is rebuilt from kCellValueRole, which still holds the last accepted value.
        item->setText(QString::number(item->data(kCellValueRole).toDouble(), 'f', info.precision));
        return false;
    }
    // Out-of-range input is clamped rather than refused: 250 in a 0..100 cell becomes 100 and is
    // accepted.
    v = CellValueFor(item, info, v);
    ProgramChange change;
    item->setData(kCellValueRole, v);
    const QString shown = QString::number(v, 'f', info.precision);
    // The text is rewritten only when it differs from the formatted value, so "7" with precision 1
    // becomes "7.0".
    if (item->text() != shown) {
        item->setText(shown);
    }
    return true;
}

} // namespace platform_detail

using namespace platform_detail;

int SetTableCellVal(int panel, int control, TablePoint cell, int value) {
    // The integer is widened to double and goes through the same clamping and rounding as the
    // double overload.
    return SetNumber(panel, control, cell, static_cast<double>(value));
}

int SetTableCellVal(int panel, int control, TablePoint cell, double value) {
    return SetNumber(panel, control, cell, value);
}

int SetTableCellVal(int panel, int control, TablePoint point, const std::string& value) {
    TableCell cell;
    const int rc = FindCell(panel, control, point, cell, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    // Text setters serve only string columns; a numeric cell must be set with a number.
    if (cell.column->numeric) {
        return UIE_BAD_VALUE_TYPE;
    }
    // Compares the item's UTF-16 text with the UTF-8 input without converting either, and returns
    // early when they are equal.
    if (QAnyStringView::equal(cell.item->text(), QUtf8StringView(value.data(), value.size()))) {
        return UIE_OK;
    }
    ProgramChange change;
    cell.item->setText(QString::fromStdString(value));
    return UIE_OK;
}

int GetTableCellVal(int panel, int control, TablePoint cell, int& value) {
    double v = 0;
    const int rc = GetNumber(panel, control, cell, v);
    if (rc == UIE_OK) {
        // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3; the clamp
        // keeps the cast within int.
        value = static_cast<int>(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
    }
    return rc;
}

int GetTableCellVal(int panel, int control, TablePoint cell, uint16_t& value) {
    double v = 0;
    const int rc = GetNumber(panel, control, cell, v);
    if (rc == UIE_OK) {
        // Negative values read as 0, and anything above 65535 reads as 65535.
        value = static_cast<uint16_t>(std::clamp(std::round(v), 0.0, 65535.0));
    }
    return rc;
}

int GetTableCellVal(int panel, int control, TablePoint cell, double& value) {
    return GetNumber(panel, control, cell, value);
}

int GetTableCellVal(int panel, int control, TablePoint point, std::string& value) {
    TableCell cell;
    const int rc = FindCell(panel, control, point, cell, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    // Numeric cells cannot be read as text here, even though they show text.
    if (cell.column->numeric) {
        return UIE_BAD_VALUE_TYPE;
    }
    value = cell.item->text().toStdString();
    return UIE_OK;
}

int GetTableSelection(int panel, int control, TableRect& selection) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty()) {
        // No selection reads back as all zeros.
        selection = TableRect{0, 0, 0, 0};
        return UIE_OK;
    }
    // One block: the smallest rectangle holding every selected range.
    int top = INT_MAX;
    int left = INT_MAX;
    int bottom = -1;
    int right = -1;
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        left = std::min(left, range.leftColumn());
        bottom = std::max(bottom, range.bottomRow());
        right = std::max(right, range.rightColumn());
    }
    // Ranges of rows 0..1 in column 0 and row 3 in column 2 give top 1, left 1, height 4, width 3,
    // including cells that are not selected.
    selection = TableRect{top + 1, left + 1, bottom - top + 1, right - left + 1};
    return UIE_OK;
}

int SetTableSelection(int panel, int control, TableRect selection) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    // A zero height or width clears the selection; this is checked before the bounds, so any top
    // and left pass here.
    if (selection.height == 0 || selection.width == 0) {
        ProgramChange change;
        table->clearSelection();
        return UIE_OK;
    }
    if (selection.top < 1 || selection.left < 1 || selection.height < 0 || selection.width < 0 ||
        selection.top - 1 + selection.height > table->rowCount() ||
        selection.left - 1 + selection.width > table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    ProgramChange change;
    table->clearSelection();
    // The range ends are inclusive and 0-based: top 2 with height 3 selects rows 1..3.
    table->setRangeSelected(QTableWidgetSelectionRange(selection.top - 1, selection.left - 1,
                                                       selection.top + selection.height - 2,
                                                       selection.left + selection.width - 2),
                            true);
    return UIE_OK;
}

int GetActiveTableCell(int panel, int control, TablePoint& cell) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    // A negative row or column means there is no current cell, which is reported as 0, 0.
    const bool none = table->currentRow() < 0 || table->currentColumn() < 0;
    cell =
        none ? TablePoint{0, 0} : TablePoint{table->currentColumn() + 1, table->currentRow() + 1};
    return UIE_OK;
}

int SetActiveTableCell(int panel, int control, TablePoint cell) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_VALUE_TYPE);
    if (rc != UIE_OK) {
        return rc;
    }
    // The cell must lie within the table's 1-based bounds.
    if (cell.row < 1 || cell.column < 1 || cell.row > table->rowCount() ||
        cell.column > table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    ProgramChange change;
    // The active cell moves without changing the selection.
    table->setCurrentCell(cell.row - 1, cell.column - 1, QItemSelectionModel::NoUpdate);
    return UIE_OK;
}
