// The plots of one graph: handles, shared curves for points and short series, own
// plottables for long series, and items for shapes.

#include "platform/graph_store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/graph_baked.h"
#include "platform/graph_cloud.h"
#include "platform/graphs.h"
#include "platform/ui_types.h"

namespace platform_detail {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// These two values separate the point kinds. A point with a +inf key and a NaN value is dead
// (deleted, or a separator), while a point with both fields NaN is a gap from the input.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Compaction starts when a curve holds more dead points than this and than live ones.
constexpr int kCompactAfter = 256;
// Empty shared curves kept for reuse before they are removed.
constexpr int kMaxEmptyShared = 16;
constexpr double kMarkerSize = 5.0;

// Bit 40 holds the line flag, bits 32 and up hold marker + 1 (so -1 becomes 0), and the low 32
// bits hold the colour. Example: a line with marker -1 and colour 0xFF0000 gives 0x10000FF0000.
// Keys stay distinct while marker + 1 is below 256.
std::uint64_t LookKey(const PlotLook& look) {
    return (static_cast<std::uint64_t>(look.line ? 1 : 0) << 40) |
           (static_cast<std::uint64_t>(look.marker + 1) << 32) |
           static_cast<std::uint32_t>(look.color);
}

bool IsDrawn(const QCPCurveData& point) {
    return std::isfinite(point.key) && std::isfinite(point.value);
}

// A plotted value that cannot be drawn (NaN or infinite) becomes a gap.
void Sanitize(double& key, double& value) {
    // Both fields become NaN, so one bad coordinate blanks the whole point. The NaN key also keeps
    // the gap apart from a dead point, whose key is infinite.
    if (!std::isfinite(key) || !std::isfinite(value)) {
        key = kNaN;
        value = kNaN;
    }
}

} // namespace

QColor ColorFromInt(int color) {
    if (color == VAL_TRANSPARENT) {
        return QColor(0, 0, 0, 0);
    }
    // The mask drops any bits above 24, and the colour is fully opaque. Only VAL_TRANSPARENT
    // yields alpha 0.
    return QColor::fromRgb(static_cast<QRgb>(color & 0xFFFFFF));
}

bool IsValidColor(int color) {
    return (color >= 0 && color <= 0xFFFFFF) || color == VAL_TRANSPARENT;
}

bool IsDeadPoint(const QCPCurveData& point) {
    // Matches both the points blanked by DeleteShared and the separators AddShared inserts between
    // polylines, so both kinds are counted in dead.
    return std::isinf(point.key) && std::isnan(point.value);
}

QPen PlotStore::LinePen(int color) {
    if (color == VAL_TRANSPARENT) {
        return QPen(Qt::NoPen);
    }
    QPen pen(ColorFromInt(color));
    pen.setWidth(1);
    // A cosmetic pen stays one pixel wide whatever the painter's transform is. VAL_TRANSPARENT
    // gets no pen at all.
    pen.setCosmetic(true);
    return pen;
}

QCPScatterStyle PlotStore::MarkerStyle(int marker, int color) {
    const QColor c = ColorFromInt(color);
    switch (marker) {
    case VAL_SOLID_SQUARE:
        return QCPScatterStyle(QCPScatterStyle::ssSquare, c, c, kMarkerSize);
    case VAL_SIMPLE_DOT:
        return QCPScatterStyle(QCPScatterStyle::ssDot, c, 1.0);
    case VAL_SMALL_CROSS:
        return QCPScatterStyle(QCPScatterStyle::ssCross, c, kMarkerSize);
    case VAL_SOLID_CIRCLE:
        return QCPScatterStyle(QCPScatterStyle::ssDisc, c, c, kMarkerSize);
    case VAL_EMPTY_CIRCLE:
        return QCPScatterStyle(QCPScatterStyle::ssCircle, c, kMarkerSize);
    // Unmatched markers, including the -1 used for plain lines, draw no marker.
    default:
        return QCPScatterStyle(QCPScatterStyle::ssNone);
    }
}

PlotStore::PlotStore(QCustomPlot* plot) : plot_(plot) {}

PlotStore::~PlotStore() = default; // the plot owns and deletes the plottables and items

