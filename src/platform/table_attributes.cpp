// Attributes of table cells, columns and rows: colours, dimming, operator mode, limits
// of numeric cells, column widths and titles, row labels and visibility. Row and column
// numbers are 1-based; -1 stands for every row or column.

#include <string>

#include <QHeaderView>
#include <QTableWidget>

#include "platform/control_info.h"
#include "platform/control_table.h"
#include "platform/registry.h"
#include "platform/tables.h"

using namespace platform_detail;

namespace {

// Returns the brush's colour, or the fallback when the brush is empty (Qt::NoBrush), so a cell
// that was never given a colour reads back as whatever colour the caller passes in.
QColor ItemColor(const QBrush& brush, const QColor& fallback) {
    return brush.style() == Qt::NoBrush ? fallback : brush.color();
}

// The cell attributes that also apply to whole rows and columns.
int SetItemAttribute(QTableWidgetItem* item, const ColumnInfo& column, int attribute, int value) {
    // The guard lives until the function returns, so it covers every setter call in the switch
    // below.
    ProgramChange change;
    // Each case changes the item only when the new state differs from the current one, so setting
    // the same value twice leaves the item untouched the second time.
    switch (attribute) {
    case ATTR_CELL_BGCOLOR:
        // VAL_TRANSPARENT removes the brush entirely; the getter then reports the table's Base
        // palette colour for this cell.
        if (value == VAL_TRANSPARENT) {
            item->setBackground(QBrush());
        } else if (ItemColor(item->background(), QColor()) != ToQColor(value)) {
            item->setBackground(ToQColor(value));
        }
        return UIE_OK;
    case ATTR_CELL_TEXT_COLOR:
        if (ItemColor(item->foreground(), QColor()) != ToQColor(value)) {
            item->setForeground(ToQColor(value));
        }
        return UIE_OK;
    case ATTR_CELL_DIMMED: {
        // Dimming removes Qt::ItemIsEnabled; any nonzero value dims, and only zero restores the
        // flag.
        const Qt::ItemFlags flags =
            value != 0 ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled;
        if (flags != item->flags()) {
            item->setFlags(flags);
        }
        return UIE_OK;
    }
    case ATTR_CELL_MODE: {
        // Only these two modes are accepted: hot adds Qt::ItemIsEditable, indicator removes it.
        if (value != VAL_HOT && value != VAL_INDICATOR) {
            return UIE_BAD_VALUE_TYPE;
        }
        const Qt::ItemFlags flags = value == VAL_HOT ? item->flags() | Qt::ItemIsEditable
                                                     : item->flags() & ~Qt::ItemIsEditable;
        if (flags != item->flags()) {
            item->setFlags(flags);
        }
        return UIE_OK;
    }
    case ATTR_MIN_VALUE_CELL:
    case ATTR_MAX_VALUE_CELL: {
        // Limits exist only for numeric columns; a string column answers UIE_BAD_ATTRIBUTE, just
        // like an unknown attribute.
        if (!column.numeric) {
            return UIE_BAD_ATTRIBUTE;
        }
        // A range whose lower limit lies above its upper one is refused.
        if (attribute == ATTR_MIN_VALUE_CELL ? value > CellMax(item, column)
                                             : value < CellMin(item, column)) {
            return UIE_BAD_VALUE_TYPE;
        }
        // The limit is stored on the item itself and overrides the column's limit for this cell
        // only; CellMin and CellMax read it back.
        item->setData(attribute == ATTR_MIN_VALUE_CELL ? kCellMinRole : kCellMaxRole, value);
        // The stored value is clamped again to the new range: a value of 80, after a maximum of 50
        // is set, becomes 50, and its text is updated.
        StoreNumber(item, column,
                    CellValueFor(item, column, item->data(kCellValueRole).toDouble()));
        return UIE_OK;
    }
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// Applies f to the 0-based form of a 1-based index, or to every index for -1.
template <typename F> int ForEachIndex(int index, int count, F f) {
    // With -1 every index is visited in order, and the first error stops the walk, so indices
    // already handled keep their change; with a count of zero nothing runs and UIE_OK comes back.
    if (index == -1) {
        for (int i = 0; i < count; ++i) {
            const int rc = f(i);
            if (rc != UIE_OK) {
                return rc;
            }
        }
        return UIE_OK;
    }
    // 0, any value below -1 and anything past the count are out of range.
    if (index < 1 || index > count) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    return f(index - 1);
}

} // namespace

int SetTableCellAttribute(int panel, int control, TablePoint point, int attribute, int value) {
    TableCell cell;
    // A control that is not a table reports UIE_BAD_ATTRIBUTE here; FindCell also creates a
    // missing item, so the setter always has one to work on.
    const int rc = FindCell(panel, control, point, cell, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    return SetItemAttribute(cell.item, *cell.column, attribute, value);
}

int GetTableCellAttribute(int panel, int control, TablePoint point, int attribute, int& value) {
    TableCell cell;
    const int rc = FindCell(panel, control, point, cell, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    // For cells without their own brush, the getters report the palette's Base and Text colours.
    const QPalette& palette = cell.table->palette();
    switch (attribute) {
    case ATTR_CELL_BGCOLOR:
        value = FromQColor(ItemColor(cell.item->background(), palette.color(QPalette::Base)));
        return UIE_OK;
    case ATTR_CELL_TEXT_COLOR:
        value = FromQColor(ItemColor(cell.item->foreground(), palette.color(QPalette::Text)));
        return UIE_OK;
    case ATTR_CELL_DIMMED:
        // Reads back as 1 or 0, whatever nonzero value was set.
        value = (cell.item->flags() & Qt::ItemIsEnabled) ? 0 : 1;
        return UIE_OK;
    case ATTR_CELL_MODE:
        value = (cell.item->flags() & Qt::ItemIsEditable) ? VAL_HOT : VAL_INDICATOR;
        return UIE_OK;
    case ATTR_CELL_TYPE:
        value = cell.column->numeric ? VAL_CELL_NUMERIC : VAL_CELL_STRING;
        return UIE_OK;
    case ATTR_MIN_VALUE_CELL:
    case ATTR_MAX_VALUE_CELL:
        if (!cell.column->numeric) {
            return UIE_BAD_ATTRIBUTE;
        }
        // Gives the cell's own limit when it has one, else the column's.
        value = attribute == ATTR_MIN_VALUE_CELL ? CellMin(cell.item, *cell.column)
                                                 : CellMax(cell.item, *cell.column);
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetTableColumnAttribute(int panel, int control, int column, int attribute, int value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    ControlInfo& info = InfoOf(table);
    ProgramChange change;
    // Each branch casts its return to int so that the lambda has a single return type.
    return ForEachIndex(column, table->columnCount(), [&](int c) {
        switch (attribute) {
        case ATTR_COLUMN_VISIBLE:
            // Any nonzero value shows the column; only 0 hides it.
            table->setColumnHidden(c, value == 0);
            return static_cast<int>(UIE_OK);
        case ATTR_COLUMN_WIDTH:
            // Negative widths are refused; a width of zero is passed on to Qt.
            if (value < 0) {
                return static_cast<int>(UIE_BAD_VALUE_TYPE);
            }
            table->setColumnWidth(c, value);
            return static_cast<int>(UIE_OK);
        case ATTR_MIN_VALUE_CELL:
        case ATTR_MAX_VALUE_CELL: {
            // Columns past info.columns have no record to hold limits, so they answer as string
            // columns do.
            if (c >= static_cast<int>(info.columns.size()) || !info.columns[c].numeric) {
                return static_cast<int>(UIE_BAD_ATTRIBUTE);
            }
            ColumnInfo& col = info.columns[c];
            // The check is against the column's limits, not against any cell's own override.
            if (attribute == ATTR_MIN_VALUE_CELL ? value > col.max : value < col.min) {
                return static_cast<int>(UIE_BAD_VALUE_TYPE);
            }
            (attribute == ATTR_MIN_VALUE_CELL ? col.min : col.max) = value;
            // Every existing cell is clamped again. CellValueFor still prefers a cell's own
            // limits, so a cell with its own maximum of 90 keeps a value of 80 even when the
            // column's maximum drops to 50.
            for (int r = 0; r < table->rowCount(); ++r) {
                if (QTableWidgetItem* item = table->item(r, c)) {
                    StoreNumber(item, col,
                                CellValueFor(item, col, item->data(kCellValueRole).toDouble()));
                }
            }
            return static_cast<int>(UIE_OK);
        }
        default:
            // Any other attribute goes to each existing cell of the column through
            // SetItemAttribute. Null items are skipped, and the first failure ends the call, with
            // the earlier cells already changed.
            for (int r = 0; r < table->rowCount(); ++r) {
                if (QTableWidgetItem* item = table->item(r, c)) {
                    const int result = SetItemAttribute(item, ColumnOf(info, c), attribute, value);
                    if (result != UIE_OK) {
                        return result;
                    }
                }
            }
            return static_cast<int>(UIE_OK);
        }
    });
}

// The text overload takes only the column label, for one column or, with -1, for all of them.
int SetTableColumnAttribute(int panel, int control, int column, int attribute,
                            const std::string& value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    if (attribute != ATTR_COLUMN_LABEL_TEXT) {
        return UIE_BAD_ATTRIBUTE;
    }
    return ForEachIndex(column, table->columnCount(), [&](int c) {
        // HeaderItem creates the header item on first use, so setting a label never meets a null
        // item.
        HeaderItem(table, Qt::Horizontal, c)->setText(QString::fromStdString(value));
        return static_cast<int>(UIE_OK);
    });
}

int GetTableColumnAttribute(int panel, int control, int column, int attribute, int& value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    // Getters take a single column; -1 is out of range here.
    if (column < 1 || column > table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    const int c = column - 1;
    // ColumnOf gives the shared fallback record for a column without one of its own.
    const ColumnInfo& info = ColumnOf(InfoOf(table), c);
    switch (attribute) {
    case ATTR_COLUMN_VISIBLE:
        value = table->isColumnHidden(c) ? 0 : 1;
        return UIE_OK;
    case ATTR_COLUMN_WIDTH:
        value = table->columnWidth(c);
        return UIE_OK;
    case ATTR_CELL_TYPE:
        value = info.numeric ? VAL_CELL_NUMERIC : VAL_CELL_STRING;
        return UIE_OK;
    case ATTR_MIN_VALUE_CELL:
    case ATTR_MAX_VALUE_CELL:
        if (!info.numeric) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = attribute == ATTR_MIN_VALUE_CELL ? info.min : info.max;
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetTableColumnAttribute(int panel, int control, int column, int attribute, std::string& value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    if (column < 1 || column > table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    if (attribute != ATTR_COLUMN_LABEL_TEXT) {
        return UIE_BAD_ATTRIBUTE;
    }
    // Reading a label also creates a missing header item, so a column that was never labelled
    // reports its 1-based number.
    value = HeaderItem(table, Qt::Horizontal, column - 1)->text().toStdString();
    return UIE_OK;
}

int SetTableRowAttribute(int panel, int control, int row, int attribute, int value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    const ControlInfo& info = InfoOf(table);
    ProgramChange change;
    // Works like the column setter: -1 visits every row; label colours and visibility act on the
    // row header; anything else goes to each existing cell in the row.
    return ForEachIndex(row, table->rowCount(), [&](int r) {
        switch (attribute) {
        case ATTR_ROW_LABEL_COLOR:
            // The colour goes to the vertical header item, which is created on first use.
            HeaderItem(table, Qt::Vertical, r)->setForeground(ToQColor(value));
            return static_cast<int>(UIE_OK);
        case ATTR_ROW_LABEL_BGCOLOR:
            HeaderItem(table, Qt::Vertical, r)->setBackground(ToQColor(value));
            return static_cast<int>(UIE_OK);
        case ATTR_ROW_VISIBLE:
            // As with columns, only 0 hides the row.
            table->setRowHidden(r, value == 0);
            return static_cast<int>(UIE_OK);
        default:
            for (int c = 0; c < table->columnCount(); ++c) {
                if (QTableWidgetItem* item = table->item(r, c)) {
                    const int result = SetItemAttribute(item, ColumnOf(info, c), attribute, value);
                    if (result != UIE_OK) {
                        return result;
                    }
                }
            }
            return static_cast<int>(UIE_OK);
        }
    });
}

int SetTableRowAttribute(int panel, int control, int row, int attribute, const std::string& value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    if (attribute != ATTR_ROW_LABEL_TEXT) {
        return UIE_BAD_ATTRIBUTE;
    }
    return ForEachIndex(row, table->rowCount(), [&](int r) {
        // Every row chosen gets the same label text.
        HeaderItem(table, Qt::Vertical, r)->setText(QString::fromStdString(value));
        return static_cast<int>(UIE_OK);
    });
}

int GetTableRowAttribute(int panel, int control, int row, int attribute, int& value) {
    QTableWidget* table = nullptr;
    const int rc = FindTable(panel, control, table, UIE_BAD_ATTRIBUTE);
    if (rc != UIE_OK) {
        return rc;
    }
    if (row < 1 || row > table->rowCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    QTableWidgetItem* header = HeaderItem(table, Qt::Vertical, row - 1);
    // A header item without its own brush reads back the vertical header's ButtonText and Button
    // palette colours.
    const QPalette& palette = table->verticalHeader()->palette();
    switch (attribute) {
    case ATTR_ROW_LABEL_COLOR:
        value = FromQColor(ItemColor(header->foreground(), palette.color(QPalette::ButtonText)));
        return UIE_OK;
    case ATTR_ROW_LABEL_BGCOLOR:
        value = FromQColor(ItemColor(header->background(), palette.color(QPalette::Button)));
        return UIE_OK;
    case ATTR_ROW_VISIBLE:
        value = table->isRowHidden(row - 1) ? 0 : 1;
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}
