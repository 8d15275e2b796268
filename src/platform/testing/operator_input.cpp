// The operator's hand: real mouse, key and window events sent to the widgets, so that
// every event reaches the program through the same filters and signals as a person's
// input does. A control that is hidden, dimmed or an indicator takes no input.

#include "platform/testing/operator_input.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWheelEvent>

#include "platform/control_info.h"
#include "platform/panels.h"
#include "platform/registry.h"
#include "platform/tab_rows.h"

using namespace platform_detail;

namespace {

// Time stamps of our events: increasing, so that the input filter can tell one event
// from its copies as it travels up the parents.
quint64 NextStamp() {
    static quint64 last = 0;
    const auto now = static_cast<quint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    last = now > last ? now : last + 1;
    return last;
}

void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, const QPoint& local) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(local), target->mapToGlobal(QPointF(local)), button, held,
                      Qt::NoModifier);
    event.setTimestamp(NextStamp());
    QApplication::sendEvent(target, &event);
}

// While a pop-up panel is installed, only it (and what lies inside it) takes input; Qt
// holds back the window system's input to the other windows, and so does the operator.
bool BlockedByPopup(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != w->window() && !modal->isAncestorOf(w);
}

// Qt gives the focus on a mouse press from the window system only: the first enabled
// widget under the mouse, from the innermost out, that takes the focus by clicking.
void GiveClickFocus(QWidget* target, const QPoint& local) {
    QPoint pos = local;
    for (QWidget* w = target; w != nullptr; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(pos) && (w->focusPolicy() & Qt::ClickFocus)) {
            QWidget* window = w->window();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow()) {
            return;
        }
        pos = w->mapToParent(pos);
    }
}

// A click as the window system delivers it: to the deepest widget under the point.
void Click(QWidget* w, const QPoint& pos, int click) {
    QWidget* child = w->childAt(pos);
    QPointer<QWidget> target = child != nullptr ? child : w;
    const QPoint local = target->mapFrom(w, pos);
    GiveClickFocus(target, local);
    if (target.isNull()) {
        return;
    }
    const Qt::MouseButton button =
        click == CLICK_RIGHT || click == CLICK_RIGHT_DOUBLE ? Qt::RightButton : Qt::LeftButton;
    const bool twice = click == CLICK_LEFT_DOUBLE || click == CLICK_RIGHT_DOUBLE;
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (int i = 0; i < (twice ? 4 : 2) && !target.isNull(); ++i) {
        SendMouse(target, sequence[i], button, local);
    }
}

bool ValidClick(int click) {
    return click >= CLICK_LEFT && click <= CLICK_RIGHT_DOUBLE;
}

// The help of a right click waits for a possible double click; the operator's hand
// waits with it, so the help has been shown when the click returns.
void WaitForHelp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HelpPending() && std::chrono::steady_clock::now() < deadline) {
        ProcessSystemEvents();
    }
}

bool TakesNoInput(QWidget* w) {
    return !w->isVisible() || !w->isEnabled() || InfoOf(w).mode == VAL_INDICATOR ||
           BlockedByPopup(w);
}

void Focus(QWidget* w) {
    QWidget* window = w->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    w->setFocus(Qt::OtherFocusReason);
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (!guard.isNull()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }
}

// Replaces the whole text of an editor with one input, as a paste or an input method
// would: one change of the text.
void ReplaceText(QWidget* editor, const QString& text) {
    if (text.isEmpty()) {
        SendKey(editor, Qt::Key_Delete, Qt::NoModifier, QString());
    } else {
        SendKey(editor, Qt::Key_unknown, Qt::NoModifier, text);
    }
}

} // namespace

int OperatorClickCtrl(int panel, int control, int click) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    return OperatorClickCtrlAt(panel, control, click, w->width() / 2, w->height() / 2);
}

int OperatorClickCtrlAt(int panel, int control, int click, int x, int y) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    if (!ValidClick(click)) {
        return UIE_BAD_VALUE_TYPE;
    }
    if (!w->isVisible() || BlockedByPopup(w)) {
        return UIE_OK;
    }
    // A dimmed control is clicked all the same: the layer has to ignore the click, as it
    // must for a person's.
    Click(w, QPoint(x, y), click);
    if (click == CLICK_RIGHT) {
        WaitForHelp();
    }
    return UIE_OK;
}

