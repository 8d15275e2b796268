#pragma once

// Panels, the event loop and callback registration.
//
// A resource file is a Designer XML file whose root widget holds every panel as a
// direct child, named by the panel's role. Each control's object name is its role;
// the dynamic properties "callback" and "help" name its callback and its help text.
// Panels carry a "callback" property too.
//
// The program refers to controls by int ids that it registers once with their
// object names (RegisterControlNames); tab pages are panels of their own, reached
// through GetPanelHandleFromTabPage.

#include <string>

#include "platform/ui_types.h"

// Starts the layer (creates the application object once; argc/argv may be 0/null).
// Returns 0, or a negative value when no display can be opened.
int InitPlatform(int argc, char** argv);
// As InitPlatform, for a program that shows no window (a command-line tool): the layer
// starts on the offscreen platform, so it needs no display.
int InitPlatformWithoutDisplay(int argc, char** argv);

// Control ids and the object names they stand for. Ids must be positive and unique.
struct ControlName {
    int id;
    const char* objectName;
};
void RegisterControlNames(const ControlName* names, int count);
// The id registered for an object name, or 0 when none is.
int ControlIdFromName(const std::string& objectName);
// The object name registered for an id, or "" when none is.
std::string ControlNameFromId(int control);

// Callbacks named in the resource file are bound when a panel is loaded. Names
// without a registered function are reported by UnboundCallbackNames.
void RegisterCallback(const std::string& name, CtrlCallbackPtr function);
// Every callback name used in a resource file for which no function is registered
// (empty when all are bound or the file cannot be read).
std::string UnboundCallbackNames(const std::string& resourceFile);
// Object names of every panel and control in a resource file (for layout checks).
// Empty when the file cannot be read.
std::string ResourceObjectNames(const std::string& resourceFile, const std::string& panelName);

// Loads a panel by name. parent 0 makes a top-level window; otherwise the panel is a
// child placed inside the parent panel. Returns a positive handle or a UiError.
int LoadPanel(int parentPanel, const std::string& resourceFile, const std::string& panelName);
int DisplayPanel(int panel);
int HidePanel(int panel);
int DiscardPanel(int panel);
// Shows a panel as a modal pop-up: until RemovePopup only it takes input.
int InstallPopup(int panel);
// Removes the pop-up installed last (all = 1: every installed pop-up).
int RemovePopup(int all);

int SetPanelPos(int panel, int top, int left);
int SetPanelSize(int panel, int height, int width);
int SetPanelAttribute(int panel, int attribute, int value);
int SetPanelAttribute(int panel, int attribute, const std::string& value);
int GetPanelAttribute(int panel, int attribute, int& value);
int GetPanelAttribute(int panel, int attribute, std::string& value);

// Runs the event loop until QuitUserInterface; returns the code given to it.
int RunUserInterface();
int QuitUserInterface(int code);
// The number of RunUserInterface loops running now (0 before the program's event loop
// has started, for example during its start-up).
int UserInterfaceDepth();
// Runs what is pending; when nothing is, waits about a millisecond on the event
// dispatcher (sleeping, not spinning), so waiting loops built on it stay cheap.
int ProcessSystemEvents();
// Runs the function from the event loop once the current callback has returned.
int PostDeferredCall(DeferredCallbackPtr function, void* callbackData);
// While on (1), windows repaint and graphs redraw at most LIVE_DISPLAY_RATE times a second
// instead of at the screen's pace: for loops that change the displays hundreds of times a
// second, where a display frame costs more than the measurement it shows. Off (0) again
// when the loop ends. Returns the previous setting.
constexpr int LIVE_DISPLAY_RATE = 30;
int SetLiveDisplayPace(int on);
// With the live pace on, the loop draws the display frame itself when one is due (values
// waiting for their widgets, graphs to redraw, window repaints), at a point of its own
// choosing: GO while the next reply is on its way, so that no display frame is being drawn
// when the reply completes. Returns 1 when it drew one, 0 when none was due or the pace is off.
int DrawDueDisplayFrame();
// Shows (1) or hides (0) the busy cursor over every window.
int SetWaitCursor(int on);

// Delivers an event to a control's (control > 0) or panel's (control 0) callback as
// the layer does for the operator's input; used by the program and by tests.
int CallCtrlCallback(int panel, int control, int event, int eventData1, int eventData2);
int CallPanelCallback(int panel, int event, int eventData1, int eventData2);

// Picture of a whole panel (PNG, or BMP when the name ends in .bmp). 0 or negative.
int SavePanelDisplayToFile(int panel, const std::string& path);
