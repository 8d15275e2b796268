// The graph widget: made by the panel loader, configured from its dynamic properties;
// axes, autoscaling, title and plot background.

#include "platform/graph_widget.h"

#include <QRubberBand>
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "platform/graph_align.h"
#include "platform/graph_factory.h"
#include "platform/graph_ticks.h"
#include "platform/graphs.h"
#include "platform/registry.h"
#include "platform/ui_types.h"

namespace platform_detail {

namespace {

bool ReadBool(const QWidget* w, const char* name, bool fallback) {
    const QVariant v = w->property(name);
    if (!v.isValid()) {
        return fallback;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes")) {
            return true;
        }
        if (s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("no")) {
            return false;
        }
        return fallback;
    }
    return v.toBool();
}

int ReadInt(const QWidget* w, const char* name, int fallback) {
    bool ok = false;
    const int value = w->property(name).toInt(&ok);
    return ok ? value : fallback;
}

bool ReadDouble(const QWidget* w, const char* name, double& value) {
    bool ok = false;
    const double v = w->property(name).toDouble(&ok);
    if (ok && std::isfinite(v)) {
        value = v;
        return true;
    }
    return false;
}

// "#rrggbb", "0xRRGGBB", a colour name, an int 0xRRGGBB or a Designer colour; -1 if none.
int ParseColor(const QVariant& v) {
    if (!v.isValid()) {
        return -1;
    }
    if (v.typeId() == QMetaType::QColor) {
        return static_cast<int>(v.value<QColor>().rgb() & 0xFFFFFF);
    }
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const int value = v.toInt(&ok);
        return ok && IsValidColor(value) ? value : -1;
    }
    const QString s = v.toString().trimmed();
    bool ok = false;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const int value = s.mid(2).toInt(&ok, 16);
        return ok && IsValidColor(value) ? value : -1;
    }
    const QColor color = QColor::fromString(s);
    return color.isValid() ? static_cast<int>(color.rgb() & 0xFFFFFF) : -1;
}

int ReadColor(const QWidget* w, const char* name, int fallback) {
    const int color = ParseColor(w->property(name));
    return color >= 0 ? color : fallback;
}

} // namespace

TalvexGraph::TalvexGraph(QWidget* parent, Kind defaultKind)
    : QCustomPlot(parent), kind_(defaultKind), plots_(std::make_unique<PlotStore>(this)) {
    // Software rendering: no antialiasing, thin (cosmetic) pens drawn as whole polylines,
    // which the raster engine draws about twice as fast as the line-by-line "fast" mode.
    setNotAntialiasedElements(QCP::aeAll);
    setPlottingHints(QCP::phCacheLabels);
    setInteractions(QCP::Interactions());
    UseReadableTicks(this);
    // The layout may change the axes' lengths (new ticks) or an aligned graph's margins.
    connect(this, &QCustomPlot::afterLayout, this, [this] {
        for (int pass = 0; pass < 3; ++pass) {
            const bool marginsChanged = AlignGroupMargins(this);
            if (!marginsChanged && !TicksStale(this)) {
                return;
            }
            Relayout(this);
        }
    });
    // Two paint buffers in all: everything but the cursors in one, the cursors on top in
    // their own, so moving a cursor repaints only that layer. (The zoom's rubber band is a
    // widget of its own; the overlay layer draws nothing and needs no buffer.)
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    addLayer(QStringLiteral("cursors"), layer(QStringLiteral("overlay")), QCustomPlot::limAbove);
    cursorLayer_ = layer(QStringLiteral("cursors"));
    cursorLayer_->setMode(QCPLayer::lmBuffered);
    // Points are baked into an image framed by the axes: first bring those up to date.
    plots_->SetBeforeBake([this] {
        rangesStale_ = true;
        PrepareData();
    });
    // Whatever starts a repaint (ours, a resize, a first show) brings the data up to date.
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        PrepareData();
        dirty_ = false;
        tracesDirty_ = false;
        cursorsDirty_ = false;
        pointsDirty_ = false;
    });
}

TalvexGraph::~TalvexGraph() {
    ForgetQueuedGraph(this);
}