int OperatorClickPanel(int panel, int click) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    if (!ValidClick(click)) {
        return UIE_BAD_VALUE_TYPE;
    }
    if (!w->isVisible() || BlockedByPopup(w)) {
        return UIE_OK;
    }
    // A point of the background that no control covers.
    QPoint pos(1, 1);
    for (const QPoint& candidate : {QPoint(1, 1), QPoint(w->width() - 2, w->height() - 2),
                                    QPoint(w->width() - 2, 1), QPoint(1, w->height() - 2)}) {
        if (w->childAt(candidate) == nullptr) {
            pos = candidate;
            break;
        }
    }
    QPointer<QWidget> guard(w);
    const Qt::MouseButton button =
        click == CLICK_RIGHT || click == CLICK_RIGHT_DOUBLE ? Qt::RightButton : Qt::LeftButton;
    const bool twice = click == CLICK_LEFT_DOUBLE || click == CLICK_RIGHT_DOUBLE;
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (int i = 0; i < (twice ? 4 : 2) && !guard.isNull(); ++i) {
        SendMouse(guard, sequence[i], button, pos);
    }
    return UIE_OK;
}

int OperatorType(int panel, int control, const std::string& text) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    const ControlKind kind = KindOf(w);
    if (kind == ControlKind::Table) {
        auto* table = static_cast<QTableWidget*>(w);
        if (table->currentRow() < 0 || table->currentColumn() < 0) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        return OperatorTypeInCell(panel, control, table->currentRow() + 1,
                                  table->currentColumn() + 1, text);
    }
    QLineEdit* line = nullptr;
    switch (kind) {
    case ControlKind::StringField:
        line = static_cast<QLineEdit*>(w);
        break;
    case ControlKind::EditableCombo:
        line = static_cast<QComboBox*>(w)->lineEdit();
        break;
    case ControlKind::IntNumeric:
    case ControlKind::DoubleNumeric:
    case ControlKind::TextBox:
        break;
    default:
        return UIE_BAD_VALUE_TYPE;
    }
    if (TakesNoInput(w)) {
        return UIE_OK;
    }
    // Keys go to the control that has the focus, as the keyboard's do; a combo box or a
    // spin box hands them on to its own editor.
    QPointer<QWidget> guard(w);
    Focus(w);
    if (line != nullptr) {
        line->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        spin->selectAll();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        box->selectAll();
    }
    ReplaceText(w, QString::fromStdString(text));
    // Enter commits a field or a numeric control; in a text box it would start a line.
    if (kind != ControlKind::TextBox && !guard.isNull()) {
        SendKey(guard, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    return UIE_OK;
}

int OperatorTypeKeys(int panel, int control, const std::string& text) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    QLineEdit* line = nullptr;
    if (KindOf(w) == ControlKind::StringField) {
        line = static_cast<QLineEdit*>(w);
    } else if (KindOf(w) == ControlKind::EditableCombo) {
        line = static_cast<QComboBox*>(w)->lineEdit();
    } else {
        return UIE_BAD_VALUE_TYPE;
    }
    if (TakesNoInput(w)) {
        return UIE_OK;
    }
    QPointer<QLineEdit> guard(line);
    Focus(w);
    line->end(false);
    for (const QChar c : QString::fromStdString(text)) {
        if (guard.isNull()) {
            break;
        }
        SendKey(guard, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    return UIE_OK;
}

int OperatorTurnWheel(int panel, int control, int notches) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    QWidget* target = w;
    if (KindOf(w) == ControlKind::Tab) {
        target = TabBarWidgetOf(static_cast<QTabWidget*>(w));
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        target = area->viewport(); // where the wheel turns over a text box, list or table
    }
    if (!target->isVisible() || BlockedByPopup(w)) {
        return UIE_OK;
    }
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    const int step = notches > 0 ? 120 : -120;
    QPointer<QWidget> guard(target);
    for (int i = 0; i < std::abs(notches) && !guard.isNull(); ++i) {
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, step),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(NextStamp());
        QApplication::sendEvent(guard, &wheel);
    }
    return UIE_OK;
}

