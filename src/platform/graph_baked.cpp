// The oldest points of a shared line curve, drawn once into an image and forgotten.

#include "platform/graph_baked.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform_detail {

namespace {

// The image of a plot without a size yet (mapped onto the plot once it has one).
constexpr int kUnplacedWidth = 400;
constexpr int kUnplacedHeight = 300;

bool Finite(const QCPCurveData& point) {
    return std::isfinite(point.key) && std::isfinite(point.value);
}

// Device pixel edges of one axis of `from`, mapped onto `to`: the source column or row i
// covers [start[i], end[i]) of the target.
void MapEdges(int count, double fromOrigin, double fromRatio, double fromLower, double fromUpper,
              double fromPixelLower, double fromPixelUpper, double toOrigin, double toRatio,
              double toLower, double toUpper, double toPixelLower, double toPixelUpper,
              int targetCount, std::vector<int>& start, std::vector<int>& end) {
    start.resize(static_cast<size_t>(count));
    end.resize(static_cast<size_t>(count));
    const double fromScale = (fromUpper - fromLower) / (fromPixelUpper - fromPixelLower);
    const double toScale = (toPixelUpper - toPixelLower) / (toUpper - toLower);
    auto map = [&](double devicePixel) {
        const double pixel = fromOrigin + devicePixel / fromRatio;
        const double coord = fromLower + (pixel - fromPixelLower) * fromScale;
        return (toPixelLower + (coord - toLower) * toScale - toOrigin) * toRatio;
    };
    for (int i = 0; i < count; ++i) {
        const double a = map(i);
        const double b = map(i + 1);
        const int first = static_cast<int>(std::lround(std::min(a, b)));
        const int last = std::max(first + 1, static_cast<int>(std::lround(std::max(a, b))));
        start[static_cast<size_t>(i)] = std::clamp(first, 0, targetCount);
        end[static_cast<size_t>(i)] = std::clamp(last, 0, targetCount);
    }
}

// Painting one of the curve's markers twice on one spot leaves the pixels of painting it
// once: no smoothing, and opaque pen and fill.
bool MarkersRepaintAlike(const QCPCurve& curve) {
    const QCPScatterStyle& markers = curve.scatterStyle();
    if (markers.isNone() || curve.antialiasedScatters()) {
        return false;
    }
    const QPen pen = markers.isPenDefined() ? markers.pen() : curve.pen();
    const QBrush brush = markers.brush();
    const bool penOpaque = pen.style() == Qt::NoPen || pen.color().alpha() == 255;
    const bool brushOpaque = brush.style() == Qt::NoBrush ||
                             (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255);
    return penOpaque && brushOpaque && markers.shape() != QCPScatterStyle::ssPixmap &&
           markers.shape() != QCPScatterStyle::ssCustom;
}

} // namespace

class BakedLines::Painter : public QCPCurve {
public:
    using QCPCurve::QCPCurve;
    void DrawOn(QCPPainter* painter) {
        applyDefaultAntialiasingHint(painter);
        draw(painter);
    }
};

bool BakedLines::Frame::Valid() const {
    return !area.isEmpty() && keys.size() > 0 && values.size() > 0 && x1 != x0 && y1 != y0;
}

bool BakedLines::Frame::operator==(const Frame& other) const {
    return area == other.area && keys == other.keys && values == other.values &&
           ratio == other.ratio && x0 == other.x0 && x1 == other.x1 && y0 == other.y0 &&
           y1 == other.y1;
}

BakedLines::BakedLines(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setAntialiased(false);
    setAntialiasedScatters(false);
    setSelectable(QCP::stNone);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
}

BakedLines::~BakedLines() {
    if (painter_ != nullptr && parentPlot() != nullptr) {
        parentPlot()->removePlottable(painter_);
    }
}

// Invalid for a plot not laid out yet.
BakedLines::Frame BakedLines::CurrentFrame() const {
    if (clipRect().isEmpty()) {
        return Frame();
    }
    return FrameFor(keyAxis()->range(), valueAxis()->range());
}

