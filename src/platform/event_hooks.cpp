// Turns Qt's signals and input events into the program's events: commits and value
// changes from the controls' signals; clicks, close boxes and resizes from one
// application-wide event filter, which also sees the input of a control's inner
// widgets (a spin box's editor, a table's viewport).

#include "platform/event_hooks.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "platform/control_info.h"
#include "platform/control_setup.h"
#include "platform/control_table.h"
#include "platform/popups.h"
#include "platform/registry.h"
#include "platform/registry_state.h"

namespace platform_detail {

namespace {

const char* const kHooked = "talvexControl";

void InvokeControlCallback(QWidget* control, int event, int data1, int data2) {
    int panel = 0;
    int id = 0;
    if (!LocateControl(control, panel, id)) {
        return;
    }
    if (CtrlCallbackPtr callback = CallbackOf(control)) {
        callback(panel, id, event, nullptr, data1, data2);
    }
}

// The title of a control's help box: "INFO!", unless the control or a page or panel
// around it names another with the "helpTitle" property.
QString HelpTitle(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QVariant title = w->property("helpTitle");
        if (title.isValid() && !title.toString().isEmpty()) {
            return title.toString();
        }
    }
    return QStringLiteral("INFO!");
}

void ShowHelp(const QWidget* control) {
    const QString help = HelpText(control);
    if (!help.isEmpty()) {
        MessagePopup(HelpTitle(control).toStdString(), help.toStdString());
    }
}

// The help of a right click waits for the double-click interval, so that a right
// double click (which some controls use) is not swallowed by the message box.
struct PendingHelp {
    QPointer<QWidget> control;
    QTimer* timer = nullptr;
};

PendingHelp& Help() {
    static PendingHelp help;
    if (help.timer == nullptr) {
        help.timer = new QTimer(App());
        help.timer->setSingleShot(true);
        QObject::connect(help.timer, &QTimer::timeout, [] {
            QPointer<QWidget> control = Help().control;
            Help().control.clear();
            if (!control.isNull()) {
                ShowHelp(control);
            }
        });
    }
    return help;
}

// The control that owns a widget: the widget itself or the nearest hooked ancestor,
// stopping at panels and tab pages.
QWidget* OwningControl(QWidget* widget, QWidget*& panelWidget) {
    panelWidget = nullptr;
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->property("talvexPanelHandle").isValid() || w->property("talvexPage").isValid()) {
            panelWidget = w;
            return nullptr;
        }
        if (w->property(kHooked).toBool()) {
            return w;
        }
        // Pop-up windows of a control (a combo box's list, a menu) are not the control.
        if (w->isWindow()) {
            return nullptr;
        }
    }
    return nullptr;
}

// The panel handle of a panel widget; a tab page becomes a panel on its first event.
int PanelOfWidget(QWidget* panelWidget) {
    const int handle = PanelHandleOf(panelWidget);
    if (handle > 0 || !panelWidget->property("talvexPage").toBool()) {
        return handle;
    }
    int owner = 0;
    for (QWidget* w = panelWidget->parentWidget(); w != nullptr && owner == 0;
         w = w->parentWidget()) {
        owner = PanelHandleOf(w);
    }
    return owner > 0 ? RegisterPanelWidget(panelWidget, owner) : 0;
}

// Controls whose own mouse handling would change them: as indicators they still report
// clicks, but the click does not reach them.
bool KeepsMouseAway(QWidget* control) {
    const ControlInfo& info = InfoOf(control);
    if (info.mode != VAL_INDICATOR) {
        return false;
    }
    switch (info.kind) {
    case ControlKind::CommandButton:
    case ControlKind::ToggleButton:
    case ControlKind::Option:
    case ControlKind::Ring:
    case ControlKind::EditableCombo:
    case ControlKind::ListBox:
    case ControlKind::Tab:
        return true;
    default:
        return false;
    }
}

int ClickEvent(QEvent::Type type, Qt::MouseButton button) {
    const bool dbl = type == QEvent::MouseButtonDblClick;
    if (button == Qt::LeftButton) {
        return dbl ? EVENT_LEFT_DOUBLE_CLICK : EVENT_LEFT_CLICK;
    }
    if (button == Qt::RightButton) {
        return dbl ? EVENT_RIGHT_DOUBLE_CLICK : EVENT_RIGHT_CLICK;
    }
    return EVENT_NONE;
}

class InputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                return HandleClick(widget, static_cast<QMouseEvent*>(event));
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                QWidget* panelWidget = nullptr;
                QWidget* control = OwningControl(widget, panelWidget);
                return control != nullptr && control->isEnabled() && KeepsMouseAway(control);
            }
            return false;
        case QEvent::Close:
            return HandleClose(watched, static_cast<QCloseEvent*>(event));
        case QEvent::Resize:
            HandleResize(watched);
            return false;
        default:
            return false;
        }
    }

private:
    // Returns true when the click is kept from the widget (indicators).
    bool HandleClick(QWidget* widget, QMouseEvent* mouse) {
        QWidget* panelWidget = nullptr;
        QWidget* control = OwningControl(widget, panelWidget);
        const bool keepAway = control != nullptr && control->isEnabled() && KeepsMouseAway(control);
        // A click travels up the parents until one accepts it (a dimmed control passes it
        // on); each step passes this filter again with a copy of the event. Only the
        // first, on the widget under the mouse, counts.
        const auto stamp = mouse->timestamp();
        if (stamp == lastStamp_ && mouse->type() == lastType_ && mouse->button() == lastButton_ &&
            stamp != 0) {
            return keepAway;
        }
        lastStamp_ = stamp;
        lastType_ = mouse->type();
        lastButton_ = mouse->button();
        // A dimmed control or panel takes no input and raises no events.
        if ((control != nullptr && !control->isEnabled()) ||
            (panelWidget != nullptr && !panelWidget->isEnabled())) {
            return false;
        }

        const int event = ClickEvent(mouse->type(), mouse->button());
        if (event == EVENT_NONE) {
            return keepAway;
        }
        if (control != nullptr) {
            const QPoint local = control->mapFromGlobal(mouse->globalPosition().toPoint());
            if (event == EVENT_RIGHT_CLICK) {
                if (ShowContextMenu(control, mouse->globalPosition().toPoint())) {
                    return keepAway;
                }
                if (!HelpText(control).isEmpty()) {
                    Help().control = control;
                    Help().timer->start(QApplication::doubleClickInterval());
                }
            } else if (event == EVENT_RIGHT_DOUBLE_CLICK) {
                Help().timer->stop();
                Help().control.clear();
            }
            InvokeControlCallback(control, event, local.y(), local.x());
            return keepAway;
        }
        if (panelWidget != nullptr) {
            const int panel = PanelOfWidget(panelWidget);
            if (panel > 0) {
                const QPoint local = panelWidget->mapFromGlobal(mouse->globalPosition().toPoint());
                DispatchPanelEvent(panel, event, local.y(), local.x());
            }
        }
        return false;
    }

    static bool HandleClose(QObject* watched, QCloseEvent* close) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) {
            return false;
        }
        const int panel = PanelHandleOf(widget);
        if (panel <= 0) {
            return false;
        }
        // The program decides what its close box does.
        close->ignore();
        DispatchPanelEvent(panel, EVENT_CLOSE, 0, 0);
        return true;
    }

    static void HandleResize(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) {
            return;
        }
        const int panel = PanelHandleOf(widget);
        if (panel <= 0) {
            return;
        }
        // Every size is noted, the program's own included, so that only a change made
        // by the operator (the window frame) is reported.
        const QSize last = widget->property("talvexLastSize").toSize();
        if (last == widget->size()) {
            return;
        }
        widget->setProperty("talvexLastSize", widget->size());
        if (widget->isVisible() && !ProgramIsChanging()) {
            DispatchPanelEvent(panel, EVENT_PANEL_SIZE, 0, 0);
        }
    }

    quint64 lastStamp_ = 0;
    QEvent::Type lastType_ = QEvent::None;
    Qt::MouseButton lastButton_ = Qt::NoButton;
};

void InstallInputFilter() {
    static InputFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new InputFilter(App());
        App()->installEventFilter(filter);
    }
}

// Value changes made by the operator (not by the program) become events.
template <typename... Events> void Report(QWidget* control, Events... events) {
    if (ProgramIsChanging()) {
        return;
    }
    QPointer<QWidget> guard(control);
    for (int event : {events...}) {
        if (guard.isNull()) {
            return;
        }
        InvokeControlCallback(guard, event, 0, 0);
    }
}