void PlotStore::ApplyLook(QCPAbstractPlottable* plottable, const PlotLook& look) const {
    // The brush is cleared so curves are never filled. Only QCPGraph and QCPCurve receive a line
    // style and a marker; other plottables get just the pen.
    plottable->setPen(look.line ? LinePen(look.color) : QPen(Qt::NoPen));
    plottable->setBrush(Qt::NoBrush);
    plottable->setAntialiased(false);
    plottable->setAntialiasedScatters(false);
    if (auto* graph = qobject_cast<QCPGraph*>(plottable)) {
        graph->setLineStyle(look.line ? QCPGraph::lsLine : QCPGraph::lsNone);
        graph->setScatterStyle(MarkerStyle(look.marker, look.color));
    } else if (auto* curve = qobject_cast<QCPCurve*>(plottable)) {
        curve->setLineStyle(look.line ? QCPCurve::lsLine : QCPCurve::lsNone);
        curve->setScatterStyle(MarkerStyle(look.marker, look.color));
    }
}

int PlotStore::FreeHandle() {
    // Handles are never reused while the graph holds them; after INT_MAX they start over
    // at 1, skipping handles still in use, so a long-running program keeps getting
    // positive, unique handles.
    int handle = 0;
    do {
        handle = nextHandle_;
        // After INT_MAX is handed out, the counter returns to 1. handlesRestarted_ then switches
        // on BakedOwns's range search, which is skipped until that point.
        if (nextHandle_ == INT_MAX) {
            nextHandle_ = 1;
            handlesRestarted_ = true;
        } else {
            ++nextHandle_;
        }
    } while (records_.find(handle) != records_.end() || CloudOwns(handle) || BakedOwns(handle));
    return handle;
}

int PlotStore::Count() const {
    // Each record, each cloud point and each baked plot holds exactly one handle, so this sum is
    // the number of handles in use.
    int count = static_cast<int>(records_.size()) + cloudPoints_;
    for (const auto& [key, shared] : shared_) {
        count += shared->bakedCount;
    }
    return count;
}

int PlotStore::SharedPoints() const {
    int points = 0;
    for (const auto& [key, shared] : shared_) {
        // Counts stored vertices, including dead points and separators, not plots.
        points += shared->data->size();
    }
    return points;
}

bool PlotStore::BakedOwns(int handle) const {
    if (!handlesRestarted_) {
        return false; // baked handles all lie below the handles handed out now
    }
    for (const auto& [key, shared] : shared_) {
        for (const auto& [first, last] : shared->bakedHandles) {
            if (handle >= first && handle <= last) {
                return true;
            }
        }
    }
    return false;
}

bool PlotStore::DeleteBaked(int handle) {
    for (const auto& [key, shared] : shared_) {
        auto& ranges = shared->bakedHandles;
        for (auto it = ranges.begin(); it != ranges.end(); ++it) {
            // Example: deleting 15 from the range {10,20} leaves {10,14} and {16,20}, and deleting
            // 10 leaves {11,20}. The baked image itself is only cleared once the curve's last
            // baked plot is deleted.
            if (handle < it->first || handle > it->second) {
                continue;
            }
            if (it->first == it->second) {
                ranges.erase(it);
            } else if (handle == it->first) {
                ++it->first;
            } else if (handle == it->second) {
                --it->second;
            } else {
                const int last = it->second;
                it->second = handle - 1;
                // insert invalidates it, but it is not used again before the return.
                ranges.insert(it + 1, {handle + 1, last});
            }
            if (--shared->bakedCount == 0) {
                shared->baked->Clear();
            }
            return true;
        }
    }
    return false;
}

