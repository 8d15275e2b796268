#pragma once

// Inside the layer only: the plots of one graph and their handles.
//
// Single points (PlotPoint) go into a point cloud per look (graph_cloud.h), which draws
// each point once. Large series get a plottable of their own (a QCPGraph when x ascends, so
// QCustomPlot can thin the line out; a QCPCurve otherwise). Points and short series of the same
// look share one QCPCurve, in insertion order, so tens of thousands of PlotPoint calls or of
// 2-point segments cost one plottable: a series that starts where the previous one of its look
// ended continues the same polyline; any other is set apart by a gap (a NaN point).
// Each handle remembers the span of the shared curve's sort keys (t) that it owns, so it
// can be deleted alone: its points become dead gap markers, and a curve whose dead points
// outnumber its live ones is compacted.
//
// A shared line curve holds at most LineCap() live points: past it, the oldest 7/8 go
// into the curve's baked image (graph_baked.h) and only the handles stay, as ranges, so a
// graph given one segment per recorded row for hours keeps a bounded size. A baked plot
// still counts and can be deleted (its handle is forgotten), but its pixels go only with
// the image, when every baked plot of its curve is deleted.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/graph_qcp.h"

namespace platform_detail {

class BakedLines;
class PointCloud;

// The layer that holds the point clouds, on a paint buffer of its own.
inline constexpr const char* kCloudLayer = "cloud";

// How a series or point group is drawn.
struct PlotLook {
    bool line = true; // points joined by lines
    int marker = -1;  // PointStyle of the markers, or -1 for none
    int color = 0;    // 0xRRGGBB or VAL_TRANSPARENT
    bool operator==(const PlotLook&) const = default;
};

class PlotStore {
public:
    // Series of at most this many points go into shared curves.
    static constexpr int kSharedMaxPoints = 32;
    // Live points a shared line curve keeps before the oldest seven eighths are baked:
    // 4096 rows of 2-point segments, so the seven line graphs of a recording keep a few MB
    // of points and handle records at most, while a bake comes every 3584 rows (each bake
    // maps the image onto the axes of that moment, see graph_baked.h).
    static constexpr int kDefaultLineCap = 8192;

    explicit PlotStore(QCustomPlot* plot);
    ~PlotStore();
    PlotStore(const PlotStore&) = delete;
    PlotStore& operator=(const PlotStore&) = delete;

    // A series (x == nullptr: x = 0, 1, 2 ...); count >= 1. Returns the new handle.
    // Infinite values become gaps, like NaN.
    int AddSeries(const double* x, const double* y, int count, const PlotLook& look);
    // One point of a point cloud (markers only); x and y must be finite.
    int AddPoint(double x, double y, const PlotLook& look);
    // Takes an item or plottable already created on the plot; returns its handle.
    int AddItem(QCPAbstractItem* item);
    int AddPlottable(QCPAbstractPlottable* plottable);

    // UIE_OK, or UIE_INDEX_OUT_OF_RANGE for a handle that is not a plot of this graph.
    int Delete(int handle);
    void DeleteAll();
    int Count() const;
    // Points held in shared curves, gap markers included (for tests of the cap).
    int SharedPoints() const;
    // Handle records held (baked plots are held as ranges and not counted here).
    int HandleRecords() const { return static_cast<int>(records_.size()); }
    int LineCap() const { return lineCap_; }
    void SetLineCap(int points) { lineCap_ = points > 1 ? points : 2; }
    // Called before points are baked, to bring the axes up to date.
    void SetBeforeBake(std::function<void()> hook) { beforeBake_ = std::move(hook); }
    // The next handle to hand out (tests of the wrap-around use it).
    void StartHandlesAt(int next) {
        nextHandle_ = next > 0 ? next : 1;
        handlesRestarted_ = true;
    }

    // Styling shared with the strip chart.
    static QCPScatterStyle MarkerStyle(int marker, int color);
    static QPen LinePen(int color);

private:
    struct SharedCurve {
        PlotLook look;
        QCPCurve* curve = nullptr;
        QCPCurveDataContainer* data = nullptr;
        double nextT = 0.0;
        int live = 0;                                  // points owned by live handles
        int dead = 0;                                  // gap markers and points of deleted handles
        bool idle = false;                             // emptied, kept for reuse
        BakedLines* baked = nullptr;                   // owned by the plot
        std::vector<std::pair<int, int>> bakedHandles; // first, last; ascending
        int bakedCount = 0;
    };
    struct Record {
        enum class Kind : std::uint8_t { Plottable, Item, Shared };
        Kind kind = Kind::Plottable;
        QCPAbstractPlottable* plottable = nullptr;
        QCPAbstractItem* item = nullptr;
        SharedCurve* shared = nullptr;
        double tFirst = 0.0; // shared: span of sort keys owned
        double tLast = 0.0;
    };

    int NewHandle(const Record& record);
    int FreeHandle();
    bool CloudOwns(int handle) const;
    bool BakedOwns(int handle) const;
    bool DeleteBaked(int handle);
    void Bake(SharedCurve& shared);
    PointCloud* CloudFor(const PlotLook& look);
    void DropClouds();
    SharedCurve* SharedFor(const PlotLook& look);
    int AddShared(const double* x, const double* y, int count, const PlotLook& look);
    int AddOwn(const double* x, const double* y, int count, const PlotLook& look);
    void DeleteShared(const Record& record);
    void Compact(SharedCurve& shared);
    void DropEmptyShared();
    void ApplyLook(QCPAbstractPlottable* plottable, const PlotLook& look) const;

    QCustomPlot* plot_;
    std::unordered_map<int, Record> records_;
    std::unordered_map<std::uint64_t, std::unique_ptr<SharedCurve>> shared_;
    SharedCurve* lastShared_ = nullptr;
    int emptyShared_ = 0; // shared curves kept with no points, for reuse
    int nextHandle_ = 1;
    bool handlesRestarted_ = false;                         // handles may now come below baked ones
    std::unordered_map<std::uint64_t, PointCloud*> clouds_; // owned by the plot
    int cloudPoints_ = 0;
    int lineCap_ = kDefaultLineCap;
    std::function<void()> beforeBake_;
};

// Colours: 0xRRGGBB to QColor (VAL_TRANSPARENT gives a fully transparent colour).
QColor ColorFromInt(int color);
// True for 0..0xFFFFFF and VAL_TRANSPARENT.
bool IsValidColor(int color);

// Dead points in shared curves: key +inf, value NaN (drawn as a gap, ignored by autoscale).
bool IsDeadPoint(const QCPCurveData& point);

} // namespace platform_detail
