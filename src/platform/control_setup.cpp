// Prepares the controls of a freshly loaded panel from their dynamic properties, and
// keeps what the control modules need to know about each control.

#include "platform/control_setup.h"

#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>

#include "platform/control_info.h"
#include "platform/control_table.h"
#include "platform/graph_factory.h"
#include "platform/registry.h"
#include "platform/registry_state.h"
#include "platform/tab_rows.h"
#include "platform/text_box_follow.h"

namespace platform_detail {

namespace {

ControlKind LabelKind(const QLabel* label) {
    // The text is trimmed and lower-cased, so " LED " matches "led"; an absent or unknown kind
    // makes a plain text message.
    const QString kind = label->property("kind").toString().trimmed().toLower();
    if (kind == QLatin1String("led")) {
        return ControlKind::Led;
    }
    if (kind == QLatin1String("color")) {
        return ControlKind::ColorSwatch;
    }
    if (kind == QLatin1String("picture")) {
        return ControlKind::Picture;
    }
    if (kind == QLatin1String("number")) {
        return ControlKind::NumberLabel;
    }
    return ControlKind::TextMessage;
}

ControlKind Classify(QWidget* w) {
    // Graphs are tested before any Qt class, so a graph widget that is also one of the classes
    // below still counts as a graph.
    if (IsGraphWidget(w)) {
        return ControlKind::Graph;
    }
    // Radio buttons and check boxes are QAbstractButtons too, so they must be tested before the
    // generic button test below.
    if (qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr) {
        return ControlKind::Option;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->isCheckable() ? ControlKind::ToggleButton : ControlKind::CommandButton;
    }
    if (qobject_cast<QLineEdit*>(w) != nullptr) {
        return ControlKind::StringField;
    }
    if (qobject_cast<QSpinBox*>(w) != nullptr) {
        return ControlKind::IntNumeric;
    }
    if (qobject_cast<QProgressBar*>(w) != nullptr) {
        return ControlKind::Bar;
    }
    if (qobject_cast<QDoubleSpinBox*>(w) != nullptr) {
        return ControlKind::DoubleNumeric;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return LabelKind(label);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        return combo->isEditable() ? ControlKind::EditableCombo : ControlKind::Ring;
    }
    if (qobject_cast<QListWidget*>(w) != nullptr) {
        return ControlKind::ListBox;
    }
    if (qobject_cast<QPlainTextEdit*>(w) != nullptr) {
        return ControlKind::TextBox;
    }
    if (qobject_cast<QTabWidget*>(w) != nullptr) {
        return ControlKind::Tab;
    }
    if (qobject_cast<QTableWidget*>(w) != nullptr) {
        return ControlKind::Table;
    }
    // QLabel, QListWidget, QPlainTextEdit and QTableWidget all derive from QFrame, so this test
    // must stay after theirs or they would all become decorations.
    if (qobject_cast<QGroupBox*>(w) != nullptr || qobject_cast<QFrame*>(w) != nullptr) {
        return ControlKind::Decoration;
    }
    return ControlKind::Other;
}

using InfoMap = std::unordered_map<const QObject*, std::unique_ptr<ControlInfo>>;

// Keyed by widget address; each ControlInfo lives on the heap, so the references InfoOf returns
// and the pointers that slots keep stay valid for as long as its entry exists.
InfoMap& Infos() {
    static InfoMap infos;
    return infos;
}

// Editors with Qt's own context menus (undo, paste ...) would hide the help text
// that a right click shows.
void SuppressEditorMenus(QWidget* control) {
    // Spin boxes and editable combos edit through an inner QLineEdit, so the policy is also set on
    // every QLineEdit child.
    control->setContextMenuPolicy(Qt::NoContextMenu);
    const auto edits = control->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void ConfigureItemValues(QWidget* control) {
    const auto values = IntListProperty(control, "itemValues");
    // An item takes the value at its index in "itemValues", or its own index when the list is
    // shorter or that entry is empty or unreadable: "10,,30" over four items gives 10, 1, 30, 3.
    auto valueOf = [&values](int index) {
        return index < static_cast<int>(values.size()) && values[index].has_value() ? *values[index]
                                                                                    : index;
    };
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i) {
            combo->setItemData(i, valueOf(i), Qt::UserRole);
        }
        // The program keeps the list: Enter in the field must not add items to it.
        combo->setInsertPolicy(QComboBox::NoInsert);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setData(Qt::UserRole, valueOf(i));
        }
    }
}

} // namespace

bool HoldsNumber(ControlKind kind) {
    switch (kind) {
    case ControlKind::ToggleButton:
    case ControlKind::Option:
    case ControlKind::IntNumeric:
    case ControlKind::Bar:
    case ControlKind::DoubleNumeric:
    case ControlKind::Led:
    case ControlKind::ColorSwatch:
    case ControlKind::NumberLabel:
    case ControlKind::Ring:
    case ControlKind::ListBox:
    case ControlKind::Tab:
        return true;
    default:
        return false;
    }
}

