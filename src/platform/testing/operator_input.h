#pragma once

// The operator's hand, for tests and demos: real input events sent to the widgets,
// so the callbacks run exactly as they do when a person works the program.
// Each returns 0, or a negative UiError when the panel or control does not exist or
// does not accept that input (a dimmed or hidden control takes no input and
// returns UIE_OK without effect, as it would for a person).

#include <string>

#include "platform/ui_types.h"

enum OperatorClick : int {
    CLICK_LEFT = 1,
    CLICK_LEFT_DOUBLE,
    CLICK_RIGHT,
    CLICK_RIGHT_DOUBLE,
};

// A mouse click in the middle of the control (or at x, y pixels inside it).
int OperatorClickCtrl(int panel, int control, int click);
int OperatorClickCtrlAt(int panel, int control, int click, int x, int y);
// A right or left (double) click on the panel's own background.
int OperatorClickPanel(int panel, int click);
// Replaces the text of a field, a numeric control or a table cell editor, then
// presses Enter (commit).
int OperatorType(int panel, int control, const std::string& text);
// Types the text key by key into a field or a combo box's editor, after the text it holds,
// without Enter: what happens next (Enter, a click elsewhere, a close box) is up to the test.
int OperatorTypeKeys(int panel, int control, const std::string& text);
// Turns the mouse wheel over the control by notches (positive: away from the operator);
// over a tab control, over its tab bar; over a text box, list or table, over its contents.
int OperatorTurnWheel(int panel, int control, int notches);
// Chooses a ring, list or combo item by index (commit).
int OperatorChooseItem(int panel, int control, int index);
// Activates a tab page by index, as a click on its tab.
int OperatorChooseTab(int panel, int tabControl, int pageIndex);
// Presses a key with the panel focused: "F9", "Return", "Escape", "Ctrl+C" ...
int OperatorPressKey(int panel, const std::string& key);
// Closes the panel with its window's close box.
int OperatorCloseBox(int panel);
// Resizes a top-level panel as the window frame would.
int OperatorResizePanel(int panel, int height, int width);
// Types a value into a table cell (row and column from 1) and commits it.
int OperatorTypeInCell(int panel, int control, int row, int column, const std::string& text);
// Selects a block of table cells.
int OperatorSelectCells(int panel, int control, int top, int left, int height, int width);

// Graphs: drags a cursor to (x, y) in axis units; zooms with Ctrl and a rectangle
// given in axis units.
int OperatorMoveGraphCursor(int panel, int control, int cursor, double x, double y);
int OperatorZoomGraph(int panel, int control, double x1, double y1, double x2, double y2);
