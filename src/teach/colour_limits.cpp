// CheckColourLimits: MAX VEC NO and the group numbers against what the outputs can show,
// and the marking of the rows the sensor checks.

#include <string>

#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/popups.h"
#include "platform/tables.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/teach_rules.h"

namespace {

// Group cell backgrounds: white for an allowed group, red for one that was reset to 0.
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0xFF0000;

// The limit quoted for enabled colour groups is the current profile's teach row count.
std::string MaxColoursMessage() {
    return "ATTENTION! \n\nMAXCOL-No. is too high. \n\nIf color group is disabled and "
           "OUMODE=DIRECT "
           "LO or \nDIRECT HI, the maximum number is 2. \nIf OUTMODE=BINARY, the maximum number "
           "is 3. \n\nIf color group is enabled, the maximum number is " +
           std::to_string(CurrentProfile().teachRows) +
           ". \n\nMAXCOL-No. will be set to maximum value.";
}

constexpr const char* kGroupsMessage =
    "ATTENTION! \nIf OUTMODE=DIRECT HI or DIRECT LO: \n2 groups are possible! GROUP 0 and 1. "
    "\nIf OUTMODE=BINARY: \n3 groups are possible. GROUP 0,1,2. \n\n Cell will be set to 0.";

// Used when colour groups are off. A MAX VEC NO above the limit for the outmode is written back as
// that limit, after switching to the parameter tab and telling the operator.
void CheckMaxColours(int outmode) {
    const int limit = MaxColoursWithoutGroups(outmode);
    if (ReadParameterWord(PW_MAX_VEC_NO) <= limit) {
        return;
    }
    const PanelHandles& p = Panels();
    SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    MessagePopup("INFO!", MaxColoursMessage());
    SetCtrlVal(MainPage(PAGE_PARAMETER), PARA_NUM_MAX_VEC_NO, limit);
    // Read again so the parameter block takes the lowered value from the control.
    ReadParameterWord(PW_MAX_VEC_NO);
}

// Checks column 1 of table rows 1..teachRows. A group above MaxGroupNumber is set to 0 and painted
// red; an allowed group is painted white, which clears the red from an earlier check. Unreadable
// cells are skipped and keep their colour. The popup appears once, and only if some cell was
// reset.
void CheckGroupNumbers(int outmode) {
    const int highest = MaxGroupNumber(outmode);
    const int groups = MainPage(PAGE_GROUPS);
    bool changed = false;
    for (int row = 1; row <= CurrentProfile().teachRows; ++row) {
        int group = 0;
        if (GetTableCellVal(groups, GROUPS_TABLE_GROUP, {1, row}, group) < 0) {
            continue;
        }
        const bool tooHigh = group > highest;
        if (tooHigh) {
            SetTableCellVal(groups, GROUPS_TABLE_GROUP, {1, row}, 0);
            changed = true;
        }
        SetTableCellAttribute(groups, GROUPS_TABLE_GROUP, {1, row}, ATTR_CELL_BGCOLOR,
                              tooHigh ? kRed : kWhite);
    }
    if (changed) {
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_GROUPS);
        MessagePopup("INFO!", kGroupsMessage);
    }
}

// n is MAX VEC NO; each table row's label colour comes from RowMarkColour(row, n).
void MarkActiveRows(int n) {
    const int rows = CurrentProfile().teachRows;
    const struct {
        int page;
        int table;
    } tables[] = {{PAGE_TEACH, TEACH_TABLE},
                  {PAGE_ROW_COLOURS, ROWCOL_TABLE},
                  {PAGE_GROUPS, GROUPS_TABLE_GROUP}};
    for (const auto& t : tables) {
        for (int row = 1; row <= rows; ++row) {
            SetTableRowAttribute(MainPage(t.page), t.table, row, ATTR_ROW_LABEL_COLOR,
                                 RowMarkColour(row, n));
        }
    }
    const int groups = MainPage(PAGE_GROUPS);
    // The hold table has one extra row (HOLD FAIL first), so the loop runs to rows+1. A negative
    // HoldRowMarkColour leaves that row's label colour as it is.
    for (int row = 1; row <= rows + 1; ++row) {
        const int colour = HoldRowMarkColour(row, n);
        if (colour >= 0) {
            SetTableRowAttribute(groups, GROUPS_TABLE_HOLD, row, ATTR_ROW_LABEL_COLOR, colour);
        }
    }
}

} // namespace

// The first read copies MAX VEC NO from its control into the block.
void CheckColourLimits() {
    ReadParameterWord(PW_MAX_VEC_NO);
    const int outmode = ReadParameterWord(PW_DIGITAL_OUTMODE);
    const int colourGroup = ReadParameterWord(PW_COLOR_GROUP);
    // Colour group 0 checks the count, 1 checks the group numbers, and any other value checks
    // neither.
    if (colourGroup == 0) {
        CheckMaxColours(outmode);
    } else if (colourGroup == 1) {
        CheckGroupNumbers(outmode);
    }
    // Read again because CheckMaxColours may have lowered the value.
    MarkActiveRows(ReadParameterWord(PW_MAX_VEC_NO));
}
