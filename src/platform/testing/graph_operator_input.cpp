// The operator's hand on graphs: real mouse events, sent through the application like a
// person's, drag a cursor or Ctrl-drag a zoom rectangle.

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "platform/graph_widget.h"
#include "platform/testing/operator_input.h"
#include "platform/ui_types.h"

using platform_detail::FindGraph;
using platform_detail::TalvexGraph;

namespace {

// Increasing time stamps, so the application tells the events apart as it does a mouse's.
quint64 NextTimestamp() {
    static QElapsedTimer clock;
    static quint64 last = 0;
    if (!clock.isValid()) {
        clock.start();
    }
    last = std::max<quint64>(last + 1, static_cast<quint64>(clock.elapsed()) + 1);
    return last;
}

void SendMouse(QWidget* widget, QEvent::Type type, const QPointF& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    event.setTimestamp(NextTimestamp());
    QApplication::sendEvent(widget, &event);
}

// The graph ready for input at its current picture, or an error / no effect.
enum class Ready { Yes, NoEffect };
Ready PrepareForInput(TalvexGraph* graph) {
    // Hidden, dimmed, or behind an installed pop-up panel: a person could not reach it.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool blocked =
        modal != nullptr && modal != graph->window() && !modal->isAncestorOf(graph);
    if (!graph->isVisible() || !graph->isEnabled() || blocked) {
        return Ready::NoEffect;
    }
    // The operator aims at what is on screen: paint pending changes first, so pixel
    // positions and axis ranges agree.
    graph->RepaintNow(true);
    return Ready::Yes;
}

QPointF ToPixel(const TalvexGraph* graph, double x, double y) {
    return QPointF(graph->xAxis->coordToPixel(x), graph->yAxis->coordToPixel(y));
}

bool InPlotArea(const TalvexGraph* graph, const QPointF& pixel) {
    return QRectF(graph->axisRect()->rect()).contains(pixel);
}

} // namespace

int OperatorMoveGraphCursor(int panel, int control, int cursor, double x, double y) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (cursor < 1 || cursor > graph->CursorCount()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return UIE_BAD_VALUE_TYPE;
    }
    if (PrepareForInput(graph) == Ready::NoEffect) {
        return UIE_OK;
    }
    const QPointF target = ToPixel(graph, x, y);
    if (!InPlotArea(graph, target)) {
        return UIE_INDEX_OUT_OF_RANGE; // out of view: no hand can put it there
    }
    // Grab the cursor where it is (or at the nearest edge of the plot when it is out of
    // view), drag it to the target and let go.
    double cx = 0.0;
    double cy = 0.0;
    graph->CursorPosition(cursor, cx, cy);
    const QRect area = graph->axisRect()->rect();
    const QPointF at = ToPixel(graph, cx, cy);
    const QPointF grab(
        std::clamp(at.x(), static_cast<double>(area.left()), static_cast<double>(area.right())),
        std::clamp(at.y(), static_cast<double>(area.top()), static_cast<double>(area.bottom())));
    QPointer<TalvexGraph> guard(graph);
    SendMouse(graph, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    if (!guard.isNull()) {
        SendMouse(graph, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    }
    if (!guard.isNull()) {
        SendMouse(graph, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    }
    return UIE_OK;
}

int OperatorZoomGraph(int panel, int control, double x1, double y1, double x2, double y2) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (!graph->ZoomEnabled()) {
        return UIE_BAD_ATTRIBUTE; // this graph takes no zoom
    }
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return UIE_BAD_VALUE_TYPE;
    }
    if (PrepareForInput(graph) == Ready::NoEffect) {
        return UIE_OK;
    }
    const QPointF from = ToPixel(graph, x1, y1);
    const QPointF to = ToPixel(graph, x2, y2);
    if (!InPlotArea(graph, from) || !InPlotArea(graph, to)) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    QPointer<TalvexGraph> guard(graph);
    SendMouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    if (!guard.isNull()) {
        SendMouse(graph, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    }
    if (!guard.isNull()) {
        SendMouse(graph, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton,
                  Qt::ControlModifier);
    }
    return UIE_OK;
}
