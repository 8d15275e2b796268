// Context menus that the program adds to controls. A right click on such a control
// opens the menu instead of the help text; choosing an item calls the item's callback
// with (panel, control, item, data).

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include "platform/control_info.h"
#include "platform/control_setup.h"
#include "platform/controls.h"
#include "platform/registry.h"

using namespace platform_detail;

namespace {

// One entry of a control's menu. Dimmed, checked and name take effect the next time the menu
// opens, because ShowContextMenu builds the popup from these fields each time.
struct MenuItem {
    // Zero until AddItem gives it the next program-wide id.
    int id = 0;
    bool separator = false;
    std::string name;
    MenuItemCallbackPtr callback = nullptr;
    void* data = nullptr;
    bool dimmed = false;
    bool checked = false;
};

struct ControlMenu {
    std::vector<MenuItem> items;
    std::set<int> hiddenBuiltIns;
};

// Keyed by the control's address. An entry goes when its control emits destroyed, so a later
// widget at the same address starts without a menu.
std::unordered_map<const QObject*, ControlMenu>& Menus() {
    static std::unordered_map<const QObject*, ControlMenu> menus;
    return menus;
}

// Menus of controls, created on first use and forgotten with their control.
ControlMenu& MenuOf(QWidget* control) {
    auto& menus = Menus();
    auto it = menus.find(control);
    if (it == menus.end()) {
        // The handler erases by address only, which still works while the control is being
        // destroyed; App() is the connection's context.
        it = menus.emplace(control, ControlMenu{}).first;
        QObject::connect(control, &QObject::destroyed, App(),
                         [](QObject* gone) { Menus().erase(gone); });
    }
    return it->second;
}

// Unlike MenuOf, this creates nothing: nullptr for a control that never had an item added.
ControlMenu* ExistingMenu(const QWidget* control) {
    auto it = Menus().find(control);
    return it != Menus().end() ? &it->second : nullptr;
}

// Ids count up from 1 across every control and are never reused, so an id names one item of one
// control.
int NextItemId() {
    static int next = 1;
    return next++;
}

MenuItem* FindItem(ControlMenu& menu, int id) {
    auto it = std::find_if(menu.items.begin(), menu.items.end(),
                           [id](const MenuItem& item) { return item.id == id; });
    return it != menu.items.end() ? &*it : nullptr;
}

// Returns the new item's id (1 or more) or the control lookup's error code. A beforeItem of 0 or
// less appends; an id not in this control's menu gives UIE_INDEX_OUT_OF_RANGE.
int AddItem(int panel, int control, MenuItem item, int beforeItem) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    ControlMenu& menu = MenuOf(w);
    auto where = menu.items.end();
    if (beforeItem > 0) {
        where = std::find_if(menu.items.begin(), menu.items.end(),
                             [beforeItem](const MenuItem& m) { return m.id == beforeItem; });
        // The menu that MenuOf made stays, empty; ShowContextMenu treats an empty menu as none.
        if (where == menu.items.end()) {
            return UIE_INDEX_OUT_OF_RANGE;
        }
    }
    // The id is drawn only after the place is found, so a refused insert uses up no id.
    item.id = NextItemId();
    menu.items.insert(where, item);
    return item.id;
}

// On UIE_OK both w and item are set. item is nullptr when the control has no menu or no item with
// that id.
int FindMenuItem(int panel, int control, int menuItem, QWidget*& w, MenuItem*& item) {
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    ControlMenu* menu = ExistingMenu(w);
    item = menu != nullptr ? FindItem(*menu, menuItem) : nullptr;
    return item != nullptr ? UIE_OK : UIE_INDEX_OUT_OF_RANGE;
}

// Runs an item as the operator's choice; the item is looked up again because an
// earlier callback may have changed the menu.
void RunItem(QPointer<QWidget> control, int itemId) {
    if (control.isNull()) {
        return;
    }
    int panel = 0;
    int id = 0;
    // A control that is still alive but no longer registered on a panel runs nothing.
    if (!LocateControl(control, panel, id)) {
        return;
    }
    ControlMenu* menu = ExistingMenu(control);
    MenuItem* item = menu != nullptr ? FindItem(*menu, itemId) : nullptr;
    // Separators, dimmed items and items without a callback are skipped silently, also when
    // ChooseCtrlMenuItem asks for them.
    if (item == nullptr || item->separator || item->dimmed || item->callback == nullptr) {
        return;
    }
    // Copied: the callback may delete the item or the control.
    const MenuItemCallbackPtr callback = item->callback;
    void* const data = item->data;
    callback(panel, id, itemId, data);
}

} // namespace

