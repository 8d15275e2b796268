// Tick steps from the label sizes and the axis length.

#include "platform/graph_ticks.h"

#include <QSharedPointer>

#include <algorithm>
#include <cmath>

namespace platform_detail {

namespace {

// The next readable step above a step: 1, 2, 2.5, 5 times a power of ten.
double NextReadableStep(double step) {
    // Magnitude is the power of ten at or below the step. Example: step 300 gives magnitude 100
    // and mantissa 3, so the result is 500. For step 250 the mantissa is 2.5, and the small
    // tolerance keeps rounding from returning 2.5 itself, so the result is also 500. The step must
    // be finite and positive.
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m > mantissa * (1.0 + 1e-9)) {
            return m * magnitude;
        }
    }
    return 20.0 * magnitude;
}

} // namespace

int AxisLength(const QCPAxis* axis) {
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    const QRect rect = axis->axisRect()->rect();
    const int length = horizontal ? rect.width() : rect.height();
    // Before the first layout the axis rect is empty, so the viewport less 60 pixels stands in,
    // never below 1.
    if (length > 0) {
        return length;
    }
    const QRect viewport = axis->parentPlot()->viewport();
    return std::max(1, (horizontal ? viewport.width() : viewport.height()) - 60);
}

int TickLabelExtent(const QCPAxis* axis, const QFontMetrics& metrics, const QString& label) {
    // Labels on a vertical axis stack one above another, so only the font height matters there.
    if (axis->orientation() == Qt::Vertical) {
        return metrics.height();
    }
    return metrics.boundingRect(label).width();
}

bool ReadableTicker::LabelsFit(double step, const QCPRange& range, const QLocale& locale,
                               QChar formatChar, int precision, int length) {
    QVector<double> ticks = createTickVector(step, range);
    trimTicks(range, ticks, false);
    // Fewer than two ticks inside the range cannot overlap.
    if (ticks.size() < 2) {
        return true;
    }
    const QFontMetrics metrics(axis_->tickLabelFont());
    int widest = 0;
    for (double tick : ticks) {
        widest =
            std::max(widest, TickLabelExtent(axis_, metrics,
                                             getTickLabel(tick, locale, formatChar, precision)));
    }
    // Gives the pixel distance between neighbouring ticks. Example: step 100 over a range of 1000
    // on 400 pixels gives 40 px, which fits only if the widest label is at most 32 px (40 minus
    // the 8 px gap).
    const double stepPixels = step / range.size() * length;
    return stepPixels >= widest + kTickLabelGap;
}

void ReadableTicker::generate(const QCPRange& range, const QLocale& locale, QChar formatChar,
                              int precision, QVector<double>& ticks, QVector<double>* subTicks,
                              QVector<QString>* tickLabels) {
    const int length = AxisLength(axis_);
    // With an empty rect the length is recorded as 0, which never equals AxisLength (at least 1),
    // so TicksStale asks for one more layout once real sizes are known.
    chosenForLength_ = axis_->axisRect()->rect().isEmpty() ? 0 : length;
    forcedStep_ = 0.0;
    // Calls the base class explicitly to get its default step and skip the override. The loop
    // widens the step at most 64 times and stops early once one step spans the whole range.
    double step = QCPAxisTicker::getTickStep(range);
    bool fits = true;
    if (std::isfinite(step) && step > 0.0 && range.size() > 0.0) {
        for (int i = 0; i < 64; ++i) {
            fits = LabelsFit(step, range, locale, formatChar, precision, length);
            if (fits || step >= range.size()) {
                break;
            }
            step = NextReadableStep(step);
        }
        forcedStep_ = step;
    }
    // The base generate asks the overridden getTickStep for its step, which returns forcedStep_.
    QCPAxisTicker::generate(range, locale, formatChar, precision, ticks, subTicks, tickLabels);
    // An axis too short for two labels shows one.
    if (!fits && ticks.size() > 1) {
        ticks.resize(1);
        if (tickLabels != nullptr && tickLabels->size() > 1) {
            tickLabels->resize(1);
        }
        if (subTicks != nullptr) {
            subTicks->clear();
        }
    }
}

double ReadableTicker::getTickStep(const QCPRange& range) {
    // forcedStep_ is 0 when generate found no usable default step or range, and the base class's
    // step is used instead.
    return forcedStep_ > 0.0 ? forcedStep_ : QCPAxisTicker::getTickStep(range);
}

void UseReadableTicks(QCustomPlot* plot) {
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new ReadableTicker(axis)));
    }
}

bool TicksStale(const QCustomPlot* plot) {
    for (const QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
        const auto* ticker = dynamic_cast<const ReadableTicker*>(axis->ticker().data());
        if (ticker != nullptr && ticker->ChosenForLength() != AxisLength(axis)) {
            return true;
        }
    }
    return false;
}

void Relayout(QCustomPlot* plot) {
    // Runs the layout phases in the order QCustomPlot's replot uses: preparation, then margins,
    // then layout.
    plot->plotLayout()->update(QCPLayoutElement::upPreparation);
    plot->plotLayout()->update(QCPLayoutElement::upMargins);
    plot->plotLayout()->update(QCPLayoutElement::upLayout);
}

} // namespace platform_detail