int OperatorChooseItem(int panel, int control, int index) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    const ControlKind kind = KindOf(w);
    if (kind == ControlKind::Ring || kind == ControlKind::EditableCombo) {
        auto* combo = static_cast<QComboBox*>(w);
        if (index < 0 || index >= combo->count()) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        if (TakesNoInput(w)) {
            return UIE_OK;
        }
        // As a choice in the drop-down list: the item becomes current, then the combo box
        // reports the activation (the signal it emits for a person's choice only).
        QPointer<QComboBox> guard(combo);
        combo->setCurrentIndex(index);
        QMetaObject::invokeMethod(combo, "activated", Qt::DirectConnection, Q_ARG(int, index));
        if (!guard.isNull()) {
            QMetaObject::invokeMethod(combo, "textActivated", Qt::DirectConnection,
                                      Q_ARG(QString, combo->itemText(index)));
        }
        return UIE_OK;
    }
    if (kind == ControlKind::ListBox) {
        auto* list = static_cast<QListWidget*>(w);
        if (index < 0 || index >= list->count()) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        if (TakesNoInput(w)) {
            return UIE_OK;
        }
        // As a choice with the keyboard: the current row moves to the item.
        list->scrollToItem(list->item(index));
        list->setCurrentRow(index);
        return UIE_OK;
    }
    return UIE_BAD_VALUE_TYPE;
}

// When the tabs do not all fit, the tab bar shows scroll arrows; a person clicks them
// until the wanted tab is in view. Returns the point to click, or a null point when
// the tab cannot be brought into view (the arrows are not usable).
namespace {
QRect FreeTabArea(QTabBar* bar, QAbstractButton* left, QAbstractButton* right) {
    QRect free = bar->rect();
    for (QAbstractButton* arrow : {left, right}) {
        if (arrow == nullptr || !arrow->isVisible()) {
            continue;
        }
        if (arrow->x() > bar->width() / 2) {
            free.setRight(std::min(free.right(), arrow->x() - 1));
        } else {
            free.setLeft(std::max(free.left(), arrow->geometry().right() + 1));
        }
    }
    return free;
}

QPoint TabClickPoint(QTabBar* bar, int index) {
    auto* left = bar->findChild<QAbstractButton*>(QStringLiteral("ScrollLeftButton"));
    auto* right = bar->findChild<QAbstractButton*>(QStringLiteral("ScrollRightButton"));
    for (int step = 0; step <= bar->count(); ++step) {
        const QRect free = FreeTabArea(bar, left, right);
        const QRect tab = bar->tabRect(index);
        if (free.contains(tab)) {
            return tab.center();
        }
        QAbstractButton* arrow = tab.left() < free.left() ? left : right;
        if (arrow == nullptr || !arrow->isVisible() || !arrow->isEnabled()) {
            // Part of the tab may still show beside the arrows.
            const QRect shown = tab.intersected(free);
            return shown.width() >= 4 ? shown.center() : QPoint();
        }
        Click(arrow, arrow->rect().center(), CLICK_LEFT);
    }
    return QPoint();
}
} // namespace

int OperatorChooseTab(int panel, int tabControl, int pageIndex) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, tabControl, w); rc != UIE_OK) {
        return rc;
    }
    if (KindOf(w) != ControlKind::Tab) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* tabs = static_cast<QTabWidget*>(w);
    if (pageIndex < 0 || pageIndex >= tabs->count()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    if (!w->isVisible() || !tabs->isTabVisible(pageIndex) || BlockedByPopup(w)) {
        return UIE_OK; // nothing to click on
    }
    if (QWidget* rows = TabRowsOf(tabs)) {
        // Every tab stands in one of the rows: a click on it.
        Click(rows, TabRects(tabs)[static_cast<size_t>(pageIndex)].center(), CLICK_LEFT);
        return UIE_OK;
    }
    QTabBar* bar = tabs->tabBar();
    if (bar->tabRect(pageIndex).isEmpty()) {
        return UIE_OK;
    }
    const QPoint point = TabClickPoint(bar, pageIndex);
    if (!point.isNull()) {
        // A click on the tab itself: the tab bar decides (dimmed tabs stay inactive).
        Click(bar, point, CLICK_LEFT);
    } else if (bar->isTabEnabled(pageIndex)) {
        // The tab bar's scroll state cannot be worked by hand here (it is only brought up
        // to date when the bar is painted); the tab bar itself changes the page, through
        // the same signal a click gives.
        bar->setCurrentIndex(pageIndex);
    }
    return UIE_OK;
}

