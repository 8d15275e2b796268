// Strip chart data: rings of the latest points per trace, copied into QCPGraphs at repaint.

#include "platform/graph_strip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graph_store.h"
#include "platform/graphs.h"
#include "platform/ui_types.h"

namespace platform_detail {

namespace {
const int kDefaultTraceColors[] = {0xFF0000, 0x00A000, 0x0000FF, 0xC000C0,
                                   0x00A0A0, 0xA0A000, 0x000000, 0x808080};
} // namespace

StripChart::StripChart(QCustomPlot* plot, int traces, int pointsPerScreen,
                       const std::vector<int>& colors)
    : plot_(plot), traces_(std::clamp(traces, 1, kMaxTraces)),
      points_(std::clamp(pointsPerScreen, kMinPoints, kMaxPoints)),
      ring_(static_cast<size_t>(traces_) * static_cast<size_t>(points_), 0.0),
      trace_(static_cast<size_t>(traces_)) {
    for (int t = 0; t < traces_; ++t) {
        Trace& trace = trace_[static_cast<size_t>(t)];
        trace.graph = new QCPGraph(plot_->xAxis, plot_->yAxis);
        trace.color = t < static_cast<int>(colors.size()) && IsValidColor(colors[t])
                          ? colors[t]
                          : kDefaultTraceColors[t % std::size(kDefaultTraceColors)];
        trace.graph->setAntialiased(false);
        trace.graph->setAntialiasedScatters(false);
        trace.graph->setLineStyle(QCPGraph::lsLine);
        // Room for a full screen, so filling the chart does not reallocate either.
        QVector<QCPGraphData> reserve(points_);
        trace.graph->data()->set(reserve, true);
        trace.graph->data()->clear();
        ApplyTraceLook(trace);
    }
}

void StripChart::ApplyTraceLook(Trace& trace) {
    trace.graph->setPen(PlotStore::LinePen(trace.color));
    // VAL_SIMPLE_DOT means a plain line with no markers; any other style draws markers in the
    // trace's colour, built by the same MarkerStyle the point plots use.
    trace.graph->setScatterStyle(trace.pointStyle == VAL_SIMPLE_DOT
                                     ? QCPScatterStyle(QCPScatterStyle::ssNone)
                                     : PlotStore::MarkerStyle(trace.pointStyle, trace.color));
    trace.graph->setVisible(trace.visible);
}

// Writes row[t] of one interleaved row into the same slot of every trace's ring, so row must hold
// traces_ values and slot must lie in 0..points_-1.
void StripChart::Put(int slot, const double* row) {
    for (int t = 0; t < traces_; ++t) {
        ring_[static_cast<size_t>(t) * static_cast<size_t>(points_) + static_cast<size_t>(slot)] =
            row[t];
    }
}

int StripChart::Plot(const double* values, int count) {
    // A null pointer is accepted only with count 0, which returns UIE_OK without setting changed_,
    // so nothing repaints.
    if (count < 0 || count % traces_ != 0 || (count > 0 && values == nullptr)) {
        return UIE_BAD_VALUE_TYPE;
    }
    int rows = count / traces_;
    if (rows == 0) {
        return UIE_OK;
    }
    // Older rows would be overwritten anyway, so only the last screenful is copied. Example:
    // points_ = 100 and 250 rows: rows 150..249 go to slots 0..99, head_ = 0 and the chart is
    // full.
    if (rows >= points_) {
        // Only the latest screenful survives: write it from the start of the rings.
        const double* first = values + static_cast<size_t>(rows - points_) * traces_;
        for (int slot = 0; slot < points_; ++slot) {
            Put(slot, first + static_cast<size_t>(slot) * traces_);
        }
        head_ = 0;
        filled_ = points_;
    } else {
        for (int r = 0; r < rows; ++r) {
            const double* row = values + static_cast<size_t>(r) * traces_;
            // While filling, the next free slot is the one after the newest point. Once full, the
            // oldest slot at head_ is overwritten and head_ advances. Example: points_ = 4, full,
            // head_ = 1: the row goes to slot 1 and head_ becomes 2.
            if (filled_ < points_) {
                Put((head_ + filled_) % points_, row);
                ++filled_;
            } else {
                Put(head_, row);
                head_ = (head_ + 1) % points_;
            }
        }
    }
    // Marks the rings as changed, so the next Sync copies them into the graphs.
    changed_ = true;
    return UIE_OK;
}

void StripChart::Clear() {
    // Only the indices are reset. The old values stay in the rings but are never read, since
    // filled_ is 0.
    head_ = 0;
    filled_ = 0;
    changed_ = true;
}

void StripChart::Resize(int pointsPerScreen) {
    points_ = std::clamp(pointsPerScreen, kMinPoints, kMaxPoints);
    // The slot layout depends on points_, so the old points cannot be kept and the rings are
    // zeroed at the new size.
    ring_.assign(static_cast<size_t>(traces_) * static_cast<size_t>(points_), 0.0);
    for (Trace& trace : trace_) {
        trace.graph->data()->clear();
        QVector<QCPGraphData> reserve(points_);
        trace.graph->data()->set(reserve, true);
        trace.graph->data()->clear();
    }
    Clear();
}

int StripChart::CopyTrace(int trace, double* values, int maxCount) const {
    // The trace index is not checked: trace must lie in 0..traces_-1 and values must have room for
    // min(filled_, maxCount) values. Values are read oldest first, starting at head_.
    const int n = std::min(filled_, maxCount);
    const double* ring = ring_.data() + static_cast<size_t>(trace) * static_cast<size_t>(points_);
    for (int i = 0; i < n; ++i) {
        values[i] = ring[(head_ + i) % points_];
    }
    return n;
}

void StripChart::Sync() {
    if (!changed_) {
        return;
    }
    changed_ = false;
    for (int t = 0; t < traces_; ++t) {
        QCPGraphDataContainer* data = trace_[static_cast<size_t>(t)].graph->data().data();
        // A graph with more points than are kept (after Clear or Resize) is emptied and regrown.
        // Otherwise new points are only appended, with keys equal to their index so they stay
        // sorted, and every point is then rewritten in place.
        if (data->size() > filled_) {
            data->clear();
        }
        while (data->size() < filled_) {
            data->add(QCPGraphData(static_cast<double>(data->size()), 0.0));
        }
        const double* ring = ring_.data() + static_cast<size_t>(t) * static_cast<size_t>(points_);
        int i = 0;
        int slot = head_;
        // Walks the ring from the oldest slot and wraps at points_, putting the i-th oldest point
        // at x = i. Infinite values are stored as NaN, so QCustomPlot draws them as a gap.
        for (auto it = data->begin(); it != data->end(); ++it, ++i) {
            const double value = ring[slot];
            it->key = static_cast<double>(i);
            it->value = std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
            slot = slot + 1 == points_ ? 0 : slot + 1;
        }
    }
}

int StripChart::SetTraceAttribute(int trace, int attribute, int value) {
    // The trace index is not checked here. Each value is validated before it is stored, so an
    // error leaves the trace unchanged; any accepted change reapplies the whole look.
    Trace& info = trace_[static_cast<size_t>(trace)];
    switch (attribute) {
    case ATTR_TRACE_VISIBLE:
        if (value != 0 && value != 1) {
            return UIE_BAD_VALUE_TYPE;
        }
        info.visible = value != 0;
        break;
    case ATTR_TRACE_COLOR:
        if (!IsValidColor(value)) {
            return UIE_BAD_VALUE_TYPE;
        }
        info.color = value;
        break;
    case ATTR_TRACE_POINT_STYLE:
        if (value < VAL_SOLID_SQUARE || value > VAL_EMPTY_CIRCLE) {
            return UIE_BAD_VALUE_TYPE;
        }
        info.pointStyle = value;
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    ApplyTraceLook(info);
    return UIE_OK;
}

int StripChart::GetTraceAttribute(int trace, int attribute, int& value) const {
    const Trace& info = trace_[static_cast<size_t>(trace)];
    switch (attribute) {
    case ATTR_TRACE_VISIBLE:
        value = info.visible ? 1 : 0;
        return UIE_OK;
    case ATTR_TRACE_COLOR:
        value = info.color;
        return UIE_OK;
    case ATTR_TRACE_POINT_STYLE:
        value = info.pointStyle;
        return UIE_OK;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

} // namespace platform_detail
