// Graph cursors and the operator's mouse on a graph: dragging a cursor (snapping to the
// nearest plotted point when asked) and zooming with Ctrl and a rubber band.

#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graph_cloud.h"
#include "platform/graph_widget.h"
#include "platform/graphs.h"
#include "platform/registry.h"
#include "platform/ui_types.h"

namespace platform_detail {

void TalvexGraph::CreateCursors(int count, const QColor& color) {
    // Cursor numbers are 1-based for callers while cursors_ is indexed from 0. The first tracer is
    // solid and the rest dashed; start x is at (i+1)/3 of the range, so an x range of 0..90 gives
    // 30 and 60.
    cursorCount_ = count;
    const QCPRange xr = xAxis->range();
    const QCPRange yr = yAxis->range();
    for (int i = 0; i < count; ++i) {
        auto* tracer = new QCPItemTracer(this);
        tracer->setLayer(cursorLayer_);
        tracer->setStyle(QCPItemTracer::tsCrosshair);
        QPen pen(color);
        pen.setWidth(1);
        pen.setStyle(i == 0 ? Qt::SolidLine : Qt::DashLine);
        tracer->setPen(pen);
        tracer->setSelectable(false);
        tracer->setAntialiased(false);
        cursors_[i].tracer = tracer;
        // Start apart, so an operator can tell them apart and grab either.
        SetCursorPosition(i + 1, xr.lower + xr.size() * (i + 1) / 3.0, yr.center());
    }
}

void TalvexGraph::SetCursorPosition(int cursor, double x, double y) {
    // The data coordinates are stored in the Cursor itself, and CursorPosition returns these
    // rather than reading the tracer back.
    Cursor& c = cursors_[static_cast<size_t>(cursor - 1)];
    c.x = x;
    c.y = y;
    c.tracer->position->setCoords(x, y);
    MarkCursorsDirty();
}

void TalvexGraph::CursorPosition(int cursor, double& x, double& y) const {
    const Cursor& c = cursors_[static_cast<size_t>(cursor - 1)];
    x = c.x;
    y = c.y;
}

bool TalvexGraph::NearestPlottedPoint(const QPointF& pixel, double& x, double& y) {
    // The plot area is grown by one pixel on each side, so points drawn on its border still count
    // as visible.
    const QRectF area = QRectF(axisRect()->rect()).adjusted(-1, -1, 1, 1);
    double best = std::numeric_limits<double>::infinity();
    // The lambda keeps the smallest squared pixel distance, which avoids a square root; on a tie
    // the point seen first wins.
    auto consider = [&](double key, double value) {
        if (!std::isfinite(key) || !std::isfinite(value)) {
            return;
        }
        const QPointF p(xAxis->coordToPixel(key), yAxis->coordToPixel(value));
        if (!area.contains(p)) {
            return; // only points the operator can see
        }
        const double dx = p.x() - pixel.x();
        const double dy = p.y() - pixel.y();
        const double d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            x = key;
            y = value;
        }
    };
    // Graph data is sorted by key, so only the visible key range is scanned. Clouds and curves are
    // scanned in full, and invisible points among them are dropped by the area test.
    const QCPRange keys = xAxis->range();
    for (int i = 0; i < plottableCount(); ++i) {
        QCPAbstractPlottable* p = plottable(i);
        // Hidden plottables and those flagged with kShapeProperty are never snap targets.
        if (!p->visible() || p->property(kShapeProperty).toBool()) {
            continue;
        }
        if (auto* graph = qobject_cast<QCPGraph*>(p)) {
            const QCPGraphDataContainer* data = graph->data().data();
            const auto end = data->findEnd(keys.upper);
            for (auto it = data->findBegin(keys.lower); it != end; ++it) {
                consider(it->key, it->value);
            }
        } else if (auto* cloud = qobject_cast<PointCloud*>(p)) {
            for (const QPointF& point : cloud->Points()) {
                consider(point.x(), point.y());
            }
        } else if (auto* curve = qobject_cast<QCPCurve*>(p)) {
            const QCPCurveDataContainer* data = curve->data().data();
            for (auto it = data->constBegin(); it != data->constEnd(); ++it) {
                consider(it->key, it->value);
            }
        }
    }
    // best stays infinite when no point was visible; x and y are then left untouched and false is
    // returned.
    return std::isfinite(best);
}

int TalvexGraph::NearestCursor(const QPointF& pixel) const {
    // Returns cursor 1 when there are no cursors at all.
    int nearest = 1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < cursorCount_; ++i) {
        const double dx = xAxis->coordToPixel(cursors_[i].x) - pixel.x();
        const double dy = yAxis->coordToPixel(cursors_[i].y) - pixel.y();
        const double d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            nearest = i + 1;
        }
    }
    return nearest;
}

