#pragma once

// Inside the layer only: the tables behind panel handles, control ids and callbacks.

#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/ui_types.h"

namespace platform_detail {

struct ControlInfo;

// A control widget found in its panel, and its information once asked for (valid while
// the widget lives: both go together).
struct ControlSlot {
    ControlSlot() = default;
    explicit ControlSlot(QWidget* found) : widget(found), widgetItself(found) {}

    QPointer<QWidget> widget;
    ControlInfo* info = nullptr;
    // The widget, or nullptr once it has gone. Once its information is here, its end is
    // reported (InfoOf) and the slot is looked up anew, so the pointer itself serves,
    // without a look at the guard, which lies elsewhere in memory.
    QWidget* Widget() const { return info != nullptr ? widgetItself : widget.data(); }

private:
    QWidget* widgetItself = nullptr;
};

struct PanelEntry {
    QPointer<QWidget> widget;
    int parent = 0; // 0 for a top-level panel
    // Control widgets found so far, by control id.
    std::unordered_map<int, ControlSlot> controls;
};

struct Registry {
    std::unordered_map<int, PanelEntry> panels;
    int nextPanelHandle = 1;
    std::unordered_map<int, std::string> idToName;
    std::unordered_map<std::string, int> nameToId;
    std::unordered_map<std::string, CtrlCallbackPtr> callbacks;
    // Panels shown as modal pop-ups, the last installed last.
    std::vector<int> popups;
};

Registry& TheRegistry();
PanelEntry* FindPanel(int panel);
// The slot of a control id on a panel (found by its object name on first use), or nullptr.
ControlSlot* FindControlSlot(int panel, int control);
// Before a control slot is removed from its panel's table, and when a control widget with
// its information ends: lookups remembered may lead to them.
void ForgetRecentControlSlots();
void ForgetPanel(int panel);
// The program's callback bound to a widget's "callback" property, or null.
CtrlCallbackPtr CallbackOf(const QWidget* widget);

} // namespace platform_detail
