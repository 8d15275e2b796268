// Values of controls, read and written in each control's own type. The program sets
// values on every measurement frame, so a setter compares before it changes anything:
// an unchanged value costs no allocation and no repaint; number labels, bars, LEDs and
// swatches keep the value at once and show it with the next screen frame (shown_values.h).
// Every change is made under a ProgramChange, so the program's own changes never come back
// as events.

#include <cmath>
#include <cstdint>
#include <string>

#include <QAbstractButton>
#include <QAnyStringView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>

#include "platform/control_info.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/shown_values.h"
#include "platform/text_box_follow.h"

using namespace platform_detail;

namespace {

// Compares the shown QString with the UTF-8 view without converting the view, so a setter that
// finds its text unchanged allocates nothing.
bool SameText(const QString& shown, QUtf8StringView value) {
    return QAnyStringView::equal(shown, value);
}

// Scale for a count of decimals: Pow10(2) is 100, used to compare values at the precision a
// control shows.
double Pow10(int n) {
    return std::pow(10.0, n);
}

// Index of the item holding a value, or -1.
int RingIndexOf(const QComboBox* combo, int value) {
    // Linear scan in item order; when several items hold the same value, the first of them is
    // found.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole).toInt() == value) {
            return i;
        }
    }
    return -1;
}

int ListIndexOf(const QListWidget* list, int value) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toInt() == value) {
            return i;
        }
    }
    return -1;
}

// Rounds half away from zero, then clamps to the int range so the cast cannot overflow: 2.5 gives
// 3, -2.5 gives -3, 1e12 gives INT_MAX.
int ToInt(double v) {
    return static_cast<int>(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
}

// Returns before creating a ProgramChange when the state already matches, so an unchanged value
// costs nothing.
void SetChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() == checked) {
        return;
    }
    ProgramChange change;
    if (!checked && button->autoExclusive()) {
        // Qt keeps one button of an exclusive group checked; the program may clear it.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    } else {
        button->setChecked(checked);
    }
}

// Finds the control, rejects kinds that hold no number, then for each kind compares the new value
// with what is shown or pending and changes the widget only on a difference.
int SetNumber(int panel, int control, double v) {
    QWidget* w = nullptr;
    ControlInfo* found = nullptr;
    if (const int rc = FindControl(panel, control, w, found); rc != UIE_OK) {
        return rc;
    }
    ControlInfo& info = *found;
    // NaN compares unequal to every stored value, so it could never count as unchanged; it is
    // refused here for every kind.
    if (!HoldsNumber(info.kind) || std::isnan(v)) {
        return UIE_BAD_VALUE_TYPE;
    }
    switch (info.kind) {
    case ControlKind::ToggleButton:
    case ControlKind::Option:
        // Any nonzero value checks the button, so 0.3 or -1 checks it too.
        SetChecked(static_cast<QAbstractButton*>(w), v != 0);
        return UIE_OK;
    case ControlKind::IntNumeric: {
        auto* spin = static_cast<QSpinBox*>(w);
        // The limit is applied before comparing: 150 sent to a 0..100 spin box that shows 100
        // counts as unchanged and calls no setValue.
        const int target = std::clamp(ToInt(v), spin->minimum(), spin->maximum());
        if (spin->value() != target) {
            ProgramChange change;
            spin->setValue(target);
        }
        return UIE_OK;
    }
    case ControlKind::Bar: {
        auto* bar = static_cast<QProgressBar*>(w);
        const int target = std::clamp(ToInt(v), bar->minimum(), bar->maximum());
        // While a value waits for the next screen frame, the bar still shows the older one, so the
        // pending barValue is compared: setting 40 twice before a frame finds 40 kept the second
        // time.
        const int kept = info.shownPending ? info.barValue : bar->value();
        if (kept != target) {
            info.barValue = target;
            ShowValueSoon(w, info);
        }
        return UIE_OK;
    }
    case ControlKind::DoubleNumeric: {
        auto* spin = static_cast<QDoubleSpinBox*>(w);
        const double target = std::clamp(v, spin->minimum(), spin->maximum());
        // Unchanged when it rounds to the value shown.
        if (std::abs(target - spin->value()) >= 0.49 / Pow10(spin->decimals())) {
            ProgramChange change;
            spin->setValue(target);
        }
        return UIE_OK;
    }
    case ControlKind::Led: {
        // An LED stores only 0 or 1, whatever nonzero value is given.
        const int state = v != 0 ? 1 : 0;
        if (state != info.ledState) {
            info.ledState = state;
            ShowValueSoon(w, info);
        }
        return UIE_OK;
    }
    case ControlKind::ColorSwatch: {
        // Only whole numbers from 0 to 0xFFFFFF pass: 1.5, -1, 0x1000000 and infinities are
        // refused.
        if (v < 0 || v > 0xFFFFFF || v != std::floor(v)) {
            return UIE_BAD_VALUE_TYPE;
        }
        const int rgb = static_cast<int>(v);
        if (rgb != info.swatchColor) {
            info.swatchColor = rgb;
            ShowValueSoon(w, info);
        }
        return UIE_OK;
    }
    case ControlKind::NumberLabel: {
        // An exact match needs neither the stored value nor the screen to change.
        if (v == info.number) {
            return UIE_OK;
        }
        const double scale = Pow10(info.precision);
        // Both values are compared at the label's precision: with 2 decimals, 3.141 and 3.144 both
        // round to 314, so the number is stored but nothing is repainted; an infinite value always
        // repaints.
        const bool sameText = std::isfinite(v) && std::isfinite(info.number) &&
                              std::round(v * scale) == std::round(info.number * scale);
        // The exact value is kept even when the text stays the same, so GetNumber returns what was
        // set.
        info.number = v;
        if (!sameText) {
            ShowValueSoon(w, info);
        }
        return UIE_OK;
    }
    case ControlKind::Ring: {
        auto* combo = static_cast<QComboBox*>(w);
        const int value = ToInt(v);
        const int current = combo->currentIndex();
        // The selected item is checked first so the common unchanged case skips the scan; an empty
        // combo has index -1.
        if (current >= 0 && combo->itemData(current, Qt::UserRole).toInt() == value) {
            return UIE_OK;
        }
        const int index = RingIndexOf(combo, value);
        // A value no item holds leaves the selection as it was.
        if (index < 0) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        ProgramChange change;
        combo->setCurrentIndex(index);
        return UIE_OK;
    }
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(w);
        const int value = ToInt(v);
        const int current = list->currentRow();
        // Same order as for rings: the current row first, then a scan.
        if (current >= 0 && list->item(current)->data(Qt::UserRole).toInt() == value) {
            return UIE_OK;
        }
        const int index = ListIndexOf(list, value);
        if (index < 0) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        ProgramChange change;
        list->setCurrentRow(index);
        return UIE_OK;
    }
    case ControlKind::Tab: {
        auto* tabs = static_cast<QTabWidget*>(w);
        // The value is the 0-based page position after rounding, so 2.6 selects page 3; a hidden
        // page is refused like one out of range.
        const int index = ToInt(v);
        if (index < 0 || index >= tabs->count() || !tabs->isTabVisible(index)) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        if (tabs->currentIndex() != index) {
            ProgramChange change;
            tabs->setCurrentIndex(index);
        }
        return UIE_OK;
    }
    default:
        return UIE_BAD_VALUE_TYPE;
    }
}