// The oldest seven eighths of a shared line curve's live points, by whole plots, into its
// image (the fewer bakes, the fewer times old lines are mapped onto new axes).
void PlotStore::Bake(SharedCurve& shared) {
    std::vector<std::pair<double, int>> owned; // first sort key, handle
    owned.reserve(records_.size());
    for (const auto& [handle, record] : records_) {
        if (record.kind == Record::Kind::Shared && record.shared == &shared) {
            owned.emplace_back(record.tFirst, handle);
        }
    }
    // Sorting by tFirst orders the plots as they were plotted, so the oldest bake first.
    std::sort(owned.begin(), owned.end());
    // Example: live 800 gives a target of 700. Whole plots are taken until their points reach 700,
    // so the last one taken may push past it.
    const int target = shared.live - shared.live / 8;
    int bakedLive = 0;
    size_t count = 0;
    while (count < owned.size() && bakedLive < target) {
        const Record& record = records_.at(owned[count].second);
        // tLast - tFirst + 1 is the plot's own point count; separators belong to no plot.
        bakedLive += static_cast<int>(record.tLast - record.tFirst) + 1;
        ++count;
    }
    if (count == 0) {
        return;
    }
    // Everything before the first kept plot goes: the baked plots and the gaps among them.
    const double cut = count < owned.size() ? owned[count].first : shared.nextT;
    if (beforeBake_) {
        beforeBake_();
    }
    if (shared.baked == nullptr) {
        shared.baked = new BakedLines(plot_->xAxis, plot_->yAxis);
        // Putting the image on the curve's layer keeps old and new lines drawn together.
        shared.baked->setLayer(shared.curve->layer());
    }
    QCPCurveDataContainer* data = shared.data;
    // The points are sorted by t, so removed counts the baked live points plus the dead points
    // among them.
    const auto end =
        std::lower_bound(data->constBegin(), data->constEnd(), cut,
                         [](const QCPCurveData& point, double t) { return point.t < t; });
    const int removed = static_cast<int>(end - data->constBegin());
    const QCPCurveData* first = &*data->constBegin();
    shared.baked->Bake(shared.curve, first, first + removed);
    data->removeBefore(cut);
    shared.live -= bakedLive;
    // removed - bakedLive is the number of dead points dropped, clamped at zero. Example: removed
    // 720 and bakedLive 700 takes 20 off dead.
    shared.dead = std::max(0, shared.dead - (removed - bakedLive));

    std::vector<int> handles;
    handles.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        handles.push_back(owned[i].second);
        records_.erase(owned[i].second);
    }
    // Sorted handles merge into runs. Example: 5, 6, 7, 9 become {5,7} and {9,9}.
    std::sort(handles.begin(), handles.end());
    auto& ranges = shared.bakedHandles;
    for (int handle : handles) {
        if (!ranges.empty() && ranges.back().second + 1 == handle) {
            ranges.back().second = handle;
        } else {
            ranges.emplace_back(handle, handle);
        }
    }
    // Handles come in ascending order but for the counter's rare start over.
    std::sort(ranges.begin(), ranges.end());
    shared.bakedCount += static_cast<int>(count);
}

int PlotStore::NewHandle(const Record& record) {
    const int handle = FreeHandle();
    records_.emplace(handle, record);
    return handle;
}

bool PlotStore::CloudOwns(int handle) const {
    for (const auto& [key, cloud] : clouds_) {
        if (cloud->Owns(handle)) {
            return true;
        }
    }
    return false;
}

PointCloud* PlotStore::CloudFor(const PlotLook& look) {
    const std::uint64_t key = LookKey(look);
    auto it = clouds_.find(key);
    if (it != clouds_.end()) {
        return it->second;
    }
    // All clouds share one layer just below the cursors, with a paint buffer of its own.
    QCPLayer* layer = plot_->layer(QString::fromLatin1(kCloudLayer));
    if (layer == nullptr) {
        QCPLayer* below = plot_->layer(QStringLiteral("overlay"));
        plot_->addLayer(QString::fromLatin1(kCloudLayer), below, QCustomPlot::limAbove);
        layer = plot_->layer(QString::fromLatin1(kCloudLayer));
        layer->setMode(QCPLayer::lmBuffered);
    }
    auto* cloud = new PointCloud(plot_->xAxis, plot_->yAxis, look.marker, look.color);
    cloud->setLayer(layer);
    clouds_.emplace(key, cloud);
    return cloud;
}

void PlotStore::DropClouds() {
    for (const auto& [key, cloud] : clouds_) {
        // The plot deletes each removed cloud, and the handles of its points become free for
        // FreeHandle.
        plot_->removePlottable(cloud);
    }
    clouds_.clear();
    cloudPoints_ = 0;
}

PlotStore::SharedCurve* PlotStore::SharedFor(const PlotLook& look) {
    // Repeated plots in one style skip the map lookup. DropEmptyShared and DeleteAll clear this
    // cache when its curve goes.
    if (lastShared_ != nullptr && lastShared_->look == look) {
        return lastShared_;
    }
    const std::uint64_t key = LookKey(look);
    auto it = shared_.find(key);
    if (it == shared_.end()) {
        auto shared = std::make_unique<SharedCurve>();
        shared->look = look;
        shared->curve = new QCPCurve(plot_->xAxis, plot_->yAxis);
        // A raw pointer into the curve's own container; it stays valid while the curve lives.
        shared->data = shared->curve->data().data();
        ApplyLook(shared->curve, look);
        it = shared_.emplace(key, std::move(shared)).first;
    }
    lastShared_ = it->second.get();
    return lastShared_;
}

