// Text-valued control attributes: the label text (the control's own caption, or the
// label named "<objectName>_LABEL" beside it), font family, tool tip, help text and the
// password mask character. Graphs answer their own texts (title, axis names).

#include <string>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "platform/control_info.h"
#include "platform/controls.h"
#include "platform/graph_attributes.h"
#include "platform/registry.h"

using namespace platform_detail;

namespace {

// Kinds whose widget shows its own label text; a group box counts whatever its kind.
bool HasOwnCaption(QWidget* w, ControlKind kind) {
    return kind == ControlKind::CommandButton || kind == ControlKind::ToggleButton ||
           kind == ControlKind::Option || kind == ControlKind::TextMessage ||
           qobject_cast<QGroupBox*>(w) != nullptr;
}

// The widget that shows a control's label text, or nullptr when it has none.
QWidget* LabelHolder(QWidget* w, ControlKind kind) {
    if (HasOwnCaption(w, kind)) {
        return w;
    }
    // Other controls take their text from the label beside them, or have none when BuddyLabel
    // finds no label.
    return BuddyLabel(w);
}

} // namespace

// Sets a text attribute. Graphs handle their graph attributes first. On other controls, graph-only
// and non-text attributes give UIE_BAD_ATTRIBUTE; the int overload serves the non-text ones.
int SetCtrlAttribute(int panel, int control, int attribute, const std::string& value) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    ControlInfo& info = InfoOf(w);
    const QString text = QString::fromStdString(value);
    if (info.kind == ControlKind::Graph && IsGraphAttribute(attribute)) {
        return SetGraphCtrlAttributeText(w, attribute, text);
    }
    if (IsGraphOnlyAttribute(attribute) || !IsTextAttribute(attribute)) {
        return UIE_BAD_ATTRIBUTE;
    }
    ProgramChange change;
    switch (attribute) {
    // The text goes to a button's caption, a group box's title or a label, whichever holds it. A
    // holder that is none of these refuses the attribute.
    case ATTR_LABEL_TEXT: {
        QWidget* holder = LabelHolder(w, info.kind);
        if (auto* button = qobject_cast<QAbstractButton*>(holder)) {
            button->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(holder)) {
            box->setTitle(text);
        } else if (auto* label = qobject_cast<QLabel*>(holder)) {
            label->setText(text);
        } else {
            return UIE_BAD_ATTRIBUTE;
        }
        return UIE_OK;
    }
    // Only the family changes; size and weight stay as they were.
    case ATTR_TEXT_FONT: {
        QFont font = w->font();
        font.setFamily(text);
        w->setFont(font);
        return UIE_OK;
    }
    case ATTR_TOOLTIP_TEXT:
        w->setToolTip(text);
        return UIE_OK;
    case ATTR_HELP_TEXT: {
        // The tool tip follows the help text unless the program gave it its own text.
        const QString old = HelpText(w);
        // Example: help "A" with tool tip "A" or no tip, then help "B": the tip becomes "B". With
        // tool tip "X" it stays "X".
        if (w->toolTip().isEmpty() || w->toolTip() == old) {
            w->setToolTip(text);
        }
        w->setProperty("help", text);
        return UIE_OK;
    }
    case ATTR_PASSWORD_MASK_CHAR:
        if (info.kind != ControlKind::StringField) {
            return UIE_BAD_ATTRIBUTE;
        }
        // Only the first character is kept: "*#" gives "*". A text without characters clears the
        // mask, and GetCtrlAttribute then reports the style's own password character.
        info.maskChar = text.left(1);
        // The mask reaches the widget through its style sheet, which is rebuilt from the info.
        ApplyStyleSheet(w);
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// A null pointer is refused before any lookup, with UIE_BAD_VALUE_TYPE rather than a control
// error.
int SetCtrlAttribute(int panel, int control, int attribute, const char* value) {
    if (value == nullptr) {
        return UIE_BAD_VALUE_TYPE;
    }
    return SetCtrlAttribute(panel, control, attribute, std::string(value));
}

// Reads a text attribute with the same routing as the setter; value is written only on UIE_OK.
int GetCtrlAttribute(int panel, int control, int attribute, std::string& value) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    const ControlInfo& info = InfoOf(w);
    if (info.kind == ControlKind::Graph && IsGraphAttribute(attribute)) {
        QString text;
        const int rc = GetGraphCtrlAttributeText(w, attribute, text);
        if (rc == UIE_OK) {
            value = text.toStdString();
        }
        return rc;
    }
    if (IsGraphOnlyAttribute(attribute) || !IsTextAttribute(attribute)) {
        return UIE_BAD_ATTRIBUTE;
    }
    switch (attribute) {
    case ATTR_LABEL_TEXT: {
        QWidget* holder = LabelHolder(w, info.kind);
        if (auto* button = qobject_cast<QAbstractButton*>(holder)) {
            value = button->text().toStdString();
        } else if (auto* box = qobject_cast<QGroupBox*>(holder)) {
            value = box->title().toStdString();
        } else if (auto* label = qobject_cast<QLabel*>(holder)) {
            value = label->text().toStdString();
        } else {
            return UIE_BAD_ATTRIBUTE;
        }
        return UIE_OK;
    }
    case ATTR_TEXT_FONT:
        value = w->font().family().toStdString();
        return UIE_OK;
    case ATTR_TOOLTIP_TEXT:
        value = w->toolTip().toStdString();
        return UIE_OK;
    case ATTR_HELP_TEXT:
        value = HelpText(w).toStdString();
        return UIE_OK;
    case ATTR_PASSWORD_MASK_CHAR:
        if (info.kind != ControlKind::StringField) {
            return UIE_BAD_ATTRIBUTE;
        }
        // Without a mask of its own, the control reports the character its style uses for
        // passwords.
        value = info.maskChar.isEmpty()
                    ? QString(QChar(w->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                          nullptr, w)))
                          .toStdString()
                    : info.maskChar.toStdString();
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}
