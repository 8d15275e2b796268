#pragma once

// The teach table's context-menu commands on the selected block of cells: "Set selection
// to", "Increment selection with" and "Reset selection". Only value cells change; the row
// colour column is skipped. Each ends with the blocks, the regions and the graphs following
// the table. Their signature is that of a context-menu item.

void SetSelectionTo(int panel, int control, int menuItem, void* callbackData);
void IncrementSelectionWith(int panel, int control, int menuItem, void* callbackData);
void ResetSelection(int panel, int control, int menuItem, void* callbackData);
