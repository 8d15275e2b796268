#pragma once

// Test probes: what tests must see or do that the program never needs, over plain types
// (no Qt here). The real operator's dialogs, the pop-up menu a right click opens, the
// pictures graphs show, top-level windows and the mouse cursor exist only as widgets;
// these functions let a test observe and work them as an operator would, without
// including Qt.
//
// Modal dialogs are answered from a repeating timer (StartRepeatingTimer), because the
// pop-up function that shows one waits inside the dialog's own event loop until it is
// answered. Every probe acts on the modal dialog on top at the moment of the call.
//
// Results: 0, a negative ProbeError, or a negative UiError (graphs: UIE_BAD_PANEL,
// UIE_BAD_CONTROL, UIE_BAD_VALUE_TYPE as for the graph functions).

#include <string>
#include <vector>

#include "platform/ui_types.h"

enum ProbeError : int {
    PROBE_NO_MODAL_DIALOG = -20, // no modal dialog is open
    PROBE_NOT_FOUND = -21,       // no such button, field, entry, key or timer
    PROBE_DIMMED = -22,          // the button is dimmed: it was not pressed
    PROBE_NO_MENU = -23,         // no pop-up menu is open
};

// --- modal dialogs ---------------------------------------------------------------

// A rectangle in pixels (of a tab control, a graph, or the screen, as each probe says).
struct ProbeRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }  // one past the last column
    int Bottom() const { return top + height; } // one past the last row
    bool Contains(const ProbeRect& r) const {
        return r.width > 0 && r.height > 0 && r.left >= left && r.top >= top &&
               r.Right() <= Right() && r.Bottom() <= Bottom();
    }
};

// A button of a dialog.
struct DialogButton {
    // A standard button's name, the same in every language: "Ok", "Cancel", "Yes", "No",
    // "Open", "Save", "Close", "Apply" ...; "" for a button of the dialog's own.
    std::string standard;
    std::string label; // the text shown, without the '&' that marks a shortcut key
    bool enabled = false;
    bool visible = false;
    ProbeRect rect; // on the screen
};

// Everything a test may check of the modal dialog on top.
struct ModalDialogInfo {
    int id = 0;       // as ActiveModalDialogId; 0 when no modal dialog is open (all else empty)
    std::string kind; // "message" (message box), "file" (file choice), "printer" (print
                      // dialog), "dialog" (any other dialog), "window" (not a dialog)
    std::string title;
    // A message box's text; for other dialogs the text of the last label that shows one.
    std::string text;
    std::string textFormat; // of that text: "plain", "rich", "markdown", "auto" ("" for none)
    bool modal = false;     // blocks input to other windows
    bool visible = false;
    int ownerPanel = 0; // the panel whose window the dialog belongs to (0: none, or no panel)
    ProbeRect rect;     // the dialog on the screen (without the window frame)
    ProbeRect screen;   // the available area of the screen it is shown on
    int titleRoom = 0;  // what the frame leaves its title: the width less icon and buttons
    int titleWidth = 0; // the pixels the title needs in the frame's font, without decoration

    // A message box's buttons; for other dialogs those of its button box, in its order.
    bool hasButtonBox = false;
    std::vector<DialogButton> buttons;

    // The dialog's first text field (a prompt's answer).
    bool hasTextField = false;
    std::string textFieldText;
    int textFieldMaxLength = 0;

    // File dialogs.
    std::string fileFolder;               // canonical path of the folder shown
    std::vector<std::string> fileFilters; // name filters offered, in order
    bool hasFileNameField = false;
    std::string fileNameField;     // text of the name field
    bool newFolderEnabled = false; // the "new folder" button exists and is enabled
    std::string fileAcceptMode;    // "open" or "save"
    std::string fileMode;          // "any file", "existing file", "existing files", "directory"

    // Print dialogs.
    bool hasPrinterChoice = false;
    std::vector<std::string> printerChoices; // entries of the printer list, in order
    bool hasPrintFileField = false;
    std::string printFileName; // the output file field

