// The one repaint timer shared by every graph: plot functions only mark a graph; the
// timer repaints the marked, visible graphs at the display's pace (hidden graphs wait
// until they are shown). It stops after about half a second with nothing to paint, so
// an idle program sleeps, while a program plotting continuously never restarts it.

#include <QTimer>

#include <algorithm>
#include <vector>

#include "platform/graph_widget.h"
#include "platform/graphs.h"
#include "platform/registry.h"
#include "platform/window_paint_pacer.h"

namespace platform_detail {

namespace {

// Room for this many queued graphs is kept in both lists, which trade places on each
// frame, so queueing a graph does not allocate.
constexpr size_t kQueueRoom = 32;

std::vector<TalvexGraph*>& Queued() {
    static std::vector<TalvexGraph*> queued = [] {
        std::vector<TalvexGraph*> v;
        v.reserve(kQueueRoom);
        return v;
    }();
    return queued;
}

int RepaintQueued(bool everything);

// Frames in a row with nothing to paint before the timer stops.
constexpr int kIdleFramesBeforeStop = 30;
int g_idleFrames = 0;

QTimer* Timer() {
    static QTimer* timer = [] {
        auto* t = new QTimer(App());
        t->setInterval(DisplayTimerIntervalMs());
        QObject::connect(t, &QTimer::timeout, [] {
            // Only hidden graphs may be left waiting: they are painted when shown.
            g_idleFrames = RepaintQueued(false) > 0 ? 0 : g_idleFrames + 1;
            if (g_idleFrames > kIdleFramesBeforeStop) {
                Timer()->stop();
            } else if (Timer()->interval() != DisplayTimerIntervalMs()) {
                Timer()->setInterval(DisplayTimerIntervalMs()); // the live pace came or went
            }
        });
        return t;
    }();
    return timer;
}

// Repaints the queued graphs that are visible (everything: all of them, at once);
// returns how many it painted.
int RepaintQueued(bool everything) {
    static std::vector<TalvexGraph*> batch = [] {
        std::vector<TalvexGraph*> v;
        v.reserve(kQueueRoom);
        return v;
    }();
    batch.clear();
    batch.swap(Queued());
    int painted = 0;
    for (TalvexGraph* graph : batch) {
        if (everything || graph->isVisible()) {
            graph->queued = false;
            graph->RepaintNow(everything);
            ++painted;
        } else {
            Queued().push_back(graph);
        }
    }
    return painted;
}

} // namespace

void QueueRepaint(TalvexGraph* graph) {
    if (graph->queued) {
        return;
    }
    graph->queued = true;
    Queued().push_back(graph);
    g_idleFrames = 0;
    if (!Timer()->isActive()) {
        Timer()->start();
    }
}

void ForgetQueuedGraph(TalvexGraph* graph) {
    auto& queued = Queued();
    queued.erase(std::remove(queued.begin(), queued.end(), graph), queued.end());
    graph->queued = false;
}

void RepaintQueuedGraphsNow() {
    RepaintQueued(false);
    if (Timer()->isActive()) {
        Timer()->start(DisplayTimerIntervalMs());
    }
}

void ResumeRepaints() {
    if (!Queued().empty() && !Timer()->isActive()) {
        Timer()->start();
    }
}

} // namespace platform_detail

int RefreshGraphs() {
    platform_detail::RepaintQueued(true);
    return 0;
}
