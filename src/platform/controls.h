#pragma once

// Control values and attributes, list items, text boxes, context menus and tab pages.
//
// Values are read and written in the control's own type: numeric controls hold a
// number (read as int, uint16_t, uint32_t or double; a double is rounded for the
// integer forms), string and text controls text, rings and lists the value of the
// selected item, LEDs and toggle buttons 0/1, colour swatches 0xRRGGBB. A text box
// (multi-line) appends on SetCtrlVal; ResetTextBox replaces its whole text.
// Results: 0 (or a count, index) for success, a negative UiError on failure.

#include <cstdint>
#include <string>

#include "platform/ui_types.h"

int SetCtrlVal(int panel, int control, int value);
int SetCtrlVal(int panel, int control, double value);
int SetCtrlVal(int panel, int control, const std::string& value);
int SetCtrlVal(int panel, int control, const char* value);
int GetCtrlVal(int panel, int control, int& value);
int GetCtrlVal(int panel, int control, uint16_t& value);
int GetCtrlVal(int panel, int control, uint32_t& value);
int GetCtrlVal(int panel, int control, double& value);
int GetCtrlVal(int panel, int control, std::string& value);

int SetCtrlAttribute(int panel, int control, int attribute, int value);
int SetCtrlAttribute(int panel, int control, int attribute, const std::string& value);
int SetCtrlAttribute(int panel, int control, int attribute, const char* value);
int GetCtrlAttribute(int panel, int control, int attribute, int& value);
int GetCtrlAttribute(int panel, int control, int attribute, std::string& value);

int ResetTextBox(int panel, int control, const std::string& text);

// Creates a text label on a panel; returns its new control id (positive) or a UiError.
int NewTextLabel(int panel, const std::string& text, int top, int left);
int DiscardCtrl(int panel, int control);
// Loads an image file into a picture control; a missing or unreadable file leaves the
// picture empty and returns UIE_FILE_NOT_FOUND.
int DisplayImageFile(int panel, int control, const std::string& path);

// List items of rings, list boxes and combo boxes. index -1 appends.
// An item has a label and an int value (rings default to value = index).
int InsertListItem(int panel, int control, int index, const std::string& label, int value);
int ReplaceListItem(int panel, int control, int index, const std::string& label, int value);
int DeleteListItem(int panel, int control, int index, int count); // count -1: to the end
int GetNumListItems(int panel, int control, int& count);
int GetIndexFromValue(int panel, int control, int& index, int value);
// Index of the first item whose label equals the text, or -1.
int GetIndexFromLabel(int panel, int control, int& index, const std::string& label);
int GetLabelFromIndex(int panel, int control, int index, std::string& label);
int GetCtrlIndex(int panel, int control, int& index);
int SetCtrlIndex(int panel, int control, int index);

// Context menus of controls (tables above all). Item ids are positive.
enum BuiltInMenuItem : int {
    VAL_MENU_ITEM_SORT = 1,
    VAL_MENU_ITEM_FIND,
    VAL_MENU_ITEM_GOTO,
    VAL_MENU_ITEM_COPY,
    VAL_MENU_ITEM_PASTE,
};
enum CtrlMenuAttribute : int {
    ATTR_MENU_ITEM_DIMMED = 400, // int 0/1
    ATTR_MENU_ITEM_CHECKED,      // int 0/1
    ATTR_MENU_ITEM_NAME,         // text
};
int NewCtrlMenuItem(int panel, int control, const std::string& itemName, int beforeItem,
                    MenuItemCallbackPtr callback, void* callbackData);
int NewCtrlMenuSeparator(int panel, int control, int beforeItem);
int SetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute, int value);
int SetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute,
                         const std::string& value);
int GetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute, int& value);
int GetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute, std::string& value);
int HideBuiltInCtrlMenuItem(int panel, int control, int builtInItem);
// Runs a context-menu item as if the operator chose it (dimmed items do nothing).
int ChooseCtrlMenuItem(int panel, int control, int menuItem);

// Tab pages: each page is a panel of its own.
enum TabPageAttribute : int {
    ATTR_TAB_VISIBLE = 500, // int 0/1
    ATTR_TAB_DIMMED,        // int 0/1
    ATTR_TAB_LABEL_TEXT,    // text
};
int GetPanelHandleFromTabPage(int panel, int tabControl, int pageIndex, int& pagePanel);
int GetActiveTabPage(int panel, int tabControl, int& pageIndex);
int SetActiveTabPage(int panel, int tabControl, int pageIndex);
int GetNumTabPages(int panel, int tabControl, int& count);
int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int value);
int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute,
                        const std::string& value);
int GetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int& value);
int GetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute,
                        std::string& value);