// The plot with the given ranges. The image covers the whole plot, so that points are
// painted at the very coordinates the plot paints them at (a translated painter may round
// a marker's corner otherwise).
BakedLines::Frame BakedLines::FrameFor(const QCPRange& keys, const QCPRange& values) const {
    Frame frame;
    frame.area = parentPlot()->viewport();
    frame.keys = keys;
    frame.values = values;
    frame.ratio = parentPlot()->bufferDevicePixelRatio();
    if (clipRect().isEmpty()) {
        if (frame.area.isEmpty()) {
            frame.area = QRect(0, 0, kUnplacedWidth, kUnplacedHeight);
        }
        frame.x0 = frame.area.left();
        frame.x1 = frame.area.right();
        frame.y0 = frame.area.bottom();
        frame.y1 = frame.area.top();
        return frame;
    }
    const QCPRange keyNow = keyAxis()->range();
    const QCPRange valueNow = valueAxis()->range();
    // Pixels of the range ends as the axes place them.
    const double kx0 = keyAxis()->coordToPixel(keyNow.lower);
    const double kx1 = keyAxis()->coordToPixel(keyNow.upper);
    const double vy0 = valueAxis()->coordToPixel(valueNow.lower);
    const double vy1 = valueAxis()->coordToPixel(valueNow.upper);
    frame.x0 = kx0;
    frame.x1 = kx1;
    frame.y0 = vy0;
    frame.y1 = vy1;
    return frame;
}

void BakedLines::Widen(double key, double value) {
    if (!haveRange_) {
        keyRange_ = QCPRange(key, key);
        valueRange_ = QCPRange(value, value);
        haveRange_ = true;
        return;
    }
    keyRange_.expand(key);
    valueRange_.expand(value);
}

void BakedLines::Bake(const QCPCurve* source, const QCPCurveData* begin, const QCPCurveData* end) {
    for (const QCPCurveData* p = begin; p != end; ++p) {
        if (Finite(*p)) {
            Widen(p->key, p->value);
        }
    }
    if (!haveRange_) {
        return;
    }
    Frame frame = CurrentFrame();
    const bool current = frame.Valid();
    if (!current) {
        // Axes not set yet (a graph never shown): frame the points themselves.
        QCPRange keys = keyRange_;
        QCPRange values = valueRange_;
        keys.expand(keys.upper + 1.0);
        values.expand(values.upper + 1.0);
        frame = FrameFor(keys, values);
        if (!frame.Valid()) {
            return;
        }
    }
    if (baked_.isNull()) {
        const QSize size(static_cast<int>(std::ceil(frame.area.width() * frame.ratio)),
                         static_cast<int>(std::ceil(frame.area.height() * frame.ratio)));
        baked_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        baked_.fill(Qt::transparent);
    } else if (!(bakedFrame_ == frame)) {
        baked_ = Remap(baked_, bakedFrame_, frame);
    }
    baked_.setDevicePixelRatio(frame.ratio);
    bakedFrame_ = frame;
    shownValid_ = false;

    QCPPainter painter(&baked_);
    painter.setAntialiasing(false);
    painter.translate(-frame.area.topLeft()); // none: the plot's viewport starts at 0, 0
    // As the plot's layer clips its plottables.
    painter.setClipRect(current ? clipRect().translated(0, -1) : frame.area);
    if (!current) {
        DrawInFrame(frame, source, begin, end, painter);
        return;
    }
    if (painter_ == nullptr) {
        painter_ = new Painter(keyAxis(), valueAxis());
        painter_->setVisible(false); // neither painted nor autoscaled nor snapped to
    }
    painter_->setPen(source->pen());
    painter_->setBrush(Qt::NoBrush);
    painter_->setLineStyle(source->lineStyle());
    painter_->setScatterStyle(source->scatterStyle());
    painter_->setAntialiased(source->antialiased());
    painter_->setAntialiasedScatters(source->antialiasedScatters());
    QVector<QCPCurveData> points(begin, end);
    for (int i = 0; i < points.size(); ++i) {
        points[i].t = i;
    }
    painter_->data()->set(points, true);
    if (!MarkersRepaintAlike(*source)) {
        painter_->DrawOn(&painter);
        painter_->data()->clear();
        return;
    }
    // A plot that continues the one before it starts on that plot's last point, so most
    // positions come twice; an opaque marker painted twice on one spot paints the same
    // pixels. The curve paints its line first and its markers over it, and so do these two
    // passes: the whole line, then each marker once.
    painter_->setScatterStyle(QCPScatterStyle());
    painter_->DrawOn(&painter);
    const auto repeats = [](const QCPCurveData& a, const QCPCurveData& b) {
        return a.key == b.key && a.value == b.value;
    };
    points.erase(std::unique(points.begin(), points.end(), repeats), points.end());
    for (int i = 0; i < points.size(); ++i) {
        points[i].t = i;
    }
    painter_->data()->set(points, true);
    painter_->setLineStyle(QCPCurve::lsNone);
    painter_->setScatterStyle(source->scatterStyle());
    painter_->DrawOn(&painter);
    painter_->data()->clear();
}