void HookLineEdit(QLineEdit* edit) {
    // Enter commits; leaving a field whose text the operator changed commits too.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
        edit->setProperty("talvexDirty", true);
        Report(edit, EVENT_VAL_CHANGED);
    });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] {
        edit->setProperty("talvexDirty", false);
        // Enter in an indicator field (read only) changes nothing: no commit.
        if (!edit->isReadOnly()) {
            Report(edit, EVENT_COMMIT);
        }
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // A password field commits only with Enter: leaving it, also when its pop-up is
        // closed, must not hand on what was typed so far.
        if (edit->echoMode() == QLineEdit::Password) {
            edit->setProperty("talvexDirty", false);
            return;
        }
        if (edit->property("talvexDirty").toBool()) {
            edit->setProperty("talvexDirty", false);
            Report(edit, EVENT_COMMIT);
        }
    });
}

} // namespace

void HookControlEvents(QWidget* control) {
    InstallInputFilter();
    if (control->property(kHooked).toBool()) {
        return;
    }
    control->setProperty(kHooked, true);

    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [button] {
            if (button->isCheckable()) {
                Report(button, EVENT_VAL_CHANGED, EVENT_COMMIT);
            } else {
                Report(button, EVENT_COMMIT);
            }
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        HookLineEdit(edit);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setKeyboardTracking(false);
        QObject::connect(spin, &QSpinBox::valueChanged, spin,
                         [spin] { Report(spin, EVENT_VAL_CHANGED, EVENT_COMMIT); });
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(control)) {
        dspin->setKeyboardTracking(false);
        QObject::connect(dspin, &QDoubleSpinBox::valueChanged, dspin,
                         [dspin] { Report(dspin, EVENT_VAL_CHANGED, EVENT_COMMIT); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QObject::connect(combo, &QComboBox::activated, combo,
                         [combo] { Report(combo, EVENT_VAL_CHANGED, EVENT_COMMIT); });
        if (combo->isEditable() && combo->lineEdit() != nullptr) {
            // Its text commits as a field's does: on Enter, and on leaving it changed.
            QLineEdit* line = combo->lineEdit();
            QObject::connect(line, &QLineEdit::textEdited, combo,
                             [line] { line->setProperty("talvexDirty", true); });
            QObject::connect(line, &QLineEdit::returnPressed, combo, [combo, line] {
                line->setProperty("talvexDirty", false);
                if (!line->isReadOnly()) {
                    Report(combo, EVENT_COMMIT);
                }
            });
            QObject::connect(line, &QLineEdit::editingFinished, combo, [combo, line] {
                if (line->property("talvexDirty").toBool()) {
                    line->setProperty("talvexDirty", false);
                    Report(combo, EVENT_COMMIT);
                }
            });
        }
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        QObject::connect(list, &QListWidget::currentRowChanged, list,
                         [list] { Report(list, EVENT_VAL_CHANGED, EVENT_COMMIT); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, text,
                         [text] { Report(text, EVENT_VAL_CHANGED); });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        tabs->setProperty("talvexTabIndex", tabs->currentIndex());
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->widget(i)->setProperty("talvexPage", true);
        }
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
            const int previous = tabs->property("talvexTabIndex").toInt();
            tabs->setProperty("talvexTabIndex", index);
            if (!ProgramIsChanging() && previous != index) {
                InvokeControlCallback(tabs, EVENT_ACTIVE_TAB_CHANGE, previous, index);
            }
        });
    } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
        QObject::connect(table, &QTableWidget::cellChanged, table, [table](int row, int column) {
            if (ProgramIsChanging() || !AcceptOperatorCellEdit(table, row, column)) {
                return;
            }
            QPointer<QTableWidget> guard(table);
            InvokeControlCallback(table, EVENT_VAL_CHANGED, row + 1, column + 1);
            if (!guard.isNull()) {
                InvokeControlCallback(table, EVENT_COMMIT, row + 1, column + 1);
            }
        });
    }
}

void HookPanelEvents(QWidget* panel) {
    InstallInputFilter();
    panel->setProperty("talvexLastSize", panel->size());
}

void DispatchControlEvent(QWidget* controlWidget, int event, int eventData1, int eventData2) {
    if (controlWidget == nullptr) {
        return;
    }
    QPointer<QWidget> guard(controlWidget);
    if (event == EVENT_RIGHT_CLICK) {
        ShowHelp(controlWidget);
    }
    if (!guard.isNull()) {
        InvokeControlCallback(guard, event, eventData1, eventData2);
    }
}

void DispatchPanelEvent(int panel, int event, int eventData1, int eventData2) {
    QWidget* widget = PanelWidget(panel);
    if (CtrlCallbackPtr callback = CallbackOf(widget)) {
        callback(panel, 0, event, nullptr, eventData1, eventData2);
    }
}

bool HelpPending() {
    return Help().timer->isActive();
}

} // namespace platform_detail
