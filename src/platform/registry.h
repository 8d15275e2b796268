#pragma once

// Inside the layer only: panel handles and control ids resolved to widgets, and the
// delivery of events to the program's callbacks. Includes Qt.

#include <QString>
#include <QWidget>

#include "platform/ui_types.h"

class QApplication;

namespace platform_detail {

// The application object (created by InitPlatform; created on demand otherwise).
QApplication* App();

// The panel widget of a handle, or nullptr.
QWidget* PanelWidget(int panel);
// The handle of a panel widget (tab pages get a handle on first use), or 0.
int PanelHandleOf(QWidget* panelWidget);
// Registers a widget as a panel (tab pages, panels made by the layer); returns its handle.
int RegisterPanelWidget(QWidget* panelWidget, int parentPanel);
// The control widget of an id on a panel (looked up by its object name), or nullptr.
QWidget* ControlWidget(int panel, int control);
// The panel handle and control id of a control widget; false when it has none.
bool LocateControl(QWidget* controlWidget, int& panel, int& control);

// Delivers an event to the callback of a control widget (as the operator's input
// does). A right click shows the help text under "INFO!" first.
void DispatchControlEvent(QWidget* controlWidget, int event, int eventData1, int eventData2);
void DispatchPanelEvent(int panel, int event, int eventData1, int eventData2);
// True while the help text of a right click waits for a possible double click.
bool HelpPending();

// True while a control is being changed by the program (SetCtrlVal and friends), so
// that signal handlers do not report the change as the operator's. Setters hold a
// ProgramChange for the duration of the change.
bool ProgramIsChanging();
class ProgramChange {
public:
    ProgramChange();
    ~ProgramChange();
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;
};

// The help text of a control (its "help" property), or "".
QString HelpText(const QWidget* controlWidget);

} // namespace platform_detail
