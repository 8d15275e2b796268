#pragma once

// Inside the layer only: deleting widgets that the program discards.

#include <QWidget>

namespace platform_detail {

// True while Qt delivers an event (a callback of the program may be running inside
// some widget's event handler). Also true when the application object was not made by
// the layer, since its deliveries cannot be counted then.
bool InsideEventDelivery();

// Hides a widget and deletes it: at once when no event is being delivered; otherwise
// the layer's loops (RunUserInterface, ProcessSystemEvents) delete it as soon as they
// run with no delivery in progress, since a callback of the widget may still be running
// further up the stack, even below a nested loop.
void DisposeWidget(QWidget* widget);

} // namespace platform_detail
