#pragma once

// Inside the layer only: the single points of one look (marker and colour) on a graph.
//
// Tens of thousands of PlotPoint calls must not slow a graph down as they accumulate, so a
// cloud draws each point once into a cached image of the plot area and a repaint only
// copies that image: new points are stamped into it incrementally (a marker rasterised
// once, written pixel by pixel), and only a change of the axes, the plot area or a deleted
// point draws the whole cloud again: each position once however many points lie on it, and
// each pixel once however many positions fall on it. The cloud sits on a paint buffer of its own,
// so new points repaint that buffer alone. Its ranges are kept as points come, so autoscaling costs
// nothing per point.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/graph_qcp.h"

namespace platform_detail {

class PointCloud : public QCPAbstractPlottable {
    Q_OBJECT

public:
    PointCloud(QCPAxis* keyAxis, QCPAxis* valueAxis, int marker, int color);

    // A point with its plot handle. Handles come in ascending order but for the rare
    // wrap-around of the handle counter, which costs a redraw.
    void Add(int handle, double x, double y);
    // False when the handle is not one of this cloud's points.
    bool Remove(int handle);
    bool Owns(int handle) const;
    void Clear();
    int Count() const { return static_cast<int>(points_.size()); }
    const std::vector<QPointF>& Points() const { return points_; }

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    struct CacheKey {
        QRect area;
        QCPRange keys;
        QCPRange values;
        double ratio = 1.0;
        bool operator==(const CacheKey& other) const;
    };
    struct StampPixel {
        QPoint offset;
        std::uint32_t argb;
    };

    void BuildStamp(double ratio);
    void StampPoints(std::size_t from);
    void RecomputeBounds();
    void NoteDistinct(const QPointF& point);
    void RebuildDistinct();
    void Widen(double x, double y);

    int marker_;
    int color_;
    std::vector<QPointF> points_; // ordered by handle
    std::vector<int> handles_;    // ascending, parallel to points_
    // Each position once, in the order first plotted: what a drawing needs, since points
    // at one position paint the same pixels (a recording that lingers plots many).
    struct PointHash {
        std::size_t operator()(const QPointF& p) const;
    };
    std::vector<QPointF> distinct_;
    std::unordered_set<QPointF, PointHash> seen_;
    double minX_ = 0.0, maxX_ = 0.0, minY_ = 0.0, maxY_ = 0.0;

    QImage cache_;
    CacheKey cacheKey_;
    bool cacheValid_ = false;
    std::size_t drawn_ = 0;             // distinct_[0, drawn_) are in cache_
    std::vector<std::uint8_t> stamped_; // per pixel of cache_: a point is centred there
    std::vector<StampPixel> stamp_;
    double stampRatio_ = 0.0;
};

} // namespace platform_detail