void TalvexGraph::Configure() {
    if (configured_) {
        return;
    }
    configured_ = true;

    const QString kindName = property("graphKind").toString().trimmed().toLower();
    if (kindName == QLatin1String("stripchart") || kindName == QLatin1String("strip")) {
        kind_ = Kind::StripChart;
    } else if (kindName == QLatin1String("graph")) {
        kind_ = Kind::Graph;
    }

    xAxis->setLabel(property("xName").toString());
    yAxis->setLabel(property("yName").toString());
    SetTitle(property("title").toString());
    SetPlotBackground(ReadColor(this, "background", 0xFFFFFF));
    const bool grid = ReadBool(this, "gridVisible", true);
    xAxis->grid()->setVisible(grid);
    yAxis->grid()->setVisible(grid);

    for (int axis = 0; axis < 2; ++axis) {
        double lo = 0.0;
        double hi = 10.0;
        double min = lo;
        double max = hi;
        const bool haveMin = ReadDouble(this, axis == 0 ? "xMin" : "yMin", min);
        const bool haveMax = ReadDouble(this, axis == 0 ? "xMax" : "yMax", max);
        if ((haveMin || haveMax) && min < max && QCPRange::validRange(min, max)) {
            lo = min;
            hi = max;
        }
        scaling_[axis].mode = VAL_MANUAL;
        scaling_[axis].min = lo;
        scaling_[axis].max = hi;
        if (ReadBool(this, axis == 0 ? "xAutoscale" : "yAutoscale", false)) {
            scaling_[axis].mode = VAL_AUTOSCALE;
        }
    }

    if (kind_ == Kind::StripChart) {
        std::vector<int> colors;
        const QStringList names =
            property("traceColors").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& name : names) {
            colors.push_back(ParseColor(QVariant(name)));
        }
        strip_ = std::make_unique<StripChart>(this, ReadInt(this, "traces", 1),
                                              ReadInt(this, "pointsPerScreen", 100), colors);
        // The x axis spans exactly one screenful of points.
        scaling_[0].mode = VAL_MANUAL;
        scaling_[0].min = 0.0;
        scaling_[0].max = strip_->PointsPerScreen() - 1;
        GiveTracesTheirOwnBuffer();
    }

    ApplyManualRanges();
    CreateCursors(std::clamp(ReadInt(this, "cursors", 0), 0, 2),
                  ColorFromInt(ReadColor(this, "cursorColor", 0xFF0000)));
    cursorSnap_ = ReadBool(this, "cursorSnap", false);
    double margin = 0.0;
    if (ReadDouble(this, "autoscaleMargin", margin)) {
        autoscaleMargin_ = std::clamp(margin, 0.0, 0.5);
    }
    zoomEnabled_ = ReadBool(this, "zoomEnabled", false);
    MarkDirty();
}

void TalvexGraph::MarkDirty() {
    dirty_ = true;
    rangesStale_ = true;
    if (!queued) {
        QueueRepaint(this);
    }
}

void TalvexGraph::MarkTracesDirty() {
    if (tracesLayer_ == nullptr) {
        MarkDirty();
        return;
    }
    tracesDirty_ = true;
    rangesStale_ = true;
    if (!queued) {
        QueueRepaint(this);
    }
}

// A strip chart's points change on every frame, its axes, grid and title seldom: the
// traces go to a paint buffer of their own on top, so that a new point repaints only them
// instead of the whole chart. Everything else, cursors included, shares the buffer below
// (a strip chart has no cursors of its own; moving one repaints the whole chart).
void TalvexGraph::GiveTracesTheirOwnBuffer() {
    QCPLayer* traces = layer(QStringLiteral("main"));
    if (traces == nullptr || traces == cursorLayer_) {
        return;
    }
    moveLayer(traces, cursorLayer_, QCustomPlot::limAbove);
    cursorLayer_->setMode(QCPLayer::lmLogical);
    traces->setMode(QCPLayer::lmBuffered);
    tracesLayer_ = traces;
}

void TalvexGraph::MarkCursorsDirty() {
    cursorsDirty_ = true;
    if (!queued) {
        QueueRepaint(this);
    }
}

void TalvexGraph::MarkPointsDirty() {
    if (layer(QString::fromLatin1(kCloudLayer)) == nullptr) {
        MarkDirty();
        return;
    }
    pointsDirty_ = true;
    rangesStale_ = true;
    if (!queued) {
        QueueRepaint(this);
    }
}

