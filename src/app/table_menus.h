#pragma once

// The tables' context menus: only the program's own items, and on the teach table the
// help, the selection commands and the teach-tolerance switch.

// Builds the menus once at start-up.
void BuildTableMenus();

// Menu item ids on the teach table, for the selection commands of the teach table.
struct TeachTableMenu {
    int help = 0;
    int setSelection = 0;
    int incrementSelection = 0;
    int resetSelection = 0;
    int toleranceOff = 0;
    int toleranceOn = 0;
};
const TeachTableMenu& TeachMenuItems();