// The kind is classified only once, when the information is created; a later change to the widget,
// such as making a button checkable, leaves the kind as it was.
ControlInfo& InfoOf(QWidget* control) {
    InfoMap& infos = Infos();
    auto it = infos.find(control);
    if (it != infos.end()) {
        return *it->second;
    }
    auto info = std::make_unique<ControlInfo>();
    info->kind = Classify(control);
    ControlInfo& ref = *info;
    infos.emplace(control, std::move(info));
    // Connected only on the creation path, so once per widget; App() as the context object ties
    // the connection's lifetime to the application object. The handler erases by address, without
    // using the half-destroyed widget.
    QObject::connect(control, &QObject::destroyed, App(), [](QObject* gone) {
        Infos().erase(gone);
        ForgetRecentControlSlots(); // lookups remembered may lead to it
    });
    return ref;
}

std::vector<std::optional<int>> IntListProperty(const QWidget* widget, const char* name) {
    std::vector<std::optional<int>> values;
    const QVariant property = widget->property(name);
    if (!property.isValid()) {
        return values;
    }
    // An empty but present property splits into one empty part, so it gives {none} rather than an
    // empty list.
    const QStringList parts = property.toString().split(QLatin1Char(','));
    for (const QString& part : parts) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        values.push_back(ok ? std::optional<int>(v) : std::nullopt);
    }
    return values;
}

int ColorProperty(const QWidget* widget, const char* name, int fallback) {
    const QVariant value = widget->property(name);
    if (!value.isValid()) {
        return fallback;
    }
    // Text starting with '#' goes to QColor::fromString; any other text goes through toInt with
    // base 0, so "0xFF0000" and "16711680" give the same colour. Values outside 0..0xFFFFFF fall
    // back.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1Char('#'))) {
            const QColor color = QColor::fromString(text);
            return color.isValid() ? FromQColor(color) : fallback;
        }
        bool ok = false;
        const int v = text.toInt(&ok, 0);
        return ok && v >= 0 && v <= 0xFFFFFF ? v : fallback;
    }
    // A QColor property is used as it is, without the range check that ints and text get.
    if (value.typeId() == QMetaType::QColor) {
        return FromQColor(value.value<QColor>());
    }
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok && v >= 0 && v <= 0xFFFFFF ? v : fallback;
}

void ShowLabelColor(QWidget* label, int rgb) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(rgb));
    label->setPalette(palette);
    // Without autoFillBackground the label would not paint the palette's Window colour behind it.
    label->setAutoFillBackground(true);
}

QString FormatNumber(double value, int precision) {
    // Fixed notation with exactly precision decimals: (3.14159, 2) gives "3.14" and (2, 1) gives
    // "2.0".
    return QString::number(value, 'f', precision);
}

void ApplyStyleSheet(QWidget* control) {
    const ControlInfo& info = InfoOf(control);
    // The selector "ClassName#objectName" restricts the rules to this one widget, so child widgets
    // keep their own look.
    const QString self = QString::fromLatin1(control->metaObject()->className()) +
                         QLatin1Char('#') + control->objectName();
    // The sheet is rebuilt whole each time, so a part reset in the information disappears from it;
    // with no parts left the sheet is empty.
    QString sheet;
    if (info.frameColor >= 0) {
        // For a QLineEdit named X with frameColor 0xFF0000 this adds "QLineEdit#X{border:1px solid
        // #ff0000;}".
        sheet +=
            self + QStringLiteral("{border:1px solid %1;}").arg(ToQColor(info.frameColor).name());
    }
    if (info.hideDropDown) {
        sheet += self + QStringLiteral("::drop-down{width:0px;border:0px;}");
        sheet += self + QStringLiteral("::down-arrow{image:none;width:0px;height:0px;}");
    }
    if (!info.maskChar.isEmpty()) {
        sheet +=
            self +
            QStringLiteral("{lineedit-password-character:%1;}").arg(info.maskChar.at(0).unicode());
    }
    control->setStyleSheet(sheet);
}

int FindControl(int panel, int control, QWidget*& widget) {
    widget = ControlWidget(panel, control);
    if (widget != nullptr) {
        return UIE_OK;
    }
    // The panel is looked up only after the control lookup fails, to tell which of the two errors
    // applies.
    return PanelWidget(panel) == nullptr ? UIE_BAD_PANEL : UIE_BAD_CONTROL;
}

int FindControl(int panel, int control, QWidget*& widget, ControlInfo*& info) {
    ControlSlot* slot = FindControlSlot(panel, control);
    if (slot == nullptr) {
        widget = nullptr;
        info = nullptr;
        return PanelWidget(panel) == nullptr ? UIE_BAD_PANEL : UIE_BAD_CONTROL;
    }
    widget = slot->Widget();
    // The information is looked up once per slot and then read from the slot on later calls.
    if (slot->info == nullptr) {
        slot->info = &InfoOf(widget);
    }
    info = slot->info;
    return UIE_OK;
}

