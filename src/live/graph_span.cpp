/*
 * Works out the reach of the live colour graphs. SpanAndCentre widens a taught extent to take in
 * the current value, and PlaneView turns two such reaches into equal-width plane axes with a
 * margin. Small helpers place the intensity cursor, split COLOR into output bits and give the
 * chart maxima.
 */
#include "live/graph_span.h"

#include <algorithm>

SpanCentre SpanAndCentre(int32_t v, int32_t lo, int32_t hi) {
    // Three tests in this order, a later true one overriding an earlier one, so that an
    // extent whose ends are crossed still gives a defined answer.
    SpanCentre result;
    // Example: v 150 against extent [0, 100] gives span 150 and centre 75.
    if (v > hi) {
        result.span = v - lo;
        result.centre = lo + result.span / 2;
    }
    if (v < lo) {
        result.span = hi - v;
        result.centre = v + result.span / 2;
    }
    if (lo <= v && v <= hi) {
        result.span = hi - lo;
        result.centre = lo + result.span / 2;
    }
    return result;
}

PlaneRanges PlaneView(SpanCentre a, SpanCentre b) {
    // Example: spans 150 and 60 give half 75, so a centre of 75 yields an axis from -25 to 175.
    const int32_t half = std::max(a.span, b.span) / 2;
    PlaneRanges view;
    view.horizontal = {a.centre - half - kViewMargin, a.centre + half + kViewMargin};
    view.vertical = {b.centre - half - kViewMargin, b.centre + half + kViewMargin};
    return view;
}

int32_t IntensityCursorPosition(uint16_t intensity, int calcMode) {
    const int32_t value = intensity;
    if (calcMode == kCalcModeSiM2D && value > kIntensityCursorCapSiM) {
        return kIntensityCursorCapSiM;
    }
    return value;
}

bool IsThreeDimensional(int calcMode) {
    return calcMode >= kCalcModeXyInt3D;
}

OutputBits OutputBitsFromColour(uint16_t colour) {
    int n = colour;
    OutputBits bits;
    bits.out1 = n >= 2 ? 1 : 0;
    // Colour 255 sets out1, then n falls to 253 and out0 is set too.
    if (n >= 2) {
        n -= 2;
    }
    bits.out0 = n >= 1 ? 1 : 0;
    return bits;
}

int32_t CoordinateChartMaximum(int calcMode, int chart) {
    if (calcMode == kCalcModeSiM2D || calcMode == kCalcModeSiM3D) {
        switch (chart) {
        case CHART_X:
            return 10000;
        case CHART_Y:
            return 5000;
        default:
            return 1200;
        }
    }
    return 4096;
}
