// Shared left and right margins of the graphs of one alignGroup.

#include "platform/graph_align.h"

#include <QVariant>

#include <algorithm>

#include "platform/graph_widget.h"

namespace platform_detail {

namespace {

// Only direct children of this graph's parent widget count as peers, and the graph itself is left
// out. Graphs with the same alignGroup under different parents are not grouped, and a graph with
// no parent has no peers.
QList<TalvexGraph*> GroupPeers(TalvexGraph* graph, const QString& group) {
    QList<TalvexGraph*> peers;
    QWidget* parent = graph->parentWidget();
    if (parent == nullptr) {
        return peers;
    }
    for (TalvexGraph* peer : parent->findChildren<TalvexGraph*>(Qt::FindDirectChildrenOnly)) {
        if (peer != graph && peer->property("alignGroup").toString() == group) {
            peers.push_back(peer);
        }
    }
    return peers;
}

} // namespace

bool AlignGroupMargins(TalvexGraph* graph) {
    const QString group = graph->property("alignGroup").toString();
    if (group.isEmpty()) {
        return false;
    }
    QCPAxisRect* rect = graph->axisRect();
    const QMargins actual = rect->margins();
    // Start from this graph's minimum margins, raised on each side to the margins its last layout
    // actually gave it.
    QMargins wanted = rect->minimumMargins();
    wanted.setLeft(std::max(wanted.left(), actual.left()));
    wanted.setRight(std::max(wanted.right(), actual.right()));
    const QList<TalvexGraph*> peers = GroupPeers(graph, group);
    for (TalvexGraph* peer : peers) {
        const QMargins theirs = peer->axisRect()->minimumMargins();
        wanted.setLeft(std::max(wanted.left(), theirs.left()));
        wanted.setRight(std::max(wanted.right(), theirs.right()));
    }
    // Wanted is at least every peer's minimum on both sides, so setting both sides only ever
    // raises a peer's margins. A peer that already has them is left unmarked.
    for (TalvexGraph* peer : peers) {
        QMargins theirs = peer->axisRect()->minimumMargins();
        if (theirs.left() < wanted.left() || theirs.right() < wanted.right()) {
            theirs.setLeft(wanted.left());
            theirs.setRight(wanted.right());
            peer->axisRect()->setMinimumMargins(theirs);
            peer->MarkDirty();
        }
    }
    if (wanted == rect->minimumMargins()) {
        return false;
    }
    rect->setMinimumMargins(wanted);
    // True only when the new minimum is above what the last layout gave. For example, actual left
    // 40 and a peer's minimum left 55 give wanted 55, so the graph is laid out again. A minimum
    // that only rose to the actual margins returns false.
    return actual.left() < wanted.left() || actual.right() < wanted.right();
}

} // namespace platform_detail