QPointF TalvexGraph::ClampToPlotArea(const QPointF& pixel) const {
    const QRect area = axisRect()->rect();
    // Keeps drag and rubber-band positions on the plot area's edge when the mouse leaves it.
    return QPointF(
        std::clamp(pixel.x(), static_cast<double>(area.left()), static_cast<double>(area.right())),
        std::clamp(pixel.y(), static_cast<double>(area.top()), static_cast<double>(area.bottom())));
}

void TalvexGraph::MoveCursorByOperator(int cursor, const QPointF& pixel) {
    double x = xAxis->pixelToCoord(pixel.x());
    double y = yAxis->pixelToCoord(pixel.y());
    if (cursorSnap_) {
        if (strip_) {
            strip_->Sync(); // snap to what was plotted, even before the next repaint
        }
        double sx = 0.0;
        double sy = 0.0;
        // When no visible point exists, the raw mouse coordinates are kept.
        if (NearestPlottedPoint(pixel, sx, sy)) {
            x = sx;
            y = sy;
        }
    }
    const Cursor& c = cursors_[static_cast<size_t>(cursor - 1)];
    // An unchanged position, which is common while snapping, sends no EVENT_VAL_CHANGED.
    if (c.x == x && c.y == y) {
        return;
    }
    SetCursorPosition(cursor, x, y);
    DispatchControlEvent(this, EVENT_VAL_CHANGED, cursor, 0);
}

void TalvexGraph::mousePressEvent(QMouseEvent* event) {
    // Reset on every press, so a press passed to QCustomPlot cannot continue an earlier drag.
    drag_ = Drag::None;
    if (event->button() == Qt::LeftButton && isEnabled()) {
        const QPointF pos = event->position();
        const bool inArea = QRectF(axisRect()->rect()).contains(pos);
        // Ctrl inside the area takes precedence over cursor dragging. The rubber band is created
        // once and reused.
        if (inArea && zoomEnabled_ && (event->modifiers() & Qt::ControlModifier)) {
            drag_ = Drag::Zoom;
            zoomOrigin_ = pos;
            if (rubberBand_ == nullptr) {
                rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
            }
            rubberBand_->setGeometry(QRect(pos.toPoint(), QSize()));
            rubberBand_->show();
            event->accept();
            return;
        }
        if (inArea && cursorCount_ > 0) {
            drag_ = Drag::Cursor;
            dragCursor_ = NearestCursor(pos);
            event->accept();
            // The nearest cursor jumps to the press position at once, not only on the first move.
            MoveCursorByOperator(dragCursor_, pos);
            return;
        }
    }
    QCustomPlot::mousePressEvent(event);
}

void TalvexGraph::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::Zoom) {
        const QPointF end = ClampToPlotArea(event->position());
        rubberBand_->setGeometry(QRectF(zoomOrigin_, end).normalized().toRect());
        event->accept();
        return;
    }
    // A cursor follows only while the left button is still held.
    if (drag_ == Drag::Cursor && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        MoveCursorByOperator(dragCursor_, ClampToPlotArea(event->position()));
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
}

void TalvexGraph::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && drag_ != Drag::None) {
        const Drag drag = drag_;
        // drag_ is cleared before finishing, and releasing a cursor drag just ends it.
        drag_ = Drag::None;
        event->accept();
        if (drag == Drag::Zoom) {
            FinishZoom(ClampToPlotArea(event->position()));
        }
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

void TalvexGraph::FinishZoom(const QPointF& end) {
    rubberBand_->hide();
    const QRectF box = QRectF(zoomOrigin_, end).normalized();
    // A click or a sliver is not a zoom (it would give an empty or absurd range).
    if (box.width() < 3.0 || box.height() < 3.0) {
        return;
    }
    // Pixel y grows downward, so the box's bottom gives the lower value; min and max then order
    // both ranges anyway.
    const double x1 = xAxis->pixelToCoord(box.left());
    const double x2 = xAxis->pixelToCoord(box.right());
    const double y1 = yAxis->pixelToCoord(box.bottom());
    const double y2 = yAxis->pixelToCoord(box.top());
    const QCPRange xr(std::min(x1, x2), std::max(x1, x2));
    const QCPRange yr(std::min(y1, y2), std::max(y1, y2));
    // Ranges that QCPRange::validRange rejects leave the scaling unchanged.
    if (!QCPRange::validRange(xr) || !QCPRange::validRange(yr)) {
        return;
    }
    // Zooming switches the x axis and the left y axis to manual scaling before EVENT_ZOOM is sent.
    SetScaling(VAL_XAXIS, VAL_MANUAL, xr.lower, xr.upper);
    SetScaling(VAL_LEFT_YAXIS, VAL_MANUAL, yr.lower, yr.upper);
    DispatchControlEvent(this, EVENT_ZOOM, 0, 0);
}

} // namespace platform_detail