void TalvexGraph::PrepareData() {
    if (strip_) {
        strip_->Sync();
    }
    if (rangesStale_) {
        rangesStale_ = false;
        ApplyAutoscale();
    }
}

// New data alone repaint only the layer that holds it (and the cursors' own layer),
// unless autoscaling moves an axis; false when a full repaint is needed.
bool TalvexGraph::RepaintLayersOnly(QCPLayer* dataLayer, bool immediate) {
    const QCPRange x = xAxis->range();
    const QCPRange y = yAxis->range();
    PrepareData();
    dirty_ = xAxis->range() != x || yAxis->range() != y;
    if (dirty_) {
        return false;
    }
    tracesDirty_ = false;
    pointsDirty_ = false;
    dataLayer->replot(); // a full replot when the buffers need one anyway
    if (cursorsDirty_) {
        cursorsDirty_ = false;
        cursorLayer_->replot();
    }
    if (immediate) {
        repaint();
    }
    return true;
}

void TalvexGraph::RepaintNow(bool immediate) {
    if (tracesDirty_ && !dirty_ && !cursorsDirty_ && !pointsDirty_) {
        if (RepaintLayersOnly(tracesLayer_, immediate)) {
            return;
        }
    }
    if (pointsDirty_ && !dirty_ && !tracesDirty_) {
        if (RepaintLayersOnly(layer(QString::fromLatin1(kCloudLayer)), immediate)) {
            return;
        }
    }
    if (dirty_) {
        replot(immediate ? rpImmediateRefresh : rpQueuedRefresh);
    } else if (cursorsDirty_) {
        cursorsDirty_ = false;
        cursorLayer_->replot();
        if (immediate) {
            repaint();
        }
    }
}

void TalvexGraph::ApplyManualRanges() {
    QCPAxis* axes[2] = {xAxis, yAxis};
    for (int axis = 0; axis < 2; ++axis) {
        if (scaling_[axis].mode == VAL_MANUAL) {
            axes[axis]->setRange(scaling_[axis].min, scaling_[axis].max);
        }
    }
}

void TalvexGraph::ApplyAutoscale() {
    const bool autoX = scaling_[0].mode == VAL_AUTOSCALE;
    const bool autoY = scaling_[1].mode == VAL_AUTOSCALE;
    if (!autoX && !autoY) {
        return;
    }
    QCPRange range[2];
    bool found[2] = {false, false};
    auto merge = [&](int axis, const QCPRange& r) {
        if (!std::isfinite(r.lower) || !std::isfinite(r.upper)) {
            return;
        }
        if (!found[axis]) {
            range[axis] = r;
            found[axis] = true;
        } else {
            range[axis].expand(r);
        }
    };
    for (int i = 0; i < plottableCount(); ++i) {
        const QCPAbstractPlottable* p = plottable(i);
        if (!p->visible()) {
            continue;
        }
        bool ok = false;
        const QCPRange keys = p->getKeyRange(ok);
        if (ok) {
            merge(0, keys);
        }
        const QCPRange values = p->getValueRange(ok);
        if (ok) {
            merge(1, values);
        }
    }
    // Shapes (rectangles, ellipses) count too; cursors do not.
    for (int i = 0; i < itemCount(); ++i) {
        QCPAbstractItem* it = item(i);
        if (it->layer() == cursorLayer_ || !it->visible()) {
            continue;
        }
        for (const QCPItemPosition* pos : it->positions()) {
            const QPointF c = pos->coords();
            merge(0, QCPRange(c.x(), c.x()));
            merge(1, QCPRange(c.y(), c.y()));
        }
    }
    QCPAxis* axes[2] = {xAxis, yAxis};
    for (int axis = 0; axis < 2; ++axis) {
        if (scaling_[axis].mode != VAL_AUTOSCALE || !found[axis]) {
            continue;
        }
        QCPRange r = range[axis];
        if (!(r.upper > r.lower)) {
            // A single value: centre it in a small range.
            const double half = std::max(std::abs(r.lower) * 0.05, 0.5);
            r = QCPRange(r.lower - half, r.upper + half);
        }
        // Room around the data, so that points and cursors on the outermost values are
        // not drawn on the border.
        const double room = r.size() * autoscaleMargin_;
        r = QCPRange(r.lower - room, r.upper + room);
        if (QCPRange::validRange(r)) {
            axes[axis]->setRange(r);
        }
    }
}