int OperatorPressKey(int panel, const std::string& key) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return UIE_BAD_VALUE_TYPE;
    }
    if (!w->isVisible() || !w->isEnabled() || BlockedByPopup(w)) {
        return UIE_OK;
    }
    const QKeyCombination combination = sequence[0];
    const int code = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString text;
    if (code >= 0x20 && code < 0x7F && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c(code);
        text = (modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
    } else if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    }
    QWidget* window = w->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QWidget* focus = window->focusWidget();
    if (focus == nullptr || (focus != w && !w->isAncestorOf(focus))) {
        focus = w;
    }
    // A key that the focused widget does not claim goes to the shortcuts of the window
    // first. Qt's shortcut map only sees keys that come from the window system, so the
    // buttons whose shortcut matches are found and clicked here, as the map would.
    QKeyEvent override(QEvent::ShortcutOverride, code, modifiers, text);
    override.ignore();
    QApplication::sendEvent(focus, &override);
    if (!override.isAccepted()) {
        const QKeySequence wanted(combination);
        QList<QAbstractButton*> matches;
        const auto buttons = window->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (button->shortcut() == wanted && button->isVisible() && button->isEnabled() &&
                InfoOf(button).mode != VAL_INDICATOR) {
                matches.append(button);
            }
        }
        if (matches.size() == 1) {
            matches.front()->click();
            return UIE_OK;
        }
        if (matches.size() > 1) {
            // An ambiguous shortcut only moves the focus, as in Qt.
            matches.front()->setFocus(Qt::ShortcutFocusReason);
            return UIE_OK;
        }
    }
    SendKey(focus, code, modifiers, text);
    return UIE_OK;
}

int OperatorCloseBox(int panel) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    if (!w->isWindow()) {
        return UIE_BAD_PANEL; // child panels and tab pages have no close box
    }
    if (!w->isVisible() || BlockedByPopup(w)) {
        return UIE_OK;
    }
    QCloseEvent close;
    QApplication::sendEvent(w, &close);
    return UIE_OK;
}

int OperatorResizePanel(int panel, int height, int width) {
    QWidget* w = PanelWidget(panel);
    if (w == nullptr) {
        return UIE_BAD_PANEL;
    }
    if (!w->isWindow()) {
        return UIE_BAD_PANEL;
    }
    if (height < 1 || width < 1) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    if (!w->isVisible()) {
        return UIE_OK;
    }
    w->resize(width, height);
    ProcessSystemEvents();
    return UIE_OK;
}

int OperatorTypeInCell(int panel, int control, int row, int column, const std::string& text) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    if (KindOf(w) != ControlKind::Table) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* table = static_cast<QTableWidget*>(w);
    if (row < 1 || column < 1 || row > table->rowCount() || column > table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    QTableWidgetItem* item = table->item(row - 1, column - 1);
    if (TakesNoInput(w) || item == nullptr || !(item->flags() & Qt::ItemIsEditable) ||
        !(item->flags() & Qt::ItemIsEnabled) || table->isRowHidden(row - 1) ||
        table->isColumnHidden(column - 1)) {
        return UIE_OK;
    }
    // The operator moves to the cell, types and commits: the editor's commit stores the
    // text in the cell, and the table reports the changed cell.
    table->setCurrentCell(row - 1, column - 1);
    item->setText(QString::fromStdString(text));
    return UIE_OK;
}

int OperatorSelectCells(int panel, int control, int top, int left, int height, int width) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    if (KindOf(w) != ControlKind::Table) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* table = static_cast<QTableWidget*>(w);
    if (top < 1 || left < 1 || height < 1 || width < 1 || top - 1 + height > table->rowCount() ||
        left - 1 + width > table->columnCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    if (!w->isVisible() || !w->isEnabled() || BlockedByPopup(w)) {
        return UIE_OK;
    }
    table->setCurrentCell(top - 1, left - 1);
    table->clearSelection();
    table->setRangeSelected(
        QTableWidgetSelectionRange(top - 1, left - 1, top + height - 2, left + width - 2), true);
    return UIE_OK;
}