QWidget* BuddyLabel(QWidget* control) {
    if (control->objectName().isEmpty()) {
        return nullptr;
    }
    const QString name = control->objectName() + QStringLiteral("_LABEL");
    // The nearest one: a panel may hold several child panels with the same names.
    for (QWidget* p = control->parentWidget(); p != nullptr; p = p->parentWidget()) {
        // findChild searches the whole subtree of p, so a label nested deeper under an ancestor is
        // still found.
        if (auto* label = p->findChild<QLabel*>(name)) {
            return label;
        }
        // The walk stops at a panel root (one with a panel handle) or at a window, so it never
        // finds a label belonging to an enclosing panel.
        if (p->property("talvexPanelHandle").isValid() || p->isWindow()) {
            break;
        }
    }
    return nullptr;
}

// A numeric control's limits as the resource file gives them, before the program changes any.
static void KeepLoadedLimits(QWidget* control, ControlKind kind) {
    // Precondition: kind is IntNumeric or DoubleNumeric, since every other kind is cast to
    // QDoubleSpinBox. Int limits are stored as double so that both kinds keep properties of the
    // same type.
    if (kind == ControlKind::IntNumeric) {
        const auto* spin = static_cast<QSpinBox*>(control);
        control->setProperty(kLoadedMinimum, double(spin->minimum()));
        control->setProperty(kLoadedMaximum, double(spin->maximum()));
    } else {
        const auto* spin = static_cast<QDoubleSpinBox*>(control);
        control->setProperty(kLoadedMinimum, spin->minimum());
        control->setProperty(kLoadedMaximum, spin->maximum());
    }
}

void ConfigureControlWidget(QWidget* control) {
    ControlInfo& info = InfoOf(control);
    // Every control starts hot; only read-only editors and bars are then turned into indicators.
    info.mode = VAL_HOT;
    switch (info.kind) {
    case ControlKind::StringField:
        SuppressEditorMenus(control);
        if (static_cast<QLineEdit*>(control)->isReadOnly()) {
            info.mode = VAL_INDICATOR;
        }
        break;
    case ControlKind::Bar:
        info.mode = VAL_INDICATOR;
        break;
    case ControlKind::IntNumeric:
    case ControlKind::DoubleNumeric:
        SuppressEditorMenus(control);
        if (static_cast<QAbstractSpinBox*>(control)->isReadOnly()) {
            info.mode = VAL_INDICATOR;
        }
        KeepLoadedLimits(control, info.kind);
        break;
    case ControlKind::TextBox:
        SuppressEditorMenus(control);
        FollowNewestLine(static_cast<QPlainTextEdit*>(control));
        if (static_cast<QPlainTextEdit*>(control)->isReadOnly()) {
            info.mode = VAL_INDICATOR;
        }
        break;
    case ControlKind::Ring:
    case ControlKind::EditableCombo:
        SuppressEditorMenus(control);
        ConfigureItemValues(control);
        break;
    case ControlKind::ListBox:
        ConfigureItemValues(control);
        break;
    case ControlKind::Led: {
        info.onColor = ColorProperty(control, "onColor", 0x00FF00);
        info.offColor = ColorProperty(control, "offColor", 0x000000);
        bool ok = false;
        const int initial = control->property("value").toInt(&ok);
        // Any readable nonzero "value" starts the LED on; an absent or unreadable one starts it
        // off.
        info.ledState = ok && initial != 0 ? 1 : 0;
        // Any text the resource file gave the label is removed, so only the background colour
        // shows.
        static_cast<QLabel*>(control)->clear();
        ShowLabelColor(control, info.ledState != 0 ? info.onColor : info.offColor);
        break;
    }
    case ControlKind::ColorSwatch:
        info.swatchColor = ColorProperty(control, "value", 0x000000);
        static_cast<QLabel*>(control)->clear();
        ShowLabelColor(control, info.swatchColor);
        break;
    case ControlKind::NumberLabel: {
        auto* label = static_cast<QLabel*>(control);
        // An absent or unreadable precision gives 0; the value is clamped to 0..15.
        info.precision = std::clamp(label->property("precision").toInt(), 0, 15);
        bool ok = false;
        const double initial = label->text().trimmed().toDouble(&ok);
        // Unreadable, infinite or NaN text starts at 0: text "abc" with precision 1 shows "0.0",
        // and " 2.5 " shows "2.5".
        info.number = ok && std::isfinite(initial) ? initial : 0.0;
        label->setText(FormatNumber(info.number, info.precision));
        // Numbers need no text shaping (ligatures, kerning): drawn without it they look the
        // same and cost about a third less per repaint, which GO asks 30 times a second.
        // The label's own size and weight stay; the rest still follows its panel.
        QFont font = label->font();
        font.setStyleStrategy(QFont::PreferNoShaping);
        label->setFont(font);
        break;
    }
    case ControlKind::Table:
        // Column types, limits and edit triggers are set up by ConfigureTable in the table's
        // information.
        ConfigureTable(static_cast<QTableWidget*>(control), info);
        break;
    case ControlKind::Tab:
        InstallTabRows(static_cast<QTabWidget*>(control));
        break;
    default:
        break;
    }
}

} // namespace platform_detail
