#pragma once

// Plain types and constants shared by every operation of the run-time layer.
// Nothing here includes Qt: the program above sees only ints, doubles and strings.

#include <cstdint>

// Events delivered to control and panel callbacks.
enum UiEvent : int {
    EVENT_NONE = 0,
    EVENT_COMMIT = 1,             // button pressed, Enter in a field, list item chosen
    EVENT_VAL_CHANGED = 2,        // value changed (also a graph cursor moved by the operator)
    EVENT_LEFT_CLICK = 3,         // data1 = y, data2 = x (pixels, relative to the control)
    EVENT_LEFT_DOUBLE_CLICK = 4,  // data1 = y, data2 = x
    EVENT_RIGHT_CLICK = 5,        // data1 = y, data2 = x; the layer shows the help text first
    EVENT_RIGHT_DOUBLE_CLICK = 6, // data1 = y, data2 = x
    EVENT_CLOSE = 7,              // panel close box (panel callbacks only)
    EVENT_PANEL_SIZE = 8,         // panel resized by the operator (panel callbacks only)
    EVENT_ACTIVE_TAB_CHANGE = 9,  // data1 = previous page index, data2 = new page index
    EVENT_ZOOM = 10,              // graph zoomed with the rubber band
};

// Every control and panel callback: returns 0. For panel callbacks control is 0.
using CtrlCallbackPtr = int (*)(int panel, int control, int event, void* callbackData,
                                int eventData1, int eventData2);

// Context-menu item callback (items added with NewCtrlMenuItem).
using MenuItemCallbackPtr = void (*)(int panel, int control, int menuItem, void* callbackData);

// Function run later from the event loop (PostDeferredCall).
using DeferredCallbackPtr = void (*)(void* callbackData);

// Control attributes. Each attribute is either int-valued or text-valued; the
// Get/SetCtrlAttribute overloads for the other type return UIE_BAD_ATTRIBUTE.
enum CtrlAttribute : int {
    // int-valued
    ATTR_DIMMED = 1,            // 0/1: greyed out and not operable
    ATTR_VISIBLE,               // 0/1
    ATTR_TEXT_COLOR,            // 0xRRGGBB
    ATTR_TEXT_BGCOLOR,          // 0xRRGGBB, or VAL_TRANSPARENT
    ATTR_FRAME_COLOR,           // 0xRRGGBB: frame of a field or combo box
    ATTR_CMD_BUTTON_COLOR,      // 0xRRGGBB: face colour of a command button
    ATTR_TEXT_POINT_SIZE,       // font height in pixels (the unit of the panel layouts)
    ATTR_TEXT_BOLD,             // 0/1
    ATTR_PRECISION,             // decimal places of a numeric control
    ATTR_POINTS_PER_SCREEN,     // strip chart: points shown across the chart
    ATTR_CTRL_MODE,             // VAL_HOT / VAL_INDICATOR (read-only)
    ATTR_LEFT,                  // pixels, relative to the panel
    ATTR_TOP,                   // pixels, relative to the panel
    ATTR_WIDTH,                 // pixels
    ATTR_HEIGHT,                // pixels
    ATTR_MAX_ENTRY_LENGTH,      // string fields: characters accepted
    ATTR_PASSWORD_MODE,         // string fields: 0/1, every character shown as the mask
    ATTR_SHOW_DROP_DOWN_BUTTON, // combo/ring with a text field: 0/1
    ATTR_NUM_ROWS,              // tables: number of rows (read)
    ATTR_NUM_COLUMNS,           // tables: number of columns (read)
    ATTR_ON_COLOR,              // LED: colour when on
    ATTR_OFF_COLOR,             // LED: colour when off
    ATTR_MIN_VALUE,             // numeric controls: lower limit (int attribute, rounded)
    ATTR_MAX_VALUE,             // numeric controls: upper limit (int attribute, rounded)
    ATTR_LOADED_MIN_VALUE,      // numeric controls: lower limit in the resource file (read)
    ATTR_LOADED_MAX_VALUE,      // numeric controls: upper limit in the resource file (read)
    // text-valued
    ATTR_LABEL_TEXT = 100,   // caption of buttons, labels, group boxes, graphs
    ATTR_TEXT_FONT,          // font family
    ATTR_TOOLTIP_TEXT,       // tool tip (the help text by default)
    ATTR_HELP_TEXT,          // text shown by a right click under "INFO!"
    ATTR_XNAME,              // graph x-axis name
    ATTR_YNAME,              // graph y-axis name
    ATTR_PASSWORD_MASK_CHAR, // string fields: the mask character
};

