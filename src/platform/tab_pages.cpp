// Tab controls (QTabWidget): each page is a panel of its own, with a handle that stays
// the same for as long as the page exists. Changes made here raise no events.

#include <string>

#include <QTabBar>
#include <QTabWidget>

#include "platform/control_info.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/tab_rows.h"

using namespace platform_detail;

namespace {

int FindTabs(int panel, int control, QTabWidget*& tabs, int notTabs = UIE_BAD_VALUE_TYPE) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    tabs = KindOf(w) == ControlKind::Tab ? static_cast<QTabWidget*>(w) : nullptr;
    return tabs != nullptr ? UIE_OK : notTabs;
}

int FindPage(int panel, int control, int pageIndex, QTabWidget*& tabs,
             int notTabs = UIE_BAD_VALUE_TYPE) {
    if (const int rc = FindTabs(panel, control, tabs, notTabs); rc != UIE_OK) {
        return rc;
    }
    return pageIndex >= 0 && pageIndex < tabs->count() ? UIE_OK : UIE_INDEX_OUT_OF_RANGE;
}

// When the active page is hidden, the nearest visible page after it (or before it)
// becomes active.
void KeepVisiblePageActive(QTabWidget* tabs) {
    const int current = tabs->currentIndex();
    if (current < 0 || tabs->isTabVisible(current)) {
        return;
    }
    for (int step = 1; step < tabs->count(); ++step) {
        for (int candidate : {current + step, current - step}) {
            if (candidate >= 0 && candidate < tabs->count() && tabs->isTabVisible(candidate)) {
                tabs->setCurrentIndex(candidate);
                return;
            }
        }
    }
}

// A hidden page takes no input at all: Qt's tab bar and tab control skip only disabled
// tabs when the wheel or the keyboard walks the pages, so a hidden tab is also disabled,
// and the dimming the program asked for is kept beside it for when the page shows again.
constexpr const char* kTabDimmed = "talvexTabDimmed";

bool TabDimmed(QTabWidget* tabs, int index) {
    return tabs->widget(index)->property(kTabDimmed).toBool();
}

void ApplyTabState(QTabWidget* tabs, int index, bool visible, bool dimmed) {
    tabs->widget(index)->setProperty(kTabDimmed, dimmed);
    if (tabs->isTabVisible(index) != visible) {
        tabs->setTabVisible(index, visible);
    }
    tabs->setTabEnabled(index, visible && !dimmed);
    KeepVisiblePageActive(tabs);
    RefreshTabRows(tabs);
}

} // namespace

int GetPanelHandleFromTabPage(int panel, int tabControl, int pageIndex, int& pagePanel) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindPage(panel, tabControl, pageIndex, tabs); rc != UIE_OK) {
        return rc;
    }
    QWidget* page = tabs->widget(pageIndex);
    page->setProperty("talvexPage", true);
    // Pages belong to the panel that holds the tab control (a page of an outer tab
    // control, or the panel itself).
    int owner = 0;
    int id = 0;
    if (!LocateControl(tabs, owner, id)) {
        owner = panel;
    }
    pagePanel = RegisterPanelWidget(page, owner);
    return UIE_OK;
}

int GetActiveTabPage(int panel, int tabControl, int& pageIndex) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindTabs(panel, tabControl, tabs); rc != UIE_OK) {
        return rc;
    }
    pageIndex = tabs->currentIndex();
    return UIE_OK;
}

int SetActiveTabPage(int panel, int tabControl, int pageIndex) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindPage(panel, tabControl, pageIndex, tabs); rc != UIE_OK) {
        return rc;
    }
    if (!tabs->isTabVisible(pageIndex)) {
        return UIE_INDEX_OUT_OF_RANGE; // a hidden page cannot be shown
    }
    if (tabs->currentIndex() != pageIndex) {
        ProgramChange change;
        tabs->setCurrentIndex(pageIndex);
    }
    return UIE_OK;
}

int GetNumTabPages(int panel, int tabControl, int& count) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindTabs(panel, tabControl, tabs); rc != UIE_OK) {
        return rc;
    }
    count = tabs->count();
    return UIE_OK;
}

int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int value) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindPage(panel, tabControl, pageIndex, tabs, UIE_BAD_ATTRIBUTE);
        rc != UIE_OK) {
        return rc;
    }
    ProgramChange change;
    switch (attribute) {
    case ATTR_TAB_VISIBLE:
        ApplyTabState(tabs, pageIndex, value != 0, TabDimmed(tabs, pageIndex));
        return UIE_OK;
    case ATTR_TAB_DIMMED:
        ApplyTabState(tabs, pageIndex, tabs->isTabVisible(pageIndex), value != 0);
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute,
                        const std::string& value) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindPage(panel, tabControl, pageIndex, tabs, UIE_BAD_ATTRIBUTE);
        rc != UIE_OK) {
        return rc;
    }
    if (attribute != ATTR_TAB_LABEL_TEXT) {
        return UIE_BAD_ATTRIBUTE;
    }
    tabs->setTabText(pageIndex, QString::fromStdString(value));
    RefreshTabRows(tabs);
    return UIE_OK;
}

int GetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int& value) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindPage(panel, tabControl, pageIndex, tabs, UIE_BAD_ATTRIBUTE);
        rc != UIE_OK) {
        return rc;
    }
    switch (attribute) {
    case ATTR_TAB_VISIBLE:
        value = tabs->isTabVisible(pageIndex) ? 1 : 0;
        return UIE_OK;
    case ATTR_TAB_DIMMED:
        value = TabDimmed(tabs, pageIndex) ? 1 : 0;
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute,
                        std::string& value) {
    QTabWidget* tabs = nullptr;
    if (const int rc = FindPage(panel, tabControl, pageIndex, tabs, UIE_BAD_ATTRIBUTE);
        rc != UIE_OK) {
        return rc;
    }
    if (attribute != ATTR_TAB_LABEL_TEXT) {
        return UIE_BAD_ATTRIBUTE;
    }
    value = tabs->tabText(pageIndex).toStdString();
    return UIE_OK;
}
