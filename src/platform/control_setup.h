#pragma once

// Inside the layer only: what the panel loader asks of the control modules.

#include <QPoint>
#include <QWidget>

namespace platform_detail {

// Applies the dynamic properties of a freshly loaded control: table rows, column
// types and limits, ring and list item values, LED colours, numeric limits ...
// Called once per control widget (not for graphs), before the panel is shown.
void ConfigureControlWidget(QWidget* control);

// A right click on a control that has a context menu of the program's shows that
// menu (not the help text); returns true when it did.
bool ShowContextMenu(QWidget* control, const QPoint& globalPos);

} // namespace platform_detail