// Panel attributes.
enum PanelAttribute : int {
    ATTR_PANEL_TITLE = 200,   // text
    ATTR_PANEL_LEFT,          // int, pixels on the screen (or in the parent panel)
    ATTR_PANEL_TOP,           // int
    ATTR_PANEL_WIDTH,         // int
    ATTR_PANEL_HEIGHT,        // int
    ATTR_PANEL_VISIBLE,       // int 0/1
    ATTR_PANEL_BACKCOLOR,     // int 0xRRGGBB
    ATTR_PANEL_DIMMED,        // int 0/1
    ATTR_PANEL_SCREEN_WIDTH,  // int, read only: width of the screen the panel is on
    ATTR_PANEL_SCREEN_HEIGHT, // int, read only
    ATTR_PANEL_WINDOW_STATE,  // int: VAL_NO_ZOOM, VAL_MINIMIZE or VAL_MAXIMIZE (top-level panels)
};

// Window states of a top-level panel.
enum PanelWindowState : int {
    VAL_NO_ZOOM = 0,
    VAL_MINIMIZE = 1,
    VAL_MAXIMIZE = 2,
};

// Table cell, column and row attributes.
enum TableAttribute : int {
    ATTR_CELL_BGCOLOR = 300, // int 0xRRGGBB
    ATTR_CELL_TEXT_COLOR,    // int 0xRRGGBB
    ATTR_CELL_DIMMED,        // int 0/1
    ATTR_CELL_MODE,          // int VAL_HOT / VAL_INDICATOR
    ATTR_CELL_TYPE,          // int VAL_CELL_NUMERIC / VAL_CELL_STRING (read)
    ATTR_COLUMN_VISIBLE,     // int 0/1 (column attribute)
    ATTR_COLUMN_WIDTH,       // int pixels (column attribute)
    ATTR_COLUMN_LABEL_TEXT,  // text (column attribute): the column title
    ATTR_ROW_LABEL_TEXT,     // text (row attribute)
    ATTR_ROW_LABEL_COLOR,    // int 0xRRGGBB (row attribute): row label text colour
    ATTR_ROW_LABEL_BGCOLOR,  // int 0xRRGGBB (row attribute)
    ATTR_ROW_VISIBLE,        // int 0/1 (row attribute)
    ATTR_MIN_VALUE_CELL,     // int: lower limit of a numeric cell
    ATTR_MAX_VALUE_CELL,     // int: upper limit of a numeric cell
};

// Values of some attributes.
enum : int {
    VAL_TRANSPARENT = 0x1000000,
    VAL_HOT = 1,
    VAL_INDICATOR = 2,
    VAL_CELL_NUMERIC = 1,
    VAL_CELL_STRING = 2,
};

// Common colours (0xRRGGBB).
enum : int {
    VAL_BLACK = 0x000000,
    VAL_WHITE = 0xFFFFFF,
    VAL_RED = 0xFF0000,
    VAL_GREEN = 0x00FF00,
    VAL_BLUE = 0x0000FF,
    VAL_LT_GRAY = 0xE0E0E0,
};

// Results of the UI operations: 0 (or a handle, count, index) for success, negative on failure.
enum UiError : int {
    UIE_OK = 0,
    UIE_FILE_NOT_FOUND = -1,     // resource file missing or unreadable
    UIE_PANEL_NOT_FOUND = -2,    // no panel of that name in the resource file
    UIE_BAD_PANEL = -3,          // not a valid panel handle
    UIE_BAD_CONTROL = -4,        // no such control on the panel
    UIE_BAD_ATTRIBUTE = -5,      // attribute not valid for this control or value type
    UIE_BAD_VALUE_TYPE = -6,     // value type does not fit the control
    UIE_INDEX_OUT_OF_RANGE = -7, // list index, tab page, table cell or plot out of range
    UIE_BAD_FORMAT = -8,         // resource file is not a panel file
};