    // The button with this standard name, else with this label; nullptr when none.
    const DialogButton* FindButton(const std::string& standardOrLabel) const {
        if (standardOrLabel.empty()) {
            return nullptr;
        }
        for (const DialogButton& button : buttons) {
            if (button.standard == standardOrLabel) {
                return &button;
            }
        }
        for (const DialogButton& button : buttons) {
            if (button.label == standardOrLabel) {
                return &button;
            }
        }
        return nullptr;
    }
    // The standard button of that name exists.
    bool HasStandardButton(const std::string& standard) const {
        for (const DialogButton& button : buttons) {
            if (!standard.empty() && button.standard == standard) {
                return true;
            }
        }
        return false;
    }
};

// A number for the modal dialog (or modal window) on top, 0 when none is open. A dialog
// keeps its number while it exists; numbers are never given twice.
int ActiveModalDialogId();
// Describes the modal dialog on top (id 0 when none is open).
ModalDialogInfo DescribeActiveModalDialog();
// Clicks a button of the modal dialog: the standard button of that name ("Ok", "Yes" ...),
// else the button with that label. PROBE_DIMMED (and no click) for a dimmed button.
int PressModalDialogButton(const std::string& standardOrLabel);
// Types into the dialog's first text field at its cursor, as keys would: the field's
// maximum length cuts what does not fit.
int TypeIntoModalDialog(const std::string& text);
// Replaces the text of a file dialog's name field.
int SetModalFileDialogName(const std::string& name);
// Print dialogs: chooses an entry of the printer list (from 0), and replaces the text of
// the output file field.
int ChooseModalDialogPrinter(int index);
int SetModalPrintFileName(const std::string& path);
// Presses and releases a key on the dialog itself: "Escape", "Return", "Ctrl+C" ...
int PressKeyInModalDialog(const std::string& key);
// Closes the dialog as its window's close box does.
int CloseModalDialog();
// Ends every visible dialog as rejected, so pop-up functions waiting in them return (a
// test's way out when a dialog is not answered in time). Returns how many it ended.
int CloseAllDialogs();

// --- windows and the cursor ------------------------------------------------------

// Makes the panel's window the active window, as a click on it would.
int ActivatePanelWindow(int panel);
// The panel whose window is active; 0 when no window is, or the active one is no panel.
int ActiveWindowPanel();
// The cursor the layer sets over every window: "" when none is set (each window shows
// its own), else "arrow", "wait", "busy", "ibeam", "cross", "pointing-hand" ... ("shape N"
// for others).
std::string OverrideCursorShape();
// How many top-level windows with this object name exist, shown or not (a panel's is its
// name in the resource file); a deleted window no longer counts.
int CountTopLevelWindowsNamed(const std::string& objectName);

// Repaints of the window a panel is in, which go at the screen's pace: how many repaint
// requests went through so far, and whether one is held back until its frame is due.
int PanelWindowRepaints(int panel, int& passed, bool& heldBack);

// What a number label, text label, bar, LED or colour swatch shows on the screen now (its
// widget, not the value kept for GetCtrlVal): the label's text, the bar's value, or the
// LED's or swatch's colour as "#rrggbb". Values set during a display frame reach the
// widget with the next one.
int ShownControlText(int panel, int control, std::string& text);

// --- timers ----------------------------------------------------------------------

using ProbeTimerCallback = void (*)(void* data);
// Calls tick(data) every intervalMs milliseconds (at least 1) from the event loop, also
// while a pop-up function waits in a modal dialog, until StopRepeatingTimer. A tick that
// is still running (waiting in a nested loop) is not started again. Returns a positive
// timer number, or PROBE_NOT_FOUND without a tick function.
int StartRepeatingTimer(int intervalMs, ProbeTimerCallback tick, void* data);
// Stops the timer: tick is not called again. PROBE_NOT_FOUND for an unknown number.
int StopRepeatingTimer(int timer);

// --- pop-up menus ----------------------------------------------------------------

// An entry of a pop-up menu.
struct MenuEntry {
    bool separator = false;
    std::string text;
    bool enabled = false; // false: dimmed
    bool checked = false;
    bool visible = false;
};