int PlotStore::AddSeries(const double* x, const double* y, int count, const PlotLook& look) {
    // Series of up to kSharedMaxPoints points share one curve per look, and longer ones get a
    // plottable of their own.
    return count <= kSharedMaxPoints ? AddShared(x, y, count, look) : AddOwn(x, y, count, look);
}

int PlotStore::AddPoint(double x, double y, const PlotLook& look) {
    // Points with lines join the shared curve of their look so that consecutive points connect.
    // Marker-only points go to a cloud and take a handle without a record.
    if (look.line) {
        return AddShared(&x, &y, 1, look);
    }
    PointCloud* cloud = CloudFor(look);
    const int handle = FreeHandle();
    cloud->Add(handle, x, y);
    ++cloudPoints_;
    return handle;
}

int PlotStore::AddShared(const double* x, const double* y, int count, const PlotLook& look) {
    SharedCurve* shared = SharedFor(look);
    QCPCurveDataContainer* data = shared->data;
    // Reusing an idle curve takes it off the count that triggers DropEmptyShared.
    if (shared->idle) {
        shared->idle = false;
        --emptyShared_;
    }
    double firstKey = x != nullptr ? x[0] : 0.0;
    double firstValue = y[0];
    Sanitize(firstKey, firstValue);
    if (look.line && !data->isEmpty()) {
        const QCPCurveData& last = *(data->constEnd() - 1);
        // Example: if the last point is (2,5) and the new series starts at (2,5), the lines join.
        // Otherwise a dead separator breaks them. Marker-only curves never get separators.
        const bool continues = last.key == firstKey && last.value == firstValue;
        if (IsDrawn(last) && !continues) {
            // Not a continuation of the last polyline: keep the two apart.
            data->add(QCPCurveData(shared->nextT, kInf, kNaN));
            shared->nextT += 1.0;
            ++shared->dead;
        }
    }
    const double tFirst = shared->nextT;
    for (int i = 0; i < count; ++i) {
        double key = x != nullptr ? x[i] : static_cast<double>(i);
        double value = y[i];
        Sanitize(key, value);
        data->add(QCPCurveData(shared->nextT, key, value));
        shared->nextT += 1.0;
    }
    shared->live += count;
    Record record;
    record.kind = Record::Kind::Shared;
    record.shared = shared;
    record.tFirst = tFirst;
    // tFirst..tLast covers only this plot's own points, never the separator before them.
    record.tLast = shared->nextT - 1.0;
    const int handle = NewHandle(record);
    // Only line curves are baked, once their live points exceed lineCap_.
    if (look.line && shared->live > lineCap_) {
        Bake(*shared);
    }
    return handle;
}

int PlotStore::AddOwn(const double* x, const double* y, int count, const PlotLook& look) {
    bool ascending = true;
    if (x != nullptr) {
        for (int i = 0; i < count && ascending; ++i) {
            // Any non-finite x, or an x that falls, selects a QCPCurve kept in input order by t =
            // i. Sorted finite keys use a QCPGraph. A null x always counts as ascending.
            ascending = std::isfinite(x[i]) && (i == 0 || x[i] >= x[i - 1]);
        }
    }
    QCPAbstractPlottable* plottable = nullptr;
    if (ascending) {
        auto* graph = new QCPGraph(plot_->xAxis, plot_->yAxis);
        QVector<QCPGraphData> points(count);
        for (int i = 0; i < count; ++i) {
            points[i].key = x != nullptr ? x[i] : static_cast<double>(i);
            // A NaN value draws as a gap in the graph, while the key stays as given.
            points[i].value = std::isfinite(y[i]) ? y[i] : kNaN;
        }
        graph->data()->set(points, true);
        plottable = graph;
    } else {
        auto* curve = new QCPCurve(plot_->xAxis, plot_->yAxis);
        QVector<QCPCurveData> points(count);
        for (int i = 0; i < count; ++i) {
            double key = x[i];
            double value = y[i];
            Sanitize(key, value);
            points[i] = QCPCurveData(static_cast<double>(i), key, value);
        }
        curve->data()->set(points, true);
        plottable = curve;
    }
    ApplyLook(plottable, look);
    return AddPlottable(plottable);
}

int PlotStore::AddItem(QCPAbstractItem* item) {
    Record record;
    record.kind = Record::Kind::Item;
    record.item = item;
    return NewHandle(record);
}

int PlotStore::AddPlottable(QCPAbstractPlottable* plottable) {
    Record record;
    record.kind = Record::Kind::Plottable;
    record.plottable = plottable;
    return NewHandle(record);
}