// Reads each kind's value as a double; for a bar it returns the pending value, so a read right
// after a set sees what was set before it is drawn. On any error the output is left untouched.
int GetNumber(int panel, int control, double& value) {
    QWidget* w = nullptr;
    ControlInfo* found = nullptr;
    if (const int rc = FindControl(panel, control, w, found); rc != UIE_OK) {
        return rc;
    }
    const ControlInfo& info = *found;
    switch (info.kind) {
    case ControlKind::ToggleButton:
    case ControlKind::Option:
        value = static_cast<QAbstractButton*>(w)->isChecked() ? 1 : 0;
        return UIE_OK;
    case ControlKind::IntNumeric:
        value = static_cast<QSpinBox*>(w)->value();
        return UIE_OK;
    case ControlKind::Bar:
        value = info.shownPending ? info.barValue : static_cast<QProgressBar*>(w)->value();
        return UIE_OK;
    case ControlKind::DoubleNumeric:
        value = static_cast<QDoubleSpinBox*>(w)->value();
        return UIE_OK;
    case ControlKind::Led:
        value = info.ledState;
        return UIE_OK;
    case ControlKind::ColorSwatch:
        value = info.swatchColor;
        return UIE_OK;
    case ControlKind::NumberLabel:
        value = info.number;
        return UIE_OK;
    case ControlKind::Ring: {
        auto* combo = static_cast<QComboBox*>(w);
        // Nothing selected is reported as an error rather than a value.
        if (combo->currentIndex() < 0) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        value = combo->itemData(combo->currentIndex(), Qt::UserRole).toInt();
        return UIE_OK;
    }
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(w);
        if (list->currentRow() < 0) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
        value = list->item(list->currentRow())->data(Qt::UserRole).toInt();
        return UIE_OK;
    }
    case ControlKind::Tab:
        value = static_cast<QTabWidget*>(w)->currentIndex();
        return UIE_OK;
    default:
        return UIE_BAD_VALUE_TYPE;
    }
}

