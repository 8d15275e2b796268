/*
 * Builds the context menus of the program's tables. It hides the built-in sort, find and goto
 * items on five tables and adds a help item, three selection items and two tolerance items to the
 * teach table. The ids of the added items live in one file-level TeachTableMenu that others read
 * through TeachMenuItems, so BuildTableMenus has to run before those ids are used.
 */
#include "app/table_menus.h"

#include <string>

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/popups.h"
#include "teach/teach_selection.h"
#include "teach/teach_state.h"

namespace {

TeachTableMenu g_teachMenu;

// Shows whatever help text the table itself holds, so the message follows the resource file.
void ShowTeachTableHelp(int panel, int control, int, void*) {
    std::string help;
    GetCtrlAttribute(panel, control, ATTR_HELP_TEXT, help);
    MessagePopup("INFO!", help);
}

// The two tolerance items switch the mode; the one for the current mode is dimmed.
void SetToleranceMode(int panel, int control, uint16_t mode) {
    // The mode goes into the shared teach state first, and the dimming mirrors it. For example,
    // choosing "Teach tolerance off" dims that item and undims "Teach tolerance on", so only the
    // other mode can be chosen next.
    Teach().toleranceMode = mode;
    SetCtrlMenuAttribute(panel, control, g_teachMenu.toleranceOff, ATTR_MENU_ITEM_DIMMED,
                         mode == TEACH_TOLERANCE_OFF ? 1 : 0);
    SetCtrlMenuAttribute(panel, control, g_teachMenu.toleranceOn, ATTR_MENU_ITEM_DIMMED,
                         mode == TEACH_TOLERANCE_ON ? 1 : 0);
}

void ToleranceOff(int panel, int control, int, void*) {
    SetToleranceMode(panel, control, TEACH_TOLERANCE_OFF);
}

void ToleranceOn(int panel, int control, int, void*) {
    SetToleranceMode(panel, control, TEACH_TOLERANCE_ON);
}

} // namespace

const TeachTableMenu& TeachMenuItems() {
    return g_teachMenu;
}

void BuildTableMenus() {
    const PanelHandles& p = Panels();
    const struct {
        int panel;
        int table;
    } tables[] = {{p.pages[PAGE_GROUPS], GROUPS_TABLE_GROUP},
                  {p.pages[PAGE_GROUPS], GROUPS_TABLE_HOLD},
                  {p.pages[PAGE_ROW_COLOURS], ROWCOL_TABLE},
                  {p.teach1, TP1_TABLE_VALUES},
                  {p.pages[PAGE_TEACH], TEACH_TABLE}};
    // Two entries share the groups page, one for each of its two tables.
    for (const auto& t : tables) {
        for (int item : {VAL_MENU_ITEM_SORT, VAL_MENU_ITEM_FIND, VAL_MENU_ITEM_GOTO}) {
            HideBuiltInCtrlMenuItem(t.panel, t.table, item);
        }
    }

    const int teach = p.pages[PAGE_TEACH];
    g_teachMenu.help = NewCtrlMenuItem(teach, TEACH_TABLE, "Help", -1, ShowTeachTableHelp, nullptr);
    NewCtrlMenuSeparator(teach, TEACH_TABLE, -1);
    g_teachMenu.setSelection =
        NewCtrlMenuItem(teach, TEACH_TABLE, "Set selection to", -1, SetSelectionTo, nullptr);
    g_teachMenu.incrementSelection = NewCtrlMenuItem(teach, TEACH_TABLE, "Increment selection with",
                                                     -1, IncrementSelectionWith, nullptr);
    g_teachMenu.resetSelection =
        NewCtrlMenuItem(teach, TEACH_TABLE, "Reset selection", -1, ResetSelection, nullptr);
    NewCtrlMenuSeparator(teach, TEACH_TABLE, -1);
    g_teachMenu.toleranceOff =
        NewCtrlMenuItem(teach, TEACH_TABLE, "Teach tolerance off", -1, ToleranceOff, nullptr);
    g_teachMenu.toleranceOn =
        NewCtrlMenuItem(teach, TEACH_TABLE, "Teach tolerance on", -1, ToleranceOn, nullptr);
    // Tolerance teaching starts switched on.
    SetCtrlMenuAttribute(teach, TEACH_TABLE, g_teachMenu.toleranceOn, ATTR_MENU_ITEM_DIMMED, 1);
}
