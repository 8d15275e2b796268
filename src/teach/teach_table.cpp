/*
 * Moves teach values between the parameter blocks, the current measurement record, the teach,
 * group and hold tables, and the colour graphs. RearrangeTeachColumns reads each row back from the
 * blocks and writes it into the table in the new mode's layout. TeachDataToRow turns the record,
 * the mode parameters and the page controls into cell writes through the teach rules. The three
 * resets put fixed or operator-chosen values into every row of their tables. Row counts come from
 * the current version profile; teach rows count from 0 and table rows from 1.
 */
#include "teach/teach_table.h"

#include "live/live_displays.h"
#include "live/measurement_record.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/tables.h"
#include "settings/row_colours.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/teach_rules.h"
#include "teach/teach_state.h"

namespace {

// Value of the row-colour mode ring at which teaching also colours the taught row.
constexpr int kAutomaticColours = 1;

// Taken from the version profile on each call, so the loops below follow the loaded version.
int TeachRows() {
    return CurrentProfile().teachRows;
}

// Writes cells[0] onwards into columns 1 to kTeachValueColumns, so any column after those, such as
// the row-colour indicator, keeps its content.
void WriteRow(int teach, int tableRow, const TeachCells& cells) {
    for (int column = 1; column <= kTeachValueColumns; ++column) {
        SetTableCellVal(teach, TEACH_TABLE, {column, tableRow},
                        static_cast<int>(cells[static_cast<std::size_t>(column - 1)]));
    }
}

} // namespace

void RearrangeTeachColumns() {
    ParameterBlocks& blocks = Blocks();
    // Must be read before PanelsToBlock, which puts the panel's mode into the blocks; read
    // afterwards, the old and new modes would always be equal.
    const int oldMode = blocks.parameters[PW_CALCULATION_MODE];
    PanelsToBlock();
    const int newMode = blocks.parameters[PW_CALCULATION_MODE];
    if (!ModeChangeRearranges(oldMode, newMode)) {
        return;
    }
    const int teach = MainPage(PAGE_TEACH);
    // Stops at the smaller of the profile's row count and kMaxTeachRows.
    for (int row = 0; row < TeachRows() && row < kMaxTeachRows; ++row) {
        TeachCells cells{};
        for (int cell = 0; cell < kTeachValueColumns; ++cell) {
            cells[static_cast<std::size_t>(cell)] = TeachWord(blocks, row, TRW_CELL0 + cell);
        }
        // Teach row 0 goes to table row 1, teach row 5 to table row 6, and so on.
        WriteRow(teach, row + 1, RearrangeRow(cells, oldMode, newMode));
    }
}

void TeachDataToRow() {
    const int teach = MainPage(PAGE_TEACH);
    const uint16_t* record = Measurement().record;
    TeachInput input;
    input.evaluationMode = ReadParameterWord(PW_EVALUATION_MODE);
    input.calculationMode = ReadParameterWord(PW_CALCULATION_MODE);
    input.powerMode = ReadParameterWord(PW_POWER_MODE);
    input.no = ReadControl(teach, TEACH_NUM_NO);
    input.toleranceOn = Teach().toleranceMode == TEACH_TOLERANCE_ON;
    // Channels and coordinates are three consecutive record words each, starting at RW_RED and
    // RW_X.
    for (int i = 0; i < 3; ++i) {
        input.channels[i] = record[RW_RED + i];
        input.coordinates[i] = record[RW_X + i];
    }
    for (const CellWrite& write : TeachWrites(input)) {
        SetTableCellVal(teach, TEACH_TABLE, {write.column, write.row},
                        static_cast<int>(write.value));
    }
    const bool autoIncrement = ReadControl(teach, TEACH_CHECK_INC) == 1;
    // The control is written only when the rules give a No. other than the one just taught.
    const int next = NoAfterTeach(input.no, autoIncrement, TeachRows(), input.evaluationMode);
    if (next != input.no) {
        SetCtrlVal(teach, TEACH_NUM_NO, next);
    }
    if (ReadControl(MainPage(PAGE_ROW_COLOURS), ROWCOL_RING_MODE) == kAutomaticColours) {
        // Colours the row just taught, input.no, not the No. it may have advanced to.
        SetRowColour(input.no, static_cast<int>(CurrentColour()));
    }
}

void ResetTeachTable() {
    const int teach = MainPage(PAGE_TEACH);
    SetCtrlVal(teach, TEACH_NUM_NO, 0);
    const TeachCells reset{1, 1, 1, 1, 1};
    for (int row = 1; row <= TeachRows(); ++row) {
        WriteRow(teach, row, reset);
    }
    // Both data pages' colour graphs lose every plot, so nothing taught before the reset stays on
    // show.
    const int plane = DataPage(2);
    const int space = DataPage(3);
    DeleteGraphPlot(plane, DATA_2D_GRAPH_COLOR, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    DeleteGraphPlot(plane, DATA_2D_GRAPH_INT, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    for (int graph : {DATA_3D_GRAPH_XY, DATA_3D_GRAPH_XINT, DATA_3D_GRAPH_YINT}) {
        DeleteGraphPlot(space, graph, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    }
}

void ResetGroupTable() {
    const int groups = MainPage(PAGE_GROUPS);
    for (int row = 1; row <= TeachRows(); ++row) {
        SetTableCellVal(groups, GROUPS_TABLE_GROUP, {1, row}, 0);
        // Clears the group number and its background colour together, row by row.
        SetTableCellAttribute(groups, GROUPS_TABLE_GROUP, {1, row}, ATTR_CELL_BGCOLOR, 0xFFFFFF);
    }
}

void ResetHoldTable() {
    const int groups = MainPage(PAGE_GROUPS);
    const int value = ReadControl(groups, GROUPS_NUM_RESET_HOLD);
    // One row more than the teach rows, because the hold table keeps HOLD FAIL in its first row.
    for (int row = 1; row <= TeachRows() + 1; ++row) {
        SetTableCellVal(groups, GROUPS_TABLE_HOLD, {1, row}, value);
    }
}
