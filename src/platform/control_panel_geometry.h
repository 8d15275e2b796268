#pragma once

// Inside the layer only: the place and size a panel has in the resource file.

#include <QByteArray>
#include <QRect>

namespace platform_detail {

// The "geometry" of the panel in a document made by ExtractPanel (the form loader
// applies only its size to the root widget); an invalid rect when it has none.
QRect PanelGeometry(const QByteArray& panelUi);

} // namespace platform_detail