int TalvexGraph::SetScaling(int axis, int mode, double min, double max) {
    if ((axis != VAL_XAXIS && axis != VAL_LEFT_YAXIS) ||
        (mode != VAL_MANUAL && mode != VAL_AUTOSCALE)) {
        return UIE_BAD_VALUE_TYPE;
    }
    const int index = axis == VAL_XAXIS ? 0 : 1;
    if (mode == VAL_MANUAL) {
        if (!std::isfinite(min) || !std::isfinite(max) || !(min < max) ||
            !QCPRange::validRange(min, max)) {
            return UIE_BAD_VALUE_TYPE;
        }
        scaling_[index] = AxisScaling{VAL_MANUAL, min, max};
        ApplyManualRanges();
    } else {
        scaling_[index].mode = VAL_AUTOSCALE;
    }
    MarkDirty();
    return UIE_OK;
}

void TalvexGraph::Scaling(int axis, int& mode, double& min, double& max) {
    PrepareData();
    const int index = axis == VAL_XAXIS ? 0 : 1;
    const QCPRange range = (index == 0 ? xAxis : yAxis)->range();
    mode = scaling_[index].mode;
    min = range.lower;
    max = range.upper;
}

void TalvexGraph::SetTitle(const QString& text) {
    if (text.isEmpty()) {
        if (title_ != nullptr) {
            plotLayout()->remove(title_);
            plotLayout()->simplify();
            title_ = nullptr;
        }
    } else if (title_ == nullptr) {
        plotLayout()->insertRow(0);
        title_ = new QCPTextElement(this, text);
        plotLayout()->addElement(0, 0, title_);
    } else {
        title_->setText(text);
    }
    MarkDirty();
}

QString TalvexGraph::Title() const {
    return title_ != nullptr ? title_->text() : QString();
}

void TalvexGraph::SetPlotBackground(int color) {
    plotBackground_ = color;
    axisRect()->setBackground(color == VAL_TRANSPARENT ? QBrush(Qt::NoBrush)
                                                       : QBrush(ColorFromInt(color)));
    MarkDirty();
}

int TalvexGraph::SetPointsPerScreen(int points) {
    if (!strip_) {
        return UIE_BAD_ATTRIBUTE;
    }
    if (points < StripChart::kMinPoints || points > StripChart::kMaxPoints) {
        return UIE_BAD_VALUE_TYPE;
    }
    strip_->Resize(points);
    scaling_[0] = AxisScaling{VAL_MANUAL, 0.0, static_cast<double>(points - 1)};
    ApplyManualRanges();
    MarkDirty();
    return UIE_OK;
}

void TalvexGraph::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    // Changes made while hidden are painted before the graph is first seen again.
    if (NeedsRepaint()) {
        RepaintNow(false);
    }
    ResumeRepaints();
}

TalvexGraph* AsGraph(QWidget* widget) {
    auto* graph = qobject_cast<TalvexGraph*>(widget);
    if (graph != nullptr) {
        graph->Configure(); // no-op once configured by the loader
    }
    return graph;
}

TalvexGraph* FindGraph(int panel, int control, int& error) {
    QWidget* widget = ControlWidget(panel, control);
    if (widget == nullptr) {
        error = PanelWidget(panel) == nullptr ? UIE_BAD_PANEL : UIE_BAD_CONTROL;
        return nullptr;
    }
    TalvexGraph* graph = AsGraph(widget);
    if (graph == nullptr) {
        error = UIE_BAD_CONTROL;
    }
    return graph;
}

QWidget* CreateGraphWidget(const QString& className, QWidget* parent, const QString& name) {
    TalvexGraph::Kind kind;
    if (className == QLatin1String("TalvexGraph")) {
        kind = TalvexGraph::Kind::Graph;
    } else if (className == QLatin1String("TalvexStripChart")) {
        kind = TalvexGraph::Kind::StripChart;
    } else {
        return nullptr;
    }
    auto* graph = new TalvexGraph(parent, kind);
    graph->setObjectName(name);
    return graph;
}

void ConfigureGraphWidget(QWidget* graph) {
    if (auto* g = qobject_cast<TalvexGraph*>(graph)) {
        g->Configure();
    }
}

bool IsGraphWidget(const QWidget* widget) {
    return qobject_cast<const TalvexGraph*>(widget) != nullptr;
}

} // namespace platform_detail
