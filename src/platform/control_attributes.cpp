// Int-valued control attributes: dimming, visibility, colours, fonts, operator mode,
// position and size, entry limits, LED colours and numeric limits. Graph
// widgets answer their own attributes (axis names, points per screen ...); the generic
// ones are handled here for every control.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>

#include "platform/control_info.h"
#include "platform/controls.h"
#include "platform/graph_attributes.h"
#include "platform/registry.h"

using namespace platform_detail;

namespace {

// Colours are 24-bit RGB values; anything negative or above 0xFFFFFF is no colour here.
bool IsColor(int value) {
    return value >= 0 && value <= 0xFFFFFF;
}

// Sets the colour of some palette roles; does nothing when they already have it.
void SetPaletteColor(QWidget* w, std::initializer_list<QPalette::ColorRole> roles,
                     const QColor& color) {
    // Every listed role must already match for the call to do nothing. One role that differs makes
    // all listed roles be set, in one setPalette call.
    bool same = true;
    for (QPalette::ColorRole role : roles) {
        same = same && w->palette().color(role) == color;
    }
    if (same) {
        return;
    }
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : roles) {
        palette.setColor(role, color);
    }
    w->setPalette(palette);
}

bool IsButton(ControlKind kind) {
    return kind == ControlKind::CommandButton || kind == ControlKind::ToggleButton;
}

// The line edit behind a text entry: the field itself or the editor of an editable combo; nullptr
// for every other kind. The casts rely on the kind matching the widget's class.
QLineEdit* EntryField(QWidget* w, ControlKind kind) {
    if (kind == ControlKind::StringField) {
        return static_cast<QLineEdit*>(w);
    }
    if (kind == ControlKind::EditableCombo) {
        return static_cast<QComboBox*>(w)->lineEdit();
    }
    return nullptr;
}

// Position relative to the panel, which may lie several containers up.
QPoint PanelPos(QWidget* w, QWidget* panelWidget) {
    // Example: a control at (5, 5) inside a group box that sits at (10, 10) on the panel reports
    // (15, 15). When the panel is unknown or is not an ancestor, the position within the parent is
    // used.
    return panelWidget != nullptr && panelWidget->isAncestorOf(w) ? w->mapTo(panelWidget, QPoint())
                                                                  : w->pos();
}

// The inverse of PanelPos: a panel point is mapped into the parent's coordinates when the parent
// is a container inside the panel. Otherwise the point is used as it is.
void MoveInPanel(QWidget* w, QWidget* panelWidget, const QPoint& target) {
    QWidget* parent = w->parentWidget();
    if (panelWidget != nullptr && parent != nullptr && parent != panelWidget &&
        panelWidget->isAncestorOf(parent)) {
        w->move(parent->mapFrom(panelWidget, target));
    } else {
        w->move(target);
    }
}

