// Test probe for tab controls (see test_probes.h): where the tabs lie, what the operator
// can see of the tab bar, and how much room the pages have.

#include <QAbstractButton>
#include <QRegion>
#include <QTabBar>
#include <QTabWidget>

#include "platform/control_info.h"
#include "platform/registry.h"
#include "platform/tab_rows.h"
#include "platform/testing/test_probes.h"

using namespace platform_detail;

namespace {

ProbeRect ToProbe(const QRect& r) {
    return r.isEmpty() ? ProbeRect{} : ProbeRect{r.left(), r.top(), r.width(), r.height()};
}

// The part of the tab bar that shows tabs, in the tab control's pixels: clipped by the
// window and the panels around it, and without Qt's scroll arrows.
QRect VisibleBar(QTabWidget* tabs) {
    QWidget* bar = TabBarWidgetOf(tabs);
    if (!bar->isVisible()) {
        return {};
    }
    QRegion shown = bar->visibleRegion();
    for (auto* arrow : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (arrow->isVisible()) {
            shown -= arrow->geometry();
        }
    }
    return shown.boundingRect().translated(bar->mapTo(tabs, QPoint(0, 0)));
}

QRect PageContents(QTabWidget* tabs, QWidget* page) {
    QRect covered;
    for (auto* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        covered |= child->geometry();
    }
    return covered.translated(page->mapTo(tabs, QPoint(0, 0)));
}

} // namespace

int DescribeTabControl(int panel, int tabControl, TabControlProbe& probe) {
    probe = TabControlProbe{};
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, tabControl, w); rc != UIE_OK) {
        return rc;
    }
    if (KindOf(w) != ControlKind::Tab) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* tabs = static_cast<QTabWidget*>(w);
    probe.visibleBar = ToProbe(VisibleBar(tabs));
    if (QWidget* page = tabs->currentWidget()) {
        probe.pageArea = ToProbe(QRect(page->mapTo(tabs, QPoint(0, 0)), page->size()));
    }
    const QPoint barOrigin = TabBarWidgetOf(tabs)->mapTo(tabs, QPoint(0, 0));
    const std::vector<QRect> rects = TabRects(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        TabProbe tab;
        tab.label = tabs->tabText(i).toStdString();
        tab.visible = tabs->isTabVisible(i);
        tab.enabled = tab.visible && tabs->isTabEnabled(i);
        const QRect rect =
            tab.visible ? rects[static_cast<size_t>(i)].translated(barOrigin) : QRect();
        tab.rect = ToProbe(rect);
        tab.labelWidth = TabLabelWidth(tabs, i);
        tab.labelRoom = rect.isEmpty() ? 0 : TabLabelRoom(rect);
        tab.contents = ToProbe(PageContents(tabs, tabs->widget(i)));
        probe.tabs.push_back(tab);
    }
    return UIE_OK;
}
