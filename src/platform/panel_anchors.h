#pragma once

// Inside the layer only: controls (and child panels) that keep their distance to chosen
// edges of their parent when it is resized, as the "anchor" property asks.

#include <QWidget>

namespace platform_detail {

// Follows the widget's "anchor" property ("left,top,right,bottom" in any combination;
// without it nothing happens). Call once the widget has its final parent.
void AnchorToParent(QWidget* widget);

} // namespace platform_detail
