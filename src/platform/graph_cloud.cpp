// Single points of one look, drawn once into a cached image of the plot area.

#include "platform/graph_cloud.h"

#include <algorithm>
#include <cmath>

#include "platform/graph_store.h"

namespace platform_detail {

namespace {

// The marker is rasterised on a square this many pixels wide (markers are 5 pixels).
constexpr int kStampSide = 24;

} // namespace

// Compares every field that decides where a point lands in the cache, with exact equality on the
// doubles, so any change of the clip rectangle, either axis range or the pixel ratio makes draw()
// wipe the cache and stamp every position again.
bool PointCloud::CacheKey::operator==(const CacheKey& other) const {
    return area == other.area && keys == other.keys && values == other.values &&
           ratio == other.ratio;
}

// Antialiasing is off so the stamp taken in BuildStamp is the same pixel-exact marker each time,
// and pen and brush are cleared because draw() only copies the cached image.
PointCloud::PointCloud(QCPAxis* keyAxis, QCPAxis* valueAxis, int marker, int color)
    : QCPAbstractPlottable(keyAxis, valueAxis), marker_(marker), color_(color) {
    setAntialiased(false);
    setAntialiasedScatters(false);
    setSelectable(QCP::stNone);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
}

std::size_t PointCloud::PointHash::operator()(const QPointF& p) const {
    return std::hash<double>()(p.x()) * 31 + std::hash<double>()(p.y());
}

void PointCloud::NoteDistinct(const QPointF& point) {
    // The set's insert reports a new position only once, so distinct_ gets each position a single
    // time, in the order it was first plotted.
    if (seen_.insert(point).second) {
        distinct_.push_back(point);
    }
}

void PointCloud::RebuildDistinct() {
    seen_.clear();
    distinct_.clear();
    for (const QPointF& p : points_) {
        NoteDistinct(p);
    }
}

void PointCloud::Add(int handle, double x, double y) {
    // The usual case: appending a handle larger than the last keeps handles_ ascending, and the
    // cache stays valid because draw() stamps only the positions past drawn_.
    if (handles_.empty() || handle > handles_.back()) {
        handles_.push_back(handle);
        points_.emplace_back(x, y);
        NoteDistinct(points_.back());
    } else {
        // Only after the handle counter started over: keep the order, draw all anew.
        const auto at = std::lower_bound(handles_.begin(), handles_.end(), handle);
        const auto index = at - handles_.begin();
        handles_.insert(at, handle);
        points_.insert(points_.begin() + index, QPointF(x, y));
        NoteDistinct(QPointF(x, y));
        cacheValid_ = false;
    }
    // A lone point resets the bounds. This matters after Clear or the removal of the last point,
    // which leave stale bounds behind.
    if (points_.size() == 1) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
    } else {
        Widen(x, y);
    }
}

void PointCloud::Widen(double x, double y) {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

bool PointCloud::Owns(int handle) const {
    // Binary search is valid only because handles_ stays ascending.
    return std::binary_search(handles_.begin(), handles_.end(), handle);
}

bool PointCloud::Remove(int handle) {
    // lower_bound followed by an equality check finds an exact match only, and the same index is
    // then erased from both parallel vectors.
    const auto at = std::lower_bound(handles_.begin(), handles_.end(), handle);
    if (at == handles_.end() || *at != handle) {
        return false;
    }
    points_.erase(points_.begin() + (at - handles_.begin()));
    handles_.erase(at);
    cacheValid_ = false;
    // The removed point may share its position with a kept one, so the distinct list is rebuilt
    // from points_. The bounds are recomputed because the removed point may have been an extreme.
    RebuildDistinct();
    RecomputeBounds();
    return true;
}

void PointCloud::Clear() {
    points_.clear();
    handles_.clear();
    seen_.clear();
    distinct_.clear();
    cacheValid_ = false;
}

void PointCloud::RecomputeBounds() {
    // With no points, the stale bounds are never read, because both range getters report no range
    // while points_ is empty.
    if (points_.empty()) {
        return;
    }
    minX_ = maxX_ = points_.front().x();
    minY_ = maxY_ = points_.front().y();
    for (const QPointF& p : points_) {
        Widen(p.x(), p.y());
    }
}

double PointCloud::selectTest(const QPointF&, bool, QVariant*) const {
    return -1.0; // points are not selectable
}

QCPRange PointCloud::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    // Ranges are reported only for the sdBoth domain; a request for a single sign domain gets no
    // range.
    foundRange = !points_.empty() && inSignDomain == QCP::sdBoth;
    return foundRange ? QCPRange(minX_, maxX_) : QCPRange();
}

QCPRange PointCloud::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange&) const {
    foundRange = !points_.empty() && inSignDomain == QCP::sdBoth;
    return foundRange ? QCPRange(minY_, maxY_) : QCPRange();
}

void PointCloud::drawLegendIcon(QCPPainter*, const QRectF&) const {}

