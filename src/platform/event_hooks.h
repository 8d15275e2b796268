#pragma once

// Inside the layer only: turns Qt's signals and input events into the program's events.

#include <QWidget>

namespace platform_detail {

// Connects a loaded control's signals and mouse input to its callback.
void HookControlEvents(QWidget* control);
// Catches a panel's close box, resizes and background clicks.
void HookPanelEvents(QWidget* panel);

} // namespace platform_detail
