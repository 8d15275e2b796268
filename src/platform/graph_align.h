#pragma once

// Inside the layer only: graphs that mark the same instants one above the other (dynamic
// property alignGroup, the same name on each) share their left and right margins, so that
// one x value stands at the same pixel column in all of them.

#include "platform/graph_qcp.h"

namespace platform_detail {

class TalvexGraph;

// After a layout of one graph of a group: every graph of the group gets the widest left and
// right margin any of them needs (margins only grow, so the graphs never jitter). True when
// this graph's margins changed and it needs laying out again; the others are marked for a
// repaint.
bool AlignGroupMargins(TalvexGraph* graph);

} // namespace platform_detail
