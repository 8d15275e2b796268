// Panel handles, control ids and the callbacks bound to them by name.

#include "platform/registry.h"

#include <array>
#include <string>
#include <unordered_map>

#include <QList>
#include <QPointer>
#include <QVariant>

#include "platform/panels.h"
#include "platform/registry_state.h"

namespace platform_detail {

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

namespace {
int g_programChangeDepth = 0;
} // namespace

ProgramChange::ProgramChange() {
    ++g_programChangeDepth;
}
ProgramChange::~ProgramChange() {
    --g_programChangeDepth;
}
bool ProgramIsChanging() {
    return g_programChangeDepth > 0;
}

QString HelpText(const QWidget* controlWidget) {
    if (controlWidget == nullptr) {
        return {};
    }
    return controlWidget->property("help").toString();
}

PanelEntry* FindPanel(int panel) {
    auto& panels = TheRegistry().panels;
    auto it = panels.find(panel);
    if (it == panels.end() || it->second.widget.isNull()) {
        return nullptr;
    }
    return &it->second;
}

QWidget* PanelWidget(int panel) {
    PanelEntry* entry = FindPanel(panel);
    return entry != nullptr ? entry->widget.data() : nullptr;
}

int PanelHandleOf(QWidget* panelWidget) {
    if (panelWidget == nullptr) {
        return 0;
    }
    bool ok = false;
    const int handle = panelWidget->property("talvexPanelHandle").toInt(&ok);
    return ok && FindPanel(handle) != nullptr ? handle : 0;
}

int RegisterPanelWidget(QWidget* panelWidget, int parentPanel) {
    const int existing = PanelHandleOf(panelWidget);
    if (existing > 0) {
        return existing;
    }
    Registry& reg = TheRegistry();
    const int handle = reg.nextPanelHandle++;
    PanelEntry& entry = reg.panels[handle];
    entry.widget = panelWidget;
    entry.parent = parentPanel;
    panelWidget->setProperty("talvexPanelHandle", handle);
    return handle;
}

namespace {

// The control slots found last, by panel and control id. A live loop sets the same few
// dozen displays hundreds of times a second; this finds each in one small array instead of
// through two hash tables spread over the heap. A slot stays where it is while its panel
// entry holds it (the tables keep their elements in place as they grow), so the array is
// emptied whenever a slot may go.
struct RecentSlot {
    int panel = 0;
    int control = 0;
    ControlSlot* slot = nullptr;
};
constexpr std::size_t kRecentSlots = 256;
std::array<RecentSlot, kRecentSlots> g_recentSlots;

RecentSlot& RecentSlotFor(int panel, int control) {
    const unsigned key = static_cast<unsigned>(control) * 31u + static_cast<unsigned>(panel);
    return g_recentSlots[key % kRecentSlots];
}

} // namespace

void ForgetRecentControlSlots() {
    g_recentSlots.fill(RecentSlot{});
}

void ForgetPanel(int panel) {
    ForgetRecentControlSlots();
    TheRegistry().panels.erase(panel);
}

namespace {

// A panel inside another one (a child panel): its controls are its own. Tab pages are
// panels too, but their controls also count as controls of the panel holding them.
bool IsChildPanel(const QWidget* w) {
    return w->property("talvexPanelHandle").isValid() && !w->property("talvexPage").toBool();
}

// The control of that name in a panel, not looking into child panels (which may hold
// controls of the same names when one panel is loaded several times) or into windows.
QWidget* FindInPanel(QWidget* panelWidget, const QString& name) {
    QList<QWidget*> pending{panelWidget};
    while (!pending.isEmpty()) {
        QWidget* w = pending.takeFirst();
        for (QObject* child : w->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget == nullptr || widget->isWindow() || IsChildPanel(widget)) {
                continue;
            }
            if (widget->objectName() == name) {
                return widget;
            }
            pending.append(widget);
        }
    }
    return nullptr;
}

// The slot from the panel's table, found there by name on first use.
ControlSlot* FindControlSlotInTables(int panel, int control) {
    PanelEntry* entry = FindPanel(panel);
    if (entry == nullptr || control <= 0) {
        return nullptr;
    }
    auto cached = entry->controls.find(control);
    if (cached != entry->controls.end() && !cached->second.widget.isNull()) {
        return &cached->second;
    }
    const auto name = TheRegistry().idToName.find(control);
    if (name == TheRegistry().idToName.end()) {
        return nullptr;
    }
    QWidget* widget = FindInPanel(entry->widget, QString::fromStdString(name->second));
    if (widget == nullptr) {
        return nullptr;
    }
    ControlSlot& slot = entry->controls[control];
    slot = ControlSlot(widget);
    return &slot;
}

} // namespace