// The marker as the plot would paint it, taken pixel by pixel, so that stamping a point is
// a few plain stores.
void PointCloud::BuildStamp(double ratio) {
    stampRatio_ = ratio;
    stamp_.clear();
    // The image is sized in device pixels: a ratio of 1.5 gives ceil(36) = 36 pixels a side. The
    // painter still draws in logical units because of setDevicePixelRatio.
    const int side = static_cast<int>(std::ceil(kStampSide * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QCPPainter painter(&image);
        painter.setAntialiasing(false);
        const QCPScatterStyle style = PlotStore::MarkerStyle(marker_, color_);
        style.applyTo(&painter, QPen(ColorFromInt(color_)));
        style.drawShape(&painter, QPointF(kStampSide / 2, kStampSide / 2));
    }
    // The centre is lround(12 * ratio), for example 18 at a ratio of 1.5. Offsets are taken from
    // it, so pixel (18, 18) becomes offset (0, 0).
    const int centre = static_cast<int>(std::lround(kStampSide / 2 * ratio));
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            // Only non-transparent pixels are kept. StampPoints writes them as plain stores with
            // no blending, so a later marker overwrites an earlier one wherever they overlap.
            if (qAlpha(line[x]) != 0) {
                stamp_.push_back(StampPixel{QPoint(x - centre, y - centre), line[x]});
            }
        }
    }
}

void PointCloud::StampPoints(std::size_t from) {
    const QRect area = cacheKey_.area;
    const double ratio = cacheKey_.ratio;
    const int width = cache_.width();
    const int height = cache_.height();
    auto* bits = reinterpret_cast<std::uint32_t*>(cache_.bits());
    const qsizetype stride = cache_.bytesPerLine() / 4;
    QCPAxis* keys = keyAxis();
    QCPAxis* values = valueAxis();
    for (std::size_t i = from; i < distinct_.size(); ++i) {
        // Converts to device pixels of the cache. For example, coordToPixel 150 with area.left 100
        // at ratio 2 gives 100.
        const double px = (keys->coordToPixel(distinct_[i].x()) - area.left()) * ratio;
        const double py = (values->coordToPixel(distinct_[i].y()) - area.top()) * ratio;
        // The kStampSide margin lets a marker centred just outside the image still paint its edge.
        // NaN fails every comparison, which is why the test is negated.
        if (!(px > -kStampSide && px < width + kStampSide && py > -kStampSide &&
              py < height + kStampSide)) {
            continue; // out of view (NaN included)
        }
        // floor(p + 0.5) rounds half up, so 99.5 becomes 100.
        const int cx = static_cast<int>(std::floor(px + 0.5));
        const int cy = static_cast<int>(std::floor(py + 0.5));
        // A point on a pixel already stamped paints nothing new: a cloud of many points on
        // few pixels (a recording that lingers) costs a look-up per point, not a stamp.
        if (cx >= 0 && cy >= 0 && cx < width && cy < height) {
            std::uint8_t& seen = stamped_[static_cast<size_t>(cy) * width + cx];
            if (seen != 0) {
                continue;
            }
            seen = 1;
        }
        for (const StampPixel& s : stamp_) {
            const int x = cx + s.offset.x();
            const int y = cy + s.offset.y();
            if (x >= 0 && y >= 0 && x < width && y < height) {
                // The row offset uses the stride rather than the width, since image rows may be
                // padded.
                bits[y * stride + x] = s.argb;
            }
        }
    }
}

void PointCloud::draw(QCPPainter* painter) {
    if (points_.empty() || keyAxis() == nullptr || valueAxis() == nullptr) {
        return;
    }
    CacheKey key;
    key.area = clipRect();
    key.keys = keyAxis()->range();
    key.values = valueAxis()->range();
    key.ratio = parentPlot()->bufferDevicePixelRatio();
    if (key.area.isEmpty()) {
        return;
    }
    if (!cacheValid_ || !(key == cacheKey_)) {
        // The axes, the plot area or the points changed: draw every point anew.
        cacheKey_ = key;
        // Size in device pixels: an area of 401 × 300 at ratio 1.5 gives 602 × 450, because 601.5
        // is rounded up.
        const QSize size(static_cast<int>(std::ceil(key.area.width() * key.ratio)),
                         static_cast<int>(std::ceil(key.area.height() * key.ratio)));
        if (cache_.size() != size) {
            cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        cache_.setDevicePixelRatio(key.ratio);
        cache_.fill(Qt::transparent);
        // The per-pixel marks are cleared with the image, and drawn_ = 0 makes the stamping below
        // cover every distinct position.
        stamped_.assign(static_cast<size_t>(size.width()) * size.height(), 0);
        drawn_ = 0;
        cacheValid_ = true;
    }
    // The stamp is rebuilt on the first draw and whenever the buffer's device pixel ratio changes.
    if (stampRatio_ != key.ratio || stamp_.empty()) {
        BuildStamp(key.ratio);
    }
    if (drawn_ < distinct_.size()) {
        StampPoints(drawn_);
        drawn_ = distinct_.size();
    }
    // Because of its device pixel ratio, the image covers the clip area at logical size.
    painter->drawImage(key.area.topLeft(), cache_);
}

} // namespace platform_detail