namespace platform_detail {

// False when the control has no items, which leaves the right click to the caller's usual
// handling.
bool ShowContextMenu(QWidget* control, const QPoint& globalPos) {
    ControlMenu* menu = ExistingMenu(control);
    if (menu == nullptr || menu->items.empty()) {
        return false;
    }
    // A window of its own (no parent), so that clicks in it are not taken for clicks on
    // the control; it goes when closed or with its control.
    auto* popup = new QMenu;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The popup also goes if the control is destroyed while it is open.
    QObject::connect(control, &QObject::destroyed, popup, &QObject::deleteLater);
    // Each action holds this guard and the item id, never a pointer to the item. A menu changed by
    // an earlier choice cannot leave an action dangling, because RunItem looks both up again.
    QPointer<QWidget> guard(control);
    for (const MenuItem& item : menu->items) {
        if (item.separator) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(QString::fromStdString(item.name));
        action->setEnabled(!item.dimmed);
        // Only a checked item is made checkable, so unchecked items show no check mark at all.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        const int id = item.id;
        // With the popup as the connection's context, the connection goes with the popup.
        QObject::connect(action, &QAction::triggered, popup, [guard, id] { RunItem(guard, id); });
    }
    // popup() returns at once; the choice arrives later through the triggered signal.
    popup->popup(globalPos);
    return true;
}

} // namespace platform_detail

// Returns the id to pass to the other menu calls, or the control lookup's error code.
int NewCtrlMenuItem(int panel, int control, const std::string& itemName, int beforeItem,
                    MenuItemCallbackPtr callback, void* callbackData) {
    MenuItem item;
    item.name = itemName;
    item.callback = callback;
    item.data = callbackData;
    return AddItem(panel, control, item, beforeItem);
}

int NewCtrlMenuSeparator(int panel, int control, int beforeItem) {
    MenuItem item;
    item.separator = true;
    return AddItem(panel, control, item, beforeItem);
}

// Changes only the stored item; a popup that is already open keeps what it showed.
int SetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute, int value) {
    QWidget* w = nullptr;
    MenuItem* item = nullptr;
    if (const int rc = FindMenuItem(panel, control, menuItem, w, item); rc != UIE_OK) {
        return rc;
    }
    switch (attribute) {
    case ATTR_MENU_ITEM_DIMMED:
        item->dimmed = value != 0;
        return UIE_OK;
    case ATTR_MENU_ITEM_CHECKED:
        item->checked = value != 0;
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute, int& value) {
    QWidget* w = nullptr;
    MenuItem* item = nullptr;
    if (const int rc = FindMenuItem(panel, control, menuItem, w, item); rc != UIE_OK) {
        return rc;
    }
    switch (attribute) {
    case ATTR_MENU_ITEM_DIMMED:
        value = item->dimmed ? 1 : 0;
        return UIE_OK;
    case ATTR_MENU_ITEM_CHECKED:
        value = item->checked ? 1 : 0;
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute,
                         const std::string& value) {
    QWidget* w = nullptr;
    MenuItem* item = nullptr;
    if (const int rc = FindMenuItem(panel, control, menuItem, w, item); rc != UIE_OK) {
        return rc;
    }
    // A separator has no name that could be set.
    if (attribute != ATTR_MENU_ITEM_NAME || item->separator) {
        return UIE_BAD_ATTRIBUTE;
    }
    item->name = value;
    return UIE_OK;
}

int GetCtrlMenuAttribute(int panel, int control, int menuItem, int attribute, std::string& value) {
    QWidget* w = nullptr;
    MenuItem* item = nullptr;
    if (const int rc = FindMenuItem(panel, control, menuItem, w, item); rc != UIE_OK) {
        return rc;
    }
    if (attribute != ATTR_MENU_ITEM_NAME) {
        return UIE_BAD_ATTRIBUTE;
    }
    value = item->name;
    return UIE_OK;
}

int HideBuiltInCtrlMenuItem(int panel, int control, int builtInItem) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    // The range check comes after the control lookup, so an unknown control reports its lookup
    // error first.
    if (builtInItem < VAL_MENU_ITEM_SORT || builtInItem > VAL_MENU_ITEM_PASTE) {
        return UIE_BAD_ATTRIBUTE;
    }
    // Our controls show no built-in items; the request is kept so that it holds if
    // they ever do.
    MenuOf(w).hiddenBuiltIns.insert(builtInItem);
    return UIE_OK;
}

// Runs the item as if the operator chose it, with the same checks as a click. UIE_OK is returned
// even when a dimmed item or a separator runs nothing.
int ChooseCtrlMenuItem(int panel, int control, int menuItem) {
    QWidget* w = nullptr;
    MenuItem* item = nullptr;
    if (const int rc = FindMenuItem(panel, control, menuItem, w, item); rc != UIE_OK) {
        return rc;
    }
    RunItem(QPointer<QWidget>(w), menuItem);
    return UIE_OK;
}