// For a plot not laid out yet: the line in runs between gaps, then the markers, as the
// curve draws them, at pixels of the given frame.
void BakedLines::DrawInFrame(const Frame& frame, const QCPCurve* source, const QCPCurveData* begin,
                             const QCPCurveData* end, QCPPainter& painter) const {
    auto toPixel = [&](const QCPCurveData& p) {
        return QPointF(frame.x0 +
                           (p.key - frame.keys.lower) / frame.keys.size() * (frame.x1 - frame.x0),
                       frame.y0 + (p.value - frame.values.lower) / frame.values.size() *
                                      (frame.y1 - frame.y0));
    };
    const QPen pen = source->lineStyle() == QCPCurve::lsNone ? QPen(Qt::NoPen) : source->pen();
    painter.setBrush(Qt::NoBrush);
    if (pen.style() != Qt::NoPen && pen.color().alpha() != 0) {
        painter.setPen(pen);
        QPolygonF run;
        for (const QCPCurveData* p = begin; p != end; ++p) {
            if (Finite(*p)) {
                run.append(toPixel(*p));
            } else if (!run.isEmpty()) {
                painter.drawPolyline(run);
                run.clear();
            }
        }
        if (!run.isEmpty()) {
            painter.drawPolyline(run);
        }
    }
    const QCPScatterStyle markers = source->scatterStyle();
    if (!markers.isNone()) {
        markers.applyTo(&painter, source->pen());
        for (const QCPCurveData* p = begin; p != end; ++p) {
            if (Finite(*p)) {
                markers.drawShape(&painter, toPixel(*p));
            }
        }
    }
}

void BakedLines::Clear() {
    baked_ = QImage();
    shown_ = QImage();
    shownValid_ = false;
    haveRange_ = false;
}

QImage BakedLines::Remap(const QImage& image, const Frame& from, const Frame& to) {
    const QSize size(static_cast<int>(std::ceil(to.area.width() * to.ratio)),
                     static_cast<int>(std::ceil(to.area.height() * to.ratio)));
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    std::vector<int> colStart, colEnd, rowStart, rowEnd;
    MapEdges(image.width(), from.area.left(), from.ratio, from.keys.lower, from.keys.upper, from.x0,
             from.x1, to.area.left(), to.ratio, to.keys.lower, to.keys.upper, to.x0, to.x1,
             size.width(), colStart, colEnd);
    MapEdges(image.height(), from.area.top(), from.ratio, from.values.lower, from.values.upper,
             from.y0, from.y1, to.area.top(), to.ratio, to.values.lower, to.values.upper, to.y0,
             to.y1, size.height(), rowStart, rowEnd);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) {
                continue;
            }
            for (int ty = rowStart[static_cast<size_t>(y)]; ty < rowEnd[static_cast<size_t>(y)];
                 ++ty) {
                auto* target = reinterpret_cast<std::uint32_t*>(out.scanLine(ty));
                for (int tx = colStart[static_cast<size_t>(x)]; tx < colEnd[static_cast<size_t>(x)];
                     ++tx) {
                    target[tx] = line[x];
                }
            }
        }
    }
    return out;
}

double BakedLines::selectTest(const QPointF&, bool, QVariant*) const {
    return -1.0; // not selectable
}

QCPRange BakedLines::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    foundRange = haveRange_ && inSignDomain == QCP::sdBoth;
    return foundRange ? keyRange_ : QCPRange();
}

QCPRange BakedLines::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange&) const {
    foundRange = haveRange_ && inSignDomain == QCP::sdBoth;
    return foundRange ? valueRange_ : QCPRange();
}

void BakedLines::drawLegendIcon(QCPPainter*, const QRectF&) const {}

void BakedLines::draw(QCPPainter* painter) {
    if (baked_.isNull()) {
        return;
    }
    const Frame frame = CurrentFrame();
    if (!frame.Valid()) {
        return;
    }
    if (frame == bakedFrame_) {
        painter->drawImage(frame.area.topLeft(), baked_);
        return;
    }
    if (!shownValid_ || !(shownFrame_ == frame)) {
        shown_ = Remap(baked_, bakedFrame_, frame);
        shown_.setDevicePixelRatio(frame.ratio);
        shownFrame_ = frame;
        shownValid_ = true;
    }
    painter->drawImage(frame.area.topLeft(), shown_);
}

} // namespace platform_detail
