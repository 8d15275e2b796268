#pragma once

// Inside the layer only: what the control modules know about each control widget -
// its kind (from its class and "kind" property) and the state that Qt widgets do not
// keep for us (LED colours, number formats, table column types and limits).

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/ui_types.h"

namespace platform_detail {

// Properties of a numeric control: its limits in the resource file, kept as it is loaded
// (ATTR_LOADED_MIN_VALUE, ATTR_LOADED_MAX_VALUE), whatever the program sets later.
inline constexpr const char* kLoadedMinimum = "talvexLoadedMinimum";
inline constexpr const char* kLoadedMaximum = "talvexLoadedMaximum";

enum class ControlKind {
    Other,
    CommandButton,
    ToggleButton,
    Option,
    StringField,
    IntNumeric,
    Bar, // a level indicator (progress bar) showing an integer
    DoubleNumeric,
    TextMessage,
    Led,
    ColorSwatch,
    Picture,
    NumberLabel,
    Ring,
    EditableCombo,
    ListBox,
    TextBox,
    Tab,
    Table,
    Decoration,
    Graph,
};

struct ColumnInfo {
    bool numeric = true;
    int precision = 0; // decimals shown in numeric cells
    int min = INT_MIN;
    int max = INT_MAX;
};

struct ControlInfo {
    ControlKind kind = ControlKind::Other;
    // LEDs.
    int ledState = 0;
    int onColor = 0x00FF00;
    int offColor = 0x000000;
    // Colour swatches.
    int swatchColor = 0;
    // Number labels.
    double number = 0.0;
    int precision = 0;
    // Bars: the value set, shown with the next screen frame.
    int barValue = 0;
    // Number labels, bars, LEDs and swatches: the value kept here is not shown yet.
    bool shownPending = false;
    // Tables.
    std::vector<ColumnInfo> columns;
    int editTriggers = 0; // the table's edit triggers while it is hot
    // Operator mode (VAL_HOT / VAL_INDICATOR).
    int mode = VAL_HOT;
    // Parts of the control's style sheet.
    int frameColor = -1;
    bool hideDropDown = false;
    QString maskChar;
    // Controls made by NewTextLabel (their ids are forgotten with them).
    bool madeByProgram = false;
};

// The information of a control widget, created (and the kind classified) on first use.
// Forgotten when the widget is destroyed.
ControlInfo& InfoOf(QWidget* control);
inline ControlKind KindOf(QWidget* control) {
    return InfoOf(control).kind;
}

// True for kinds whose value is a number (int, uint16_t, uint32_t, double).
bool HoldsNumber(ControlKind kind);

// Attributes only graphs have, and attributes whose value is a text.
inline bool IsGraphOnlyAttribute(int attribute) {
    return attribute == ATTR_POINTS_PER_SCREEN || attribute == ATTR_XNAME ||
           attribute == ATTR_YNAME;
}
inline bool IsTextAttribute(int attribute) {
    return attribute >= ATTR_LABEL_TEXT && attribute <= ATTR_PASSWORD_MASK_CHAR;
}

// Colours as the program gives them (0xRRGGBB) and as Qt wants them.
inline QColor ToQColor(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
inline int FromQColor(const QColor& color) {
    return (color.red() << 16) | (color.green() << 8) | color.blue();
}
// A comma list property of ints, "1, 2,,4" -> {1, 2, none, 4}; empty when absent.
std::vector<std::optional<int>> IntListProperty(const QWidget* widget, const char* name);
// A colour property: "#rrggbb" text or an int; fallback when absent or unreadable.
int ColorProperty(const QWidget* widget, const char* name, int fallback);

// Shows an LED's state or a swatch's colour as the label's background.
void ShowLabelColor(QWidget* label, int rgb);
// Text of a number label.
QString FormatNumber(double value, int precision);
// Rebuilds the control's style sheet from the parts kept in its information.
void ApplyStyleSheet(QWidget* control);

// The widget of a control; returns UIE_OK, or UIE_BAD_PANEL / UIE_BAD_CONTROL.
int FindControl(int panel, int control, QWidget*& widget);
// The same with the widget's information, for paths taken on every measurement frame (the
// information is kept beside the widget instead of looked up again).
int FindControl(int panel, int control, QWidget*& widget, ControlInfo*& info);

// The label named "<objectName>_LABEL" beside a control, or nullptr.
QWidget* BuddyLabel(QWidget* control);

} // namespace platform_detail