// Text kinds only; each compares with the shown text first, except a text box, which appends.
int SetText(int panel, int control, QUtf8StringView text) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    switch (KindOf(w)) {
    case ControlKind::StringField: {
        auto* edit = static_cast<QLineEdit*>(w);
        if (!SameText(edit->text(), text)) {
            ProgramChange change;
            edit->setText(text.toString());
            // The field now shows the program's text, not an edit of the operator's.
            edit->setProperty("talvexDirty", false);
        }
        return UIE_OK;
    }
    case ControlKind::TextMessage: {
        auto* label = static_cast<QLabel*>(w);
        if (!SameText(label->text(), text)) {
            ProgramChange change;
            label->setText(text.toString());
        }
        return UIE_OK;
    }
    case ControlKind::EditableCombo: {
        auto* combo = static_cast<QComboBox*>(w);
        if (!SameText(combo->currentText(), text)) {
            ProgramChange change;
            combo->setEditText(text.toString());
        }
        return UIE_OK;
    }
    case ControlKind::TextBox: {
        // Appending nothing would change nothing, so it returns before a ProgramChange is made.
        if (text.isEmpty()) {
            return UIE_OK;
        }
        auto* box = static_cast<QPlainTextEdit*>(w);
        ProgramChange change;
        // Appends exactly the text given: no line break is added.
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.toString());
        ShowNewestLineIfFollowing(box);
        return UIE_OK;
    }
    default:
        return UIE_BAD_VALUE_TYPE;
    }
}

} // namespace

// Every int is exactly representable as a double, so the value reaches SetNumber unchanged.
int SetCtrlVal(int panel, int control, int value) {
    return SetNumber(panel, control, static_cast<double>(value));
}

int SetCtrlVal(int panel, int control, double value) {
    return SetNumber(panel, control, value);
}

int SetCtrlVal(int panel, int control, const std::string& value) {
    // The view takes the string's size, so text past an embedded zero byte is kept.
    return SetText(panel, control, QUtf8StringView(value.data(), value.size()));
}

int SetCtrlVal(int panel, int control, const char* value) {
    if (value == nullptr) {
        return UIE_BAD_VALUE_TYPE;
    }
    // Without a size the view ends at the first zero byte.
    return SetText(panel, control, QUtf8StringView(value));
}

// A double value is rounded by ToInt, so a spin box showing 2.5 reads as 3; on error value is left
// as it was.
int GetCtrlVal(int panel, int control, int& value) {
    double v = 0;
    const int rc = GetNumber(panel, control, v);
    if (rc == UIE_OK) {
        value = ToInt(v);
    }
    return rc;
}

int GetCtrlVal(int panel, int control, uint16_t& value) {
    double v = 0;
    const int rc = GetNumber(panel, control, v);
    if (rc == UIE_OK) {
        // Rounded, then clamped to the type's range: -3 reads as 0 and 70000 as 65535.
        value = static_cast<uint16_t>(std::clamp(std::round(v), 0.0, 65535.0));
    }
    return rc;
}

int GetCtrlVal(int panel, int control, uint32_t& value) {
    double v = 0;
    const int rc = GetNumber(panel, control, v);
    if (rc == UIE_OK) {
        // The upper limit 4294967295 is exactly representable as a double, so the clamp cannot
        // round past the type's range.
        value = static_cast<uint32_t>(std::clamp(std::round(v), 0.0, 4294967295.0));
    }
    return rc;
}

int GetCtrlVal(int panel, int control, double& value) {
    return GetNumber(panel, control, value);
}

// A text box gives its whole text; controls that hold numbers are refused instead of formatted.
int GetCtrlVal(int panel, int control, std::string& value) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    switch (KindOf(w)) {
    case ControlKind::StringField:
        value = static_cast<QLineEdit*>(w)->text().toStdString();
        return UIE_OK;
    case ControlKind::TextMessage:
        value = static_cast<QLabel*>(w)->text().toStdString();
        return UIE_OK;
    case ControlKind::EditableCombo:
        value = static_cast<QComboBox*>(w)->currentText().toStdString();
        return UIE_OK;
    case ControlKind::TextBox:
        value = static_cast<QPlainTextEdit*>(w)->toPlainText().toStdString();
        return UIE_OK;
    default:
        return UIE_BAD_VALUE_TYPE;
    }
}

// Unlike SetText there is no unchanged check and empty text is not skipped: an empty string clears
// the box, and the ProgramChange keeps the change from being reported as an operator event.
int ResetTextBox(int panel, int control, const std::string& text) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    if (KindOf(w) != ControlKind::TextBox) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* box = static_cast<QPlainTextEdit*>(w);
    ProgramChange change;
    box->setPlainText(QString::fromStdString(text));
    return UIE_OK;
}
