#include "teach/teach_selection.h"

#include <string>
#include <vector>

#include "live/live_displays.h"
#include "params/block_panels.h"
#include "platform/popups.h"
#include "platform/tables.h"
#include "teach/teach_regions.h"
#include "teach/teach_rules.h"

namespace {

constexpr int kPromptLength = 9;
constexpr int kCellMax = 65535;

bool IsValueCell(int panel, int control, TablePoint cell) {
    int type = 0;
    return GetTableCellAttribute(panel, control, cell, ATTR_CELL_TYPE, type) >= 0 &&
           type == VAL_CELL_NUMERIC;
}

// The selected block, false when nothing is selected.
bool Selection(int panel, int control, TableRect& block) {
    block = {};
    return GetTableSelection(panel, control, block) >= 0 && block.height > 0 && block.width > 0;
}

// The operator's number, false when cancelled or not a number.
bool AskValue(int& value) {
    std::string answer;
    if (PromptPopup("VALUE!", "Insert a cell value!", answer, kPromptLength) < 0) {
        return false;
    }
    return ReadPromptInteger(answer.c_str(), value);
}

// The value cells of the block, row by row from the top, each row from left to right.
std::vector<TablePoint> ValueCells(int panel, int control, const TableRect& block) {
    std::vector<TablePoint> cells;
    for (int row = block.top; row < block.top + block.height; ++row) {
        for (int column = block.left; column < block.left + block.width; ++column) {
            if (IsValueCell(panel, control, {column, row})) {
                cells.push_back({column, row});
            }
        }
    }
    return cells;
}

void FillCells(int panel, int control, const std::vector<TablePoint>& cells,
               const std::vector<uint16_t>& values) {
    for (std::size_t i = 0; i < cells.size() && i < values.size(); ++i) {
        SetTableCellVal(panel, control, cells[i], static_cast<int>(values[i]));
    }
}

// The table changed: the blocks, the regions and the graphs follow it.
void TableChanged() {
    PanelsToBlock();
    DrawTeachRegions();
    PlotLiveGraphs();
}

} // namespace

void SetSelectionTo(int panel, int control, int, void*) {
    TableRect block{};
    int value = 0;
    if (!Selection(panel, control, block) || !AskValue(value)) {
        return;
    }
    // A number no cell can hold would be cut by the cell: it is refused like any other
    // answer that is not a cell value.
    if (value < 0 || value > kCellMax) {
        return;
    }
    const std::vector<TablePoint> cells = ValueCells(panel, control, block);
    FillCells(panel, control, cells,
              std::vector<uint16_t>(cells.size(), static_cast<uint16_t>(value)));
    TableChanged();
}

void IncrementSelectionWith(int panel, int control, int, void*) {
    TableRect block{};
    if (!Selection(panel, control, block)) {
        return;
    }
    const TablePoint first{block.left, block.top};
    uint16_t start = 0;
    if (!IsValueCell(panel, control, first) || GetTableCellVal(panel, control, first, start) < 0) {
        return;
    }
    int increment = 0;
    if (!AskValue(increment)) {
        return;
    }
    const std::vector<TablePoint> cells = ValueCells(panel, control, block);
    FillCells(
        panel, control, cells,
        IncrementFill(start, static_cast<uint16_t>(increment), static_cast<int>(cells.size())));
    TableChanged();
}

void ResetSelection(int panel, int control, int, void*) {
    TableRect block{};
    if (!Selection(panel, control, block)) {
        return;
    }
    const std::vector<TablePoint> cells = ValueCells(panel, control, block);
    FillCells(panel, control, cells, std::vector<uint16_t>(cells.size(), 1));
    TableChanged();
}
