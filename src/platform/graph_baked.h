#pragma once

// Inside the layer only: the oldest points of a shared line curve, kept as pixels.
//
// A graph that is given one short connected series after another for hours (a line per
// recorded row) would hold every point it was ever given. Past a cap, the store hands the
// oldest points of such a curve to this plottable, which draws them once into an image
// framed by the axes and the plot area of that moment, exactly as the curve would, and
// forgets them. The image is copied on every repaint; when the axes or the plot area have
// changed since, it is mapped onto the new frame pixel by pixel (old lines keep their
// place within a pixel; a narrowing frame merges pixels, a widening one stretches them).
// Its ranges keep counting in autoscaling.

#include <QImage>
#include <QPointer>
#include <QRect>

#include <vector>

#include "platform/graph_qcp.h"

namespace platform_detail {

class BakedLines : public QCPAbstractPlottable {
    Q_OBJECT

public:
    BakedLines(QCPAxis* keyAxis, QCPAxis* valueAxis);
    ~BakedLines() override;

    // Where data coordinates land in device pixels of an image of the plot area.
    struct Frame {
        QRect area; // the image's rectangle in the plot's coordinates
        QCPRange keys;
        QCPRange values;
        double ratio = 1.0;
        // The pixels of the ranges' ends: x of keys.lower, keys.upper; y of values.lower,
        // values.upper.
        double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
        bool Valid() const;
        bool operator==(const Frame& other) const;
    };

    // Draws a run of points of `source` (non-finite points are gaps) into the image, framed
    // by the plot as it stands: laid out and with its axes up to date, the curve's own
    // drawing paints them, so the picture is the one the curve showed (but where the
    // rasteriser ends a line at the cut a pixel differently).
    void Bake(const QCPCurve* source, const QCPCurveData* begin, const QCPCurveData* end);
    void Clear();
    bool IsEmpty() const { return !haveRange_; }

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
    Frame CurrentFrame() const;
    Frame FrameFor(const QCPRange& keys, const QCPRange& values) const;
    static QImage Remap(const QImage& image, const Frame& from, const Frame& to);
    void Widen(double key, double value);
    void DrawInFrame(const Frame& frame, const QCPCurve* source, const QCPCurveData* begin,
                     const QCPCurveData* end, QCPPainter& painter) const;

    // Paints baked points with the curve's own drawing; hidden, empty between bakes.
    class Painter;
    QPointer<Painter> painter_; // owned by the plot, which may delete it first
    QImage baked_;
    Frame bakedFrame_;
    QImage shown_; // baked_ mapped onto shownFrame_
    Frame shownFrame_;
    bool shownValid_ = false;
    bool haveRange_ = false;
    QCPRange keyRange_;
    QCPRange valueRange_;
};

} // namespace platform_detail