// Only VAL_HOT and VAL_INDICATOR are accepted. Entry kinds turn read-only and choice kinds lose
// focus; other kinds only record the mode.
int SetMode(QWidget* w, ControlInfo& info, int mode) {
    if (mode != VAL_HOT && mode != VAL_INDICATOR) {
        return UIE_BAD_VALUE_TYPE;
    }
    const bool indicator = mode == VAL_INDICATOR;
    switch (info.kind) {
    case ControlKind::StringField:
        static_cast<QLineEdit*>(w)->setReadOnly(indicator);
        break;
    case ControlKind::IntNumeric:
    case ControlKind::DoubleNumeric:
        static_cast<QAbstractSpinBox*>(w)->setReadOnly(indicator);
        break;
    case ControlKind::TextBox:
        static_cast<QPlainTextEdit*>(w)->setReadOnly(indicator);
        break;
    case ControlKind::Table:
        // Back in hot mode, a table gets the edit triggers kept in its info, not Qt's default
        // triggers.
        static_cast<QTableWidget*>(w)->setEditTriggers(
            indicator ? QAbstractItemView::NoEditTriggers
                      : QAbstractItemView::EditTriggers(info.editTriggers));
        break;
    case ControlKind::EditableCombo:
        static_cast<QComboBox*>(w)->lineEdit()->setReadOnly(indicator);
        // An editable combo is both: its editor turns read-only, and it loses focus like the
        // choice kinds.
        [[fallthrough]];
    case ControlKind::CommandButton:
    case ControlKind::ToggleButton:
    case ControlKind::Option:
    case ControlKind::Ring:
    case ControlKind::ListBox:
    case ControlKind::Tab:
        // The event filter keeps the mouse away from indicators; the keyboard cannot
        // reach them without focus.
        if (indicator && info.mode != VAL_INDICATOR) {
            w->setProperty("talvexFocusPolicy", static_cast<int>(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (!indicator && info.mode == VAL_INDICATOR &&
                   w->property("talvexFocusPolicy").isValid()) {
            w->setFocusPolicy(
                static_cast<Qt::FocusPolicy>(w->property("talvexFocusPolicy").toInt()));
        }
        break;
    default:
        break;
    }
    // Recorded for every kind, and this is what GetCtrlAttribute reports.
    info.mode = mode;
    return UIE_OK;
}

// Sets one limit of an int numeric, a double numeric or a bar; other kinds refuse. Qt keeps the
// range ordered by moving the other limit when the new one passes it.
int SetLimit(QWidget* w, ControlKind kind, int attribute, int value) {
    const bool isMin = attribute == ATTR_MIN_VALUE;
    if (kind == ControlKind::IntNumeric) {
        auto* spin = static_cast<QSpinBox*>(w);
        isMin ? spin->setMinimum(value) : spin->setMaximum(value);
        return UIE_OK;
    }
    if (kind == ControlKind::DoubleNumeric) {
        auto* spin = static_cast<QDoubleSpinBox*>(w);
        isMin ? spin->setMinimum(value) : spin->setMaximum(value);
        return UIE_OK;
    }
    if (kind == ControlKind::Bar) {
        auto* bar = static_cast<QProgressBar*>(w);
        isMin ? bar->setMinimum(value) : bar->setMaximum(value);
        return UIE_OK;
    }
    return UIE_BAD_ATTRIBUTE;
}

// Limits as whole numbers. Loaded limits come from the control's stored properties. Values are
// rounded half away from zero and clamped to int: 2.5 gives 3, -2.5 gives -3, and 1e12 gives
// INT_MAX.
int RoundedLimit(QWidget* w, ControlKind kind, int attribute, int& value) {
    if (attribute == ATTR_LOADED_MIN_VALUE || attribute == ATTR_LOADED_MAX_VALUE) {
        const QVariant limit =
            w->property(attribute == ATTR_LOADED_MIN_VALUE ? kLoadedMinimum : kLoadedMaximum);
        // No property means no loaded limit was recorded for this control.
        if (!limit.isValid()) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = static_cast<int>(
            std::clamp(std::round(limit.toDouble()), double(INT_MIN), double(INT_MAX)));
        return UIE_OK;
    }
    const bool isMin = attribute == ATTR_MIN_VALUE;
    if (kind == ControlKind::IntNumeric) {
        auto* spin = static_cast<QSpinBox*>(w);
        value = isMin ? spin->minimum() : spin->maximum();
        return UIE_OK;
    }
    if (kind == ControlKind::DoubleNumeric) {
        auto* spin = static_cast<QDoubleSpinBox*>(w);
        const double v = std::round(isMin ? spin->minimum() : spin->maximum());
        value = static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
        return UIE_OK;
    }
    if (kind == ControlKind::Bar) {
        auto* bar = static_cast<QProgressBar*>(w);
        value = isMin ? bar->minimum() : bar->maximum();
        return UIE_OK;
    }
    return UIE_BAD_ATTRIBUTE;
}

} // namespace

// Sets an int attribute. Graphs handle their graph attributes first. Graph-only attributes on
// other controls and all text attributes are refused. Where a case checks both, the kind is
// checked before the value.
int SetCtrlAttribute(int panel, int control, int attribute, int value) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    ControlInfo& info = InfoOf(w);
    if (info.kind == ControlKind::Graph && IsGraphAttribute(attribute)) {
        return SetGraphCtrlAttribute(w, attribute, value);
    }
    if (IsGraphOnlyAttribute(attribute) || IsTextAttribute(attribute)) {
        return UIE_BAD_ATTRIBUTE;
    }
    ProgramChange change;
    switch (attribute) {
    case ATTR_DIMMED:
    case ATTR_VISIBLE: {
        // The control and its buddy label are dimmed or hidden together; a control without a label
        // has only itself.
        for (QWidget* target : {w, BuddyLabel(w)}) {
            if (target == nullptr) {
                continue;
            }
            // WA_ForceDisabled tells whether the control itself was disabled, not merely through a
            // dimmed parent. setEnabled is called only when that differs from the request.
            if (attribute == ATTR_DIMMED &&
                target->testAttribute(Qt::WA_ForceDisabled) != (value != 0)) {
                target->setEnabled(value == 0);
            } else if (attribute == ATTR_VISIBLE && target->isHidden() == (value != 0)) {
                target->setVisible(value != 0);
            }
        }
        return UIE_OK;
    }
    case ATTR_TEXT_COLOR:
        if (!IsColor(value)) {
            return UIE_BAD_VALUE_TYPE;
        }
        // Three roles, so that labels, entry text and button captions all take the colour.
        SetPaletteColor(w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
                        ToQColor(value));
        return UIE_OK;
    case ATTR_TEXT_BGCOLOR: {
        if (info.kind == ControlKind::Led || info.kind == ControlKind::ColorSwatch) {
            return UIE_BAD_ATTRIBUTE; // their background shows their value
        }
        if (!IsColor(value) && value != VAL_TRANSPARENT) {
            return UIE_BAD_VALUE_TYPE;
        }
        // VAL_TRANSPARENT becomes a colour with alpha 0, which GetCtrlAttribute reads back as
        // VAL_TRANSPARENT.
        const QColor color = value == VAL_TRANSPARENT ? QColor(0, 0, 0, 0) : ToQColor(value);
        SetPaletteColor(w, {w->backgroundRole(), QPalette::Base}, color);
        // Auto-fill is needed to show a colour only on widgets that paint with the Window role; a
        // transparent background turns it off.
        w->setAutoFillBackground(value != VAL_TRANSPARENT &&
                                 w->backgroundRole() == QPalette::Window);
        return UIE_OK;
    }
    case ATTR_FRAME_COLOR:
        if (!IsColor(value)) {
            return UIE_BAD_VALUE_TYPE;
        }
        // The style sheet is rebuilt only when the colour really changes.
        if (info.frameColor != value) {
            info.frameColor = value;
            ApplyStyleSheet(w);
        }
        return UIE_OK;
    case ATTR_CMD_BUTTON_COLOR:
        if (!IsButton(info.kind)) {
            return UIE_BAD_ATTRIBUTE;
        }
        if (!IsColor(value)) {
            return UIE_BAD_VALUE_TYPE;
        }
        SetPaletteColor(w, {QPalette::Button}, ToQColor(value));
        return UIE_OK;
    case ATTR_TEXT_POINT_SIZE:
    case ATTR_TEXT_BOLD: {
        // Sizes start at 1. Bold takes any value, and any non-zero value means bold.
        if (attribute == ATTR_TEXT_POINT_SIZE && value < 1) {
            return UIE_BAD_VALUE_TYPE;
        }
        QFont font = w->font();
        // The size is compared as the font really renders, through QFontInfo, so a request equal
        // to the shown size changes nothing, even for a font given in points.
        if (attribute == ATTR_TEXT_POINT_SIZE ? QFontInfo(font).pixelSize() == value
                                              : font.bold() == (value != 0)) {
            return UIE_OK;
        }
        // Sizes are the font's height in pixels, the unit the panel layouts were drawn in.
        attribute == ATTR_TEXT_POINT_SIZE ? font.setPixelSize(value) : font.setBold(value != 0);
        w->setFont(font);
        if (InfoOf(w).madeByProgram) {
            w->adjustSize(); // labels made at run time fit their text
        }
        return UIE_OK;
    }
    case ATTR_PRECISION:
        if (info.kind != ControlKind::DoubleNumeric && info.kind != ControlKind::NumberLabel) {
            return UIE_BAD_ATTRIBUTE;
        }
        // Precision runs from 0 to 15 decimals.
        if (value < 0 || value > 15) {
            return UIE_BAD_VALUE_TYPE;
        }
        if (info.kind == ControlKind::DoubleNumeric) {
            static_cast<QDoubleSpinBox*>(w)->setDecimals(value);
        } else if (info.precision != value) {
            info.precision = value;
            static_cast<QLabel*>(w)->setText(FormatNumber(info.number, value));
        }
        return UIE_OK;
    case ATTR_CTRL_MODE:
        return SetMode(w, info, value);
    case ATTR_LEFT:
    case ATTR_TOP: {
        QWidget* panelWidget = PanelWidget(panel);
        QPoint pos = PanelPos(w, panelWidget);
        (attribute == ATTR_LEFT ? pos.rx() : pos.ry()) = value;
        MoveInPanel(w, panelWidget, pos);
        return UIE_OK;
    }
    case ATTR_WIDTH:
    case ATTR_HEIGHT:
        // Zero is accepted; negative sizes are refused.
        if (value < 0) {
            return UIE_BAD_VALUE_TYPE;
        }
        attribute == ATTR_WIDTH ? w->resize(value, w->height()) : w->resize(w->width(), value);
        return UIE_OK;
    case ATTR_MAX_ENTRY_LENGTH: {
        QLineEdit* edit = EntryField(w, info.kind);
        if (edit == nullptr) {
            return UIE_BAD_ATTRIBUTE;
        }
        // 0 or less means no limit, stored as 32767; reading such a field back gives -1. Example:
        // set 0, read -1; set 40, read 40.
        edit->setMaxLength(value <= 0 ? 32767 : value);
        return UIE_OK;
    }
    case ATTR_PASSWORD_MODE:
        if (info.kind != ControlKind::StringField) {
            return UIE_BAD_ATTRIBUTE;
        }
        static_cast<QLineEdit*>(w)->setEchoMode(value != 0 ? QLineEdit::Password
                                                           : QLineEdit::Normal);
        return UIE_OK;
    case ATTR_SHOW_DROP_DOWN_BUTTON:
        if (info.kind != ControlKind::Ring && info.kind != ControlKind::EditableCombo) {
            return UIE_BAD_ATTRIBUTE;
        }
        // Stored inverted, so 0 hides the button; the style sheet is rebuilt only on a change.
        if (info.hideDropDown != (value == 0)) {
            info.hideDropDown = value == 0;
            ApplyStyleSheet(w);
        }
        return UIE_OK;
    case ATTR_ON_COLOR:
    case ATTR_OFF_COLOR: {
        if (info.kind != ControlKind::Led) {
            return UIE_BAD_ATTRIBUTE;
        }
        if (!IsColor(value)) {
            return UIE_BAD_VALUE_TYPE;
        }
        (attribute == ATTR_ON_COLOR ? info.onColor : info.offColor) = value;
        // The LED repaints at once in the colour of its current state, so a change to the other
        // state's colour shows nothing until the state flips.
        ShowLabelColor(w, info.ledState != 0 ? info.onColor : info.offColor);
        return UIE_OK;
    }
    case ATTR_MIN_VALUE:
    case ATTR_MAX_VALUE:
        return SetLimit(w, info.kind, attribute, value);
    default: // ATTR_NUM_ROWS and ATTR_NUM_COLUMNS are read only
        return UIE_BAD_ATTRIBUTE;
    }
}

// Reads an int attribute, with the same routing as the setter.
int GetCtrlAttribute(int panel, int control, int attribute, int& value) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    const ControlInfo& info = InfoOf(w);
    if (info.kind == ControlKind::Graph && IsGraphAttribute(attribute)) {
        return GetGraphCtrlAttribute(w, attribute, value);
    }
    if (IsGraphOnlyAttribute(attribute) || IsTextAttribute(attribute)) {
        return UIE_BAD_ATTRIBUTE;
    }
    switch (attribute) {
    case ATTR_DIMMED:
        // Reports only dimming of the control itself; a control inside a dimmed container reads 0.
        value = w->testAttribute(Qt::WA_ForceDisabled) ? 1 : 0;
        return UIE_OK;
    case ATTR_VISIBLE:
        // Only the control's own hiding counts; a shown control on a hidden panel reads 1.
        value = w->isHidden() ? 0 : 1;
        return UIE_OK;
    case ATTR_TEXT_COLOR:
        value = FromQColor(w->palette().color(w->foregroundRole()));
        return UIE_OK;
    case ATTR_TEXT_BGCOLOR: {
        if (info.kind == ControlKind::Led || info.kind == ControlKind::ColorSwatch) {
            return UIE_BAD_ATTRIBUTE;
        }
        const QColor color = w->palette().color(w->backgroundRole());
        // Any fully transparent background reads as VAL_TRANSPARENT, whatever its RGB.
        value = color.alpha() == 0 ? VAL_TRANSPARENT : FromQColor(color);
        return UIE_OK;
    }
    case ATTR_FRAME_COLOR:
        // A negative frameColor means none was set, and the palette's Dark colour is reported
        // instead.
        value =
            info.frameColor >= 0 ? info.frameColor : FromQColor(w->palette().color(QPalette::Dark));
        return UIE_OK;
    case ATTR_CMD_BUTTON_COLOR:
        if (!IsButton(info.kind)) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = FromQColor(w->palette().color(QPalette::Button));
        return UIE_OK;
    case ATTR_TEXT_POINT_SIZE:
        // The rendered pixel size, the same unit the setter compares and sets.
        value = QFontInfo(w->font()).pixelSize();
        return UIE_OK;
    case ATTR_TEXT_BOLD:
        value = w->font().bold() ? 1 : 0;
        return UIE_OK;
    case ATTR_PRECISION:
        if (info.kind == ControlKind::DoubleNumeric) {
            value = static_cast<QDoubleSpinBox*>(w)->decimals();
            return UIE_OK;
        }
        if (info.kind == ControlKind::NumberLabel) {
            value = info.precision;
            return UIE_OK;
        }
        return UIE_BAD_ATTRIBUTE;
    case ATTR_CTRL_MODE:
        // Any stored mode other than VAL_INDICATOR reads as VAL_HOT.
        value = info.mode == VAL_INDICATOR ? VAL_INDICATOR : VAL_HOT;
        return UIE_OK;
    case ATTR_LEFT:
        value = PanelPos(w, PanelWidget(panel)).x();
        return UIE_OK;
    case ATTR_TOP:
        value = PanelPos(w, PanelWidget(panel)).y();
        return UIE_OK;
    case ATTR_WIDTH:
        value = w->width();
        return UIE_OK;
    case ATTR_HEIGHT:
        value = w->height();
        return UIE_OK;
    case ATTR_MAX_ENTRY_LENGTH: {
        QLineEdit* edit = EntryField(w, info.kind);
        if (edit == nullptr) {
            return UIE_BAD_ATTRIBUTE;
        }
        // 32767 or more reads as -1, meaning no limit.
        value = edit->maxLength() >= 32767 ? -1 : edit->maxLength();
        return UIE_OK;
    }
    case ATTR_PASSWORD_MODE:
        if (info.kind != ControlKind::StringField) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = static_cast<QLineEdit*>(w)->echoMode() == QLineEdit::Password ? 1 : 0;
        return UIE_OK;
    case ATTR_SHOW_DROP_DOWN_BUTTON:
        if (info.kind != ControlKind::Ring && info.kind != ControlKind::EditableCombo) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = info.hideDropDown ? 0 : 1;
        return UIE_OK;
    case ATTR_NUM_ROWS:
    case ATTR_NUM_COLUMNS:
        if (info.kind != ControlKind::Table) {
            return UIE_BAD_ATTRIBUTE;
        }
        // Rows and columns can only be read; the setter refuses them.
        value = attribute == ATTR_NUM_ROWS ? static_cast<QTableWidget*>(w)->rowCount()
                                           : static_cast<QTableWidget*>(w)->columnCount();
        return UIE_OK;
    case ATTR_ON_COLOR:
    case ATTR_OFF_COLOR:
        if (info.kind != ControlKind::Led) {
            return UIE_BAD_ATTRIBUTE;
        }
        value = attribute == ATTR_ON_COLOR ? info.onColor : info.offColor;
        return UIE_OK;
    case ATTR_MIN_VALUE:
    case ATTR_MAX_VALUE:
    case ATTR_LOADED_MIN_VALUE:
    case ATTR_LOADED_MAX_VALUE:
        // Set limits are read from the widget and loaded ones from the stored properties; both
        // come back rounded to int.
        return RoundedLimit(w, info.kind, attribute, value);
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}
