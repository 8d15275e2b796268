#pragma once

// Inside the layer only: the tick steps of a graph's axes, chosen so that no two tick
// labels touch. QCustomPlot's own ticker aims at a tick count and ignores how wide the
// labels are, so "1100 1200 1300" runs together on a narrow axis.

#include <QFontMetrics>
#include <QString>
#include <QVector>

#include "platform/graph_qcp.h"

namespace platform_detail {

// Pixels kept free between two neighbouring tick labels.
inline constexpr int kTickLabelGap = 8;

// A ticker bound to one axis: starts from a readable step for about five ticks and widens
// it (1, 2, 2.5, 5 × 10^n) until the labels of the axis's length fit side by side (x) or
// one above the other (y).
class ReadableTicker : public QCPAxisTicker {
public:
    explicit ReadableTicker(QCPAxis* axis) : axis_(axis) {}

    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

    // The axis length in pixels the last ticks were chosen for.
    int ChosenForLength() const { return chosenForLength_; }

protected:
    double getTickStep(const QCPRange& range) override;

private:
    bool LabelsFit(double step, const QCPRange& range, const QLocale& locale, QChar formatChar,
                   int precision, int length);

    QCPAxis* axis_;
    double forcedStep_ = 0.0;
    int chosenForLength_ = 0;
};

// The pixel length along the axis, or the widget's size less typical margins before the
// first layout.
int AxisLength(const QCPAxis* axis);
// The space one tick label takes along its axis: its width on a horizontal axis, the
// font's height on a vertical one.
int TickLabelExtent(const QCPAxis* axis, const QFontMetrics& metrics, const QString& label);

// Gives both axes of a plot the readable ticker.
void UseReadableTicks(QCustomPlot* plot);
// True when an axis got a length other than the one its ticks were chosen for: QCustomPlot
// chooses ticks before the layout, so the first show and a resize need a second layout.
bool TicksStale(const QCustomPlot* plot);
// Lays a plot out again, as its replot does before painting.
void Relayout(QCustomPlot* plot);

} // namespace platform_detail
