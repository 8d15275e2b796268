#pragma once

// Values that change on every measurement frame reach their widgets at the display's pace.
// GO sets some thirty number labels, bars and colour fields per frame, hundreds of times a
// second; the screen shows only its own frames, and each widget change costs text layout,
// palette and repaint work. The value itself is kept at once (reading it back gives the
// latest), the widget shows it with the next display frame, and a value set after a pause
// is shown with the next event processing.

class QWidget;

namespace platform_detail {

struct ControlInfo;

// Queues a number label, bar, LED or colour swatch whose kept value changed (info is its
// information); it is shown from there when the values are applied.
void ShowValueSoon(QWidget* control, ControlInfo& info);

// Shows the queued values now, those of hidden widgets too (before a panel's picture is
// taken, and for readers of the widgets themselves) or only those on the screen: a hidden
// widget's value then waits until the widget is shown.
void ApplyShownValues(bool hiddenToo);

// Called for every widget shown: shows the values that waited for hidden widgets and whose
// widgets are on the screen now.
void ApplyShownValuesOnShow();

} // namespace platform_detail
