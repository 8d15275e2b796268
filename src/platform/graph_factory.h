#pragma once

// Inside the layer only: the panel loader asks the graph module for graph widgets.

#include <QString>
#include <QWidget>

namespace platform_detail {

// Creates the widget for a graph class named in the resource file ("TalvexGraph",
// "TalvexStripChart"), or returns nullptr for any other class name.
QWidget* CreateGraphWidget(const QString& className, QWidget* parent, const QString& name);
// Called by the loader after the file is loaded, when the widget's dynamic properties
// (axis ranges, traces, cursors ...) are set: applies them.
void ConfigureGraphWidget(QWidget* graph);
// True for widgets made by CreateGraphWidget.
bool IsGraphWidget(const QWidget* widget);

} // namespace platform_detail
