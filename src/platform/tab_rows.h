#pragma once

// Inside the layer only: tab controls whose tabs stand in more than one row.
//
// A tab control with the property `tabRows` (2 or more) shows its tabs in that many rows
// instead of Qt's single row with scroll arrows, so every page's tab is visible and
// clickable at once. The tab control stays a QTabWidget (page indices, the active page,
// hidden and dimmed tabs, the page-change events); only its tab bar is another widget.

#include <vector>

#include <QRect>
#include <QTabWidget>
#include <QWidget>

namespace platform_detail {

// Gives the tab control its tab rows when its `tabRows` property asks for them.
void InstallTabRows(QTabWidget* tabs);
// The rows widget of a tab control, nullptr when it has Qt's own tab bar.
QWidget* TabRowsOf(const QTabWidget* tabs);
// The widget that shows the tabs: the rows, else Qt's tab bar.
QWidget* TabBarWidgetOf(QTabWidget* tabs);
// Where each tab lies, in the coordinates of TabBarWidgetOf (an empty rect for a hidden
// tab or one scrolled out of Qt's tab bar).
std::vector<QRect> TabRects(QTabWidget* tabs);
// The text width a tab's label needs, and the room its rect leaves for it.
int TabLabelWidth(QTabWidget* tabs, int index);
int TabLabelRoom(const QRect& tabRect);
// Repaints the rows after the program changed a tab (text, visible, dimmed).
void RefreshTabRows(QTabWidget* tabs);

// The layout of the rows: visible tabs (by label width, -1 for hidden) go in order into
// `rows` rows of as equal a count as can be; each row is as wide as the bar, its tabs
// share the width in proportion to what their labels need.
std::vector<QRect> LayoutTabRows(const std::vector<int>& labelWidths, int width, int rows,
                                 int rowHeight);

} // namespace platform_detail