ControlSlot* FindControlSlot(int panel, int control) {
    RecentSlot& recent = RecentSlotFor(panel, control);
    // The end of a widget with its information empties the array (InfoOf).
    if (recent.slot != nullptr && recent.panel == panel && recent.control == control &&
        recent.slot->Widget() != nullptr) {
        return recent.slot;
    }
    ControlSlot* slot = FindControlSlotInTables(panel, control);
    if (slot != nullptr) {
        recent = RecentSlot{panel, control, slot};
    }
    return slot;
}

QWidget* ControlWidget(int panel, int control) {
    ControlSlot* slot = FindControlSlot(panel, control);
    return slot != nullptr ? slot->Widget() : nullptr;
}

// The nearest ancestor that is a registered panel (tab pages included).
static int OwningPanel(QWidget* controlWidget) {
    for (QWidget* w = controlWidget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        const int handle = PanelHandleOf(w);
        if (handle > 0) {
            return handle;
        }
        // A page of a tab control becomes a panel as soon as an event needs one.
        if (w->parentWidget() != nullptr && w->parentWidget()->inherits("QStackedWidget") &&
            w->parentWidget()->parentWidget() != nullptr &&
            w->parentWidget()->parentWidget()->inherits("QTabWidget")) {
            const int parent = OwningPanel(w->parentWidget()->parentWidget());
            return RegisterPanelWidget(w, parent);
        }
    }
    return 0;
}

bool LocateControl(QWidget* controlWidget, int& panel, int& control) {
    if (controlWidget == nullptr) {
        return false;
    }
    control = ControlIdFromName(controlWidget->objectName().toStdString());
    if (control <= 0) {
        // Without an id the program could not tell it from its panel (control 0).
        return false;
    }
    panel = OwningPanel(controlWidget);
    return panel > 0;
}

CtrlCallbackPtr CallbackOf(const QWidget* widget) {
    if (widget == nullptr) {
        return nullptr;
    }
    const QString name = widget->property("callback").toString();
    if (name.isEmpty()) {
        return nullptr;
    }
    const auto& callbacks = TheRegistry().callbacks;
    auto it = callbacks.find(name.toStdString());
    return it != callbacks.end() ? it->second : nullptr;
}

} // namespace platform_detail

using platform_detail::TheRegistry;

void RegisterControlNames(const ControlName* names, int count) {
    auto& reg = TheRegistry();
    for (int i = 0; i < count; ++i) {
        if (names[i].id <= 0 || names[i].objectName == nullptr) {
            continue;
        }
        // A name or an id given again replaces its earlier pairing on both sides, so
        // that no stale entry maps a control to an id that now means another one.
        const std::string name = names[i].objectName;
        if (auto old = reg.idToName.find(names[i].id); old != reg.idToName.end()) {
            reg.nameToId.erase(old->second);
        }
        if (auto old = reg.nameToId.find(name); old != reg.nameToId.end()) {
            reg.idToName.erase(old->second);
        }
        reg.idToName[names[i].id] = name;
        reg.nameToId[name] = names[i].id;
    }
    // Cached lookups may refer to ids that now name other controls.
    platform_detail::ForgetRecentControlSlots();
    for (auto& [handle, entry] : reg.panels) {
        entry.controls.clear();
    }
}

int ControlIdFromName(const std::string& objectName) {
    const auto& map = TheRegistry().nameToId;
    auto it = map.find(objectName);
    return it != map.end() ? it->second : 0;
}

std::string ControlNameFromId(int control) {
    const auto& map = TheRegistry().idToName;
    auto it = map.find(control);
    return it != map.end() ? it->second : std::string();
}

void RegisterCallback(const std::string& name, CtrlCallbackPtr function) {
    if (function == nullptr) {
        TheRegistry().callbacks.erase(name);
    } else {
        TheRegistry().callbacks[name] = function;
    }
}