int PlotStore::Delete(int handle) {
    auto it = records_.find(handle);
    // A handle not in records_ is looked for among the cloud points and then among the baked
    // ranges. If none holds it, the result is UIE_INDEX_OUT_OF_RANGE.
    if (it == records_.end()) {
        for (const auto& [key, cloud] : clouds_) {
            if (cloud->Remove(handle)) {
                --cloudPoints_;
                return UIE_OK;
            }
        }
        return DeleteBaked(handle) ? UIE_OK : UIE_INDEX_OUT_OF_RANGE;
    }
    // The record is copied because erase invalidates it.
    const Record record = it->second;
    records_.erase(it);
    switch (record.kind) {
    case Record::Kind::Plottable:
        plot_->removePlottable(record.plottable);
        break;
    case Record::Kind::Item:
        plot_->removeItem(record.item);
        break;
    case Record::Kind::Shared:
        DeleteShared(record);
        break;
    }
    return UIE_OK;
}

void PlotStore::DeleteShared(const Record& record) {
    SharedCurve& shared = *record.shared;
    QCPCurveDataContainer* data = shared.data;
    // Points are overwritten as dead in place rather than removed, which keeps t order and the
    // other plots' ranges intact until compaction.
    auto it = std::lower_bound(data->begin(), data->end(), record.tFirst,
                               [](const QCPCurveData& point, double t) { return point.t < t; });
    for (; it != data->end() && it->t <= record.tLast; ++it) {
        it->key = kInf;
        it->value = kNaN;
    }
    // Example: tFirst 10 and tLast 14 give 5 points.
    const int owned = static_cast<int>(record.tLast - record.tFirst) + 1;
    shared.live -= owned;
    shared.dead += owned;
    // With no live points left, everything including dead points is cleared and the curve waits,
    // idle, for reuse. More than kMaxEmptyShared idle curves triggers DropEmptyShared.
    if (shared.live <= 0) {
        data->clear();
        shared.live = 0;
        shared.dead = 0;
        shared.idle = true;
        if (++emptyShared_ > kMaxEmptyShared) {
            DropEmptyShared();
        }
    } else if (shared.dead > kCompactAfter && shared.dead > shared.live) {
        Compact(shared);
    }
}

// Kept points keep their t values, so the records' tFirst..tLast ranges still find them through
// lower_bound.
void PlotStore::Compact(SharedCurve& shared) {
    QVector<QCPCurveData> kept;
    kept.reserve(shared.live + shared.live / 4 + 1);
    int dead = 0;
    bool afterDead = true; // leading dead points are dropped
    for (auto it = shared.data->constBegin(); it != shared.data->constEnd(); ++it) {
        if (IsDeadPoint(*it)) {
            // Lines keep one gap marker per run of dead points; markers need none.
            if (shared.look.line && !afterDead) {
                kept.append(*it);
                ++dead;
            }
            afterDead = true;
        } else {
            kept.append(*it);
            afterDead = false;
        }
    }
    shared.data->set(kept, true);
    shared.dead = dead;
}

void PlotStore::DropEmptyShared() {
    for (auto it = shared_.begin(); it != shared_.end();) {
        SharedCurve* shared = it->second.get();
        // A curve with baked plots stays, since their handles and image still depend on it. The
        // idle count is reset to zero even when such curves remain.
        if (shared->idle && shared->bakedCount == 0) {
            plot_->removePlottable(shared->curve);
            if (shared->baked != nullptr) {
                plot_->removePlottable(shared->baked);
            }
            if (lastShared_ == shared) {
                lastShared_ = nullptr;
            }
            it = shared_.erase(it);
        } else {
            ++it;
        }
    }
    emptyShared_ = 0;
}

void PlotStore::DeleteAll() {
    for (const auto& [handle, record] : records_) {
        // Shared records own no plottable of their own; their curves and baked images are removed
        // in the loop below.
        if (record.kind == Record::Kind::Plottable) {
            plot_->removePlottable(record.plottable);
        } else if (record.kind == Record::Kind::Item) {
            plot_->removeItem(record.item);
        }
    }
    records_.clear();
    for (const auto& [key, shared] : shared_) {
        plot_->removePlottable(shared->curve);
        if (shared->baked != nullptr) {
            plot_->removePlottable(shared->baked);
        }
    }
    shared_.clear();
    lastShared_ = nullptr;
    emptyShared_ = 0;
    // The handle counter is not reset, so handles are not reused after a full delete.
    DropClouds();
}

} // namespace platform_detail