// The entries of the pop-up menu open now (a context menu opened by a right click), in
// order; PROBE_NO_MENU (entries empty) when the active pop-up is no menu or none is open.
int DescribeOpenMenu(std::vector<MenuEntry>& entries);
// Chooses an entry (from 0) of the open menu, as a click on it would (a dimmed entry or a
// separator does nothing). The menu stays open.
int ChooseOpenMenuEntry(int index);
// Closes the active pop-up (menu), if one is open; PROBE_NO_MENU when none is.
int CloseOpenPopup();

// --- tab controls ----------------------------------------------------------------

// One tab (page) of a tab control as the operator sees it.
struct TabProbe {
    std::string label;
    bool visible = false; // the tab is shown (a hidden page has no tab)
    bool enabled = false; // a click on it activates its page
    ProbeRect rect;       // where the tab lies (empty for a hidden tab)
    int labelWidth = 0;   // the pixels the label needs
    int labelRoom = 0;    // the pixels the tab leaves for it
    ProbeRect contents;   // what the controls on the page cover, hidden ones too
};

// A tab control: the part of its tab bar that can be seen (inside the window, without
// scroll arrows), the page area, and every tab in page order.
struct TabControlProbe {
    ProbeRect visibleBar;
    ProbeRect pageArea;
    std::vector<TabProbe> tabs;
};

// Describes a tab control of a panel (UIE_BAD_VALUE_TYPE for another kind of control).
int DescribeTabControl(int panel, int tabControl, TabControlProbe& probe);

// --- texts ---------------------------------------------------------------------

// Every text of a panel (and the panels and pages inside it) that its control cuts, each as
// "NAME \"text\" needs N px, has M": labels, options and command buttons in their own font,
// table column headers; also tables whose cells run under their scroll bar, and one-row
// tables that show a scroll bar (tables only while in view: their columns are laid out then).
// Empty when everything can be read whole.
int ListCutTexts(int panel, std::vector<std::string>& cut);
// Where a text box's vertical scroll bar stands (0 = the first line in view) and its largest
// position (the newest line in view); UIE_BAD_VALUE_TYPE for another kind of control.
int TextBoxScroll(int panel, int control, int& position, int& maximum);

// --- graphs ----------------------------------------------------------------------

// What a graph shows on the screen right now.
struct GraphPicture {
    int width = 0;
    int height = 0;
    std::vector<int> pixels; // 0xRRGGBB, row by row from the top
    // The plot area (inside the axes), in pixels of the picture.
    int plotLeft = 0;
    int plotTop = 0;
    int plotWidth = 0;
    int plotHeight = 0;

    // The last column and row inside the plot area.
    int PlotRight() const { return plotLeft + plotWidth - 1; }
    int PlotBottom() const { return plotTop + plotHeight - 1; }
    // A pixel, or -1 outside the picture.
    int At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return -1;
        }
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    // How many pixels have this colour.
    int Count(int rgb) const {
        int n = 0;
        for (int p : pixels) {
            n += p == rgb ? 1 : 0;
        }
        return n;
    }
};

// The picture a graph control shows now: what it last painted, without painting pending
// changes first (SavePanelDisplayToFile paints them; this shows whether, and when, the
// layer's repaint timer did). Also for a hidden graph.
int GrabGraphPicture(int panel, int control, GraphPicture& picture);
// Where a point in axis units lies, in pixels of the graph's picture.
int GraphAxisToPixel(int panel, int control, double x, double y, double& px, double& py);
// Where the tick labels of an axis (VAL_XAXIS or VAL_LEFT_YAXIS) stand, in pixels of the
// graph's picture, as laid out by the last repaint: each label's text and the rectangle its
// text needs, centred on its tick.
struct TickLabelProbe {
    std::string text;
    ProbeRect rect;
};
int DescribeGraphTickLabels(int panel, int control, int axis, std::vector<TickLabelProbe>& labels);
// The plot handle the graph hands out next (a plain graph, not a strip chart); lets a
// test reach the end of the handle range and see handles start over. next < 1 gives 1.
int StartGraphPlotHandlesAt(int panel, int control, int next);
// How many live points a shared line curve of the graph keeps before its oldest points are
// drawn into an image (lowered by tests to reach the cap quickly).
int SetGraphLineCap(int panel, int control, int points);
// What a graph holds: points kept in shared curves and handle records kept one by one.
int GetGraphRetained(int panel, int control, int& sharedPoints, int& handleRecords);
