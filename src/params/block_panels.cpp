#include "params/block_panels.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/tables.h"

namespace {

// Where each parameter word is shown. HOLD FAIL has no control of its own: it is the
// first cell of the hold table (ROLE_NONE here, handled apart).
struct WordControl {
    int page;
    int control;
};

constexpr WordControl kWordControls[kParameterWordCount] = {
    {PAGE_PARAMETER, PARA_NUM_POWER},        // 0 POWER
    {PAGE_PARAMETER, PARA_RING_POWER_MODE},  // 1 POWER MODE
    {PAGE_PARAMETER, PARA_NUM_AVERAGE},      // 2 AVERAGE
    {PAGE_PARAMETER, PARA_RING_EVAL_MODE},   // 3 EVALUATION MODE
    {PAGE_GROUPS, ROLE_NONE},                // 4 HOLD FAIL: hold table, row 1
    {PAGE_PARAMETER, PARA_NUM_INTLIM},       // 5 INTLIM
    {PAGE_PARAMETER, PARA_NUM_MAX_VEC_NO},   // 6 MAX VEC NO
    {PAGE_PARAMETER, PARA_RING_DIG_OUTMODE}, // 7 DIGITAL OUTMODE
    {PAGE_PARAMETER, PARA_RING_TRIGGER},     // 8 TRIGGER
    {PAGE_PARAMETER, PARA_RING_EXTEACH},     // 9 EXTERN TEACH
    {PAGE_PARAMETER, PARA_RING_CALC_MODE},   // 10 CALCULATION MODE
    {PAGE_PARAMETER, PARA_NUM_DYNWIN_LO},    // 11 DYNWIN LO
    {PAGE_PARAMETER, PARA_NUM_DYNWIN_HI},    // 12 DYNWIN HI
    {PAGE_GROUPS, GROUPS_RING_COLOR_GROUP},  // 13 COLOR GROUP
    {PAGE_PARAMETER, PARA_RING_LED_MODE},    // 14 LED MODE
    {PAGE_PARAMETER, PARA_RING_GAIN},        // 15 GAIN
    {PAGE_PARAMETER, PARA_NUM_INTEGRAL},     // 16 INTEGRAL
};

// Table rows: teach row r is row r + 1 of the teach and group tables and row r + 2 of
// the hold table, whose row 1 is HOLD FAIL.
constexpr int kHoldFailRow = 1;
int TeachTableRow(int teachRow) {
    return teachRow + 1;
}
int HoldTableRow(int teachRow) {
    return teachRow + 2;
}

int TeachRowsShown() {
    return std::clamp(CurrentProfile().teachRows, 0, kMaxTeachRows);
}

void ReadCell(int panel, int control, int column, int row, uint16_t& word) {
    uint16_t value = 0;
    if (GetTableCellVal(panel, control, TablePoint{column, row}, value) >= 0) {
        word = value;
    }
}

void WriteCell(int panel, int control, int column, int row, uint16_t word) {
    SetTableCellVal(panel, control, TablePoint{column, row}, static_cast<int>(word));
}

// The trigger modes that only EXTERN TEACH OFF allows, as items 2 to 6 of the TRIGGER list.
struct TriggerItem {
    const char* label;
    int value;
};
constexpr TriggerItem kExternalTriggerItems[] = {
    {"EXT1", 2}, {"EXT2", 3}, {"EXT3", 4}, {"TRANS", 5}, {"PARA", 6}};

// Makes the TRIGGER list hold the modes that the given EXTERN TEACH allows, before the
// TRIGGER word is shown. With EXTERN TEACH OFF every mode is allowed: the items EXT1 to
// PARA that the list lacks are put back in their places, so that a TRIGGER of, say, 5
// read from the sensor is shown as TRANS. With EXTERN TEACH on, the list is left as it
// is here: shortening it to CONT and SELF and forcing TRIGGER to CONT is the teach-table
// layout rule (ApplyParameterLayout), which GET runs right after BlockToPanels.
void RebuildTriggerListForExternTeach(int paraPage, uint16_t externTeach) {
    if (externTeach != 0) {
        return;
    }
    for (const TriggerItem& item : kExternalTriggerItems) {
        int index = -1;
        if (GetIndexFromValue(paraPage, PARA_RING_TRIGGER, index, item.value) >= 0 && index >= 0) {
            continue;
        }
        int count = 0;
        if (GetNumListItems(paraPage, PARA_RING_TRIGGER, count) < 0) {
            return;
        }
        InsertListItem(paraPage, PARA_RING_TRIGGER, std::min(item.value, count), item.label,
                       item.value);
    }
}

// The label of an item that a list gets for a value the sensor sent but the list does not
// offer: the number itself.
std::string UnlistedValueLabel(int value) {
    return std::to_string(value);
}

// Removes the items an earlier load added for unlisted values, except the one for `keep`.
// Such items are recognised by their label being their own value; the lists' own items
// are named (CONT, AMP1, DC ...). Nothing happens for a control that has no list.
void RemoveUnlistedValueItems(int panel, int control, int keep) {
    int count = 0;
    if (GetNumListItems(panel, control, count) < 0) {
        return;
    }
    for (int index = count - 1; index >= 0; --index) {
        std::string label;
        if (GetLabelFromIndex(panel, control, index, label) < 0 || label.empty() ||
            label.size() > 5 || label.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int value = std::stoi(label);
        int indexOfValue = -1;
        if (value != keep && label == UnlistedValueLabel(value) &&
            GetIndexFromValue(panel, control, indexOfValue, value) >= 0 && indexOfValue == index) {
            DeleteListItem(panel, control, index, 1);
        }
    }
}

// A numeric control whose range an earlier load widened gets the range of the resource
// file back, so that the operator is held to it again once no value needs more. Nothing
// happens for other controls.
void RestoreLoadedRange(int panel, int control) {
    int min = 0;
    int max = 0;
    if (GetCtrlAttribute(panel, control, ATTR_LOADED_MIN_VALUE, min) < 0 ||
        GetCtrlAttribute(panel, control, ATTR_LOADED_MAX_VALUE, max) < 0) {
        return;
    }
    SetCtrlAttribute(panel, control, ATTR_MIN_VALUE, min);
    SetCtrlAttribute(panel, control, ATTR_MAX_VALUE, max);
}

// Shows a word in its control. A list (ring) that does not offer the value would keep its
// old item, and the next SEND would then send that instead of what the sensor holds: the
// list gets an item for the value, labelled with the number, so that the value is shown
// and goes back unchanged. A numeric control likewise takes a value beyond its range, for
// as long as it holds one.
void ShowWord(int panel, int control, uint16_t word) {
    const int value = static_cast<int>(word);
    RemoveUnlistedValueItems(panel, control, value);
    RestoreLoadedRange(panel, control);
    const int result = SetCtrlVal(panel, control, value);
    if (result == UIE_INDEX_OUT_OF_RANGE) {
        if (InsertListItem(panel, control, -1, UnlistedValueLabel(value), value) >= 0) {
            SetCtrlVal(panel, control, value);
        }
        return;
    }
    if (result < 0) {
        return;
    }
    // A numeric control keeps its value within its range, so a value beyond it would be
    // shown and sent back changed: the range is widened to take what the sensor holds.
    int shown = value;
    if (GetCtrlVal(panel, control, shown) < 0 || shown == value) {
        return;
    }
    int min = 0;
    int max = 0;
    if (GetCtrlAttribute(panel, control, ATTR_MIN_VALUE, min) < 0 ||
        GetCtrlAttribute(panel, control, ATTR_MAX_VALUE, max) < 0) {
        return;
    }
    SetCtrlAttribute(panel, control, ATTR_MIN_VALUE, std::min(min, value));
    SetCtrlAttribute(panel, control, ATTR_MAX_VALUE, std::max(max, value));
    SetCtrlVal(panel, control, value);
}

} // namespace

void PanelsToBlock() {
    ParameterBlocks& blocks = Blocks();
    const PanelHandles& panels = Panels();
    const int groupsPage = panels.pages[PAGE_GROUPS];
    const int teachPage = panels.pages[PAGE_TEACH];

    for (int word = 0; word < kParameterWordCount; ++word) {
        const WordControl& where = kWordControls[word];
        if (word == PW_HOLD_FAIL) {
            ReadCell(groupsPage, GROUPS_TABLE_HOLD, 1, kHoldFailRow, blocks.parameters[word]);
            continue;
        }
        uint16_t value = 0;
        if (GetCtrlVal(panels.pages[where.page], where.control, value) >= 0) {
            blocks.parameters[word] = value;
        }
    }

    const int rows = TeachRowsShown();
    for (int r = 0; r < rows; ++r) {
        ReadCell(groupsPage, GROUPS_TABLE_GROUP, 1, TeachTableRow(r),
                 TeachWord(blocks, r, TRW_GROUP));
        ReadCell(groupsPage, GROUPS_TABLE_HOLD, 1, HoldTableRow(r), TeachWord(blocks, r, TRW_HOLD));
        for (int cell = 0; cell < kTeachCellCount; ++cell) {
            ReadCell(teachPage, TEACH_TABLE, cell + 1, TeachTableRow(r),
                     TeachWord(blocks, r, TRW_CELL0 + cell));
        }
        // The spare word stays as the sensor last sent it.
    }
}

void BlockToPanels() {
    const ParameterBlocks& blocks = Blocks();
    const PanelHandles& panels = Panels();
    const int paraPage = panels.pages[PAGE_PARAMETER];
    const int groupsPage = panels.pages[PAGE_GROUPS];
    const int teachPage = panels.pages[PAGE_TEACH];

    const uint16_t externTeach = blocks.parameters[PW_EXTERN_TEACH];
    ShowWord(paraPage, PARA_RING_EXTEACH, externTeach);
    RebuildTriggerListForExternTeach(paraPage, externTeach);

    for (int word = 0; word < kParameterWordCount; ++word) {
        const WordControl& where = kWordControls[word];
        if (word == PW_HOLD_FAIL) {
            WriteCell(groupsPage, GROUPS_TABLE_HOLD, 1, kHoldFailRow, blocks.parameters[word]);
            continue;
        }
        ShowWord(panels.pages[where.page], where.control, blocks.parameters[word]);
    }

    const int rows = TeachRowsShown();
    for (int r = 0; r < rows; ++r) {
        WriteCell(groupsPage, GROUPS_TABLE_GROUP, 1, TeachTableRow(r),
                  TeachWord(blocks, r, TRW_GROUP));
        WriteCell(groupsPage, GROUPS_TABLE_HOLD, 1, HoldTableRow(r),
                  TeachWord(blocks, r, TRW_HOLD));
        for (int cell = 0; cell < kTeachCellCount; ++cell) {
            WriteCell(teachPage, TEACH_TABLE, cell + 1, TeachTableRow(r),
                      TeachWord(blocks, r, TRW_CELL0 + cell));
        }
    }
}
