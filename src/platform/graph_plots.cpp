// The plot functions of graphs.h: series, points, shapes, deleting and counting plots.
// Each only changes data and marks the graph; the shared timer paints.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "platform/graph_widget.h"
#include "platform/graphs.h"
#include "platform/ui_types.h"

using platform_detail::FindGraph;
using platform_detail::IsValidColor;
using platform_detail::PlotLook;
using platform_detail::PlotStore;
using platform_detail::TalvexGraph;

namespace {

// The graph of a control that takes plots (not a strip chart).
TalvexGraph* PlotGraph(int panel, int control, int& error) {
    TalvexGraph* graph = FindGraph(panel, control, error);
    // FindGraph reports its own failure through error, and a strip chart is found but refused.
    // Callers therefore always see one path: a null return, with error holding the code to pass
    // back.
    if (graph != nullptr && graph->IsStripChart()) {
        error = UIE_BAD_VALUE_TYPE;
        return nullptr;
    }
    return graph;
}

// The colour is checked before the style, so on a false return look may already hold the colour
// and must not be used. Example: VAL_CONNECTED_POINTS gives a line with solid squares, while
// VAL_THIN_LINE sets marker -1, which LookKey packs as 0.
bool LookOfStyle(int plotStyle, int color, PlotLook& look) {
    if (!IsValidColor(color)) {
        return false;
    }
    look.color = color;
    switch (plotStyle) {
    case VAL_THIN_LINE:
        look.line = true;
        look.marker = -1;
        return true;
    case VAL_CONNECTED_POINTS:
        look.line = true;
        look.marker = VAL_SOLID_SQUARE;
        return true;
    case VAL_SCATTER:
        look.line = false;
        look.marker = VAL_SOLID_SQUARE;
        return true;
    default:
        return false;
    }
}

// Graph errors come before argument errors. A null x makes the store use the indices 0..count-1 as
// keys. On success this returns the store's new handle, otherwise the error code.
int PlotSeries(int panel, int control, const double* x, const double* y, int count, int plotStyle,
               int color) {
    int error = UIE_OK;
    TalvexGraph* graph = PlotGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    PlotLook look;
    // A null y also arrives from Widen for a null array or count < 1, so bad integer input ends up
    // here as UIE_BAD_VALUE_TYPE.
    if (count < 1 || y == nullptr || !LookOfStyle(plotStyle, color, look)) {
        return UIE_BAD_VALUE_TYPE;
    }
    const int handle = graph->Plots().AddSeries(x, y, count, look);
    graph->MarkDirty();
    return handle;
}

// Scratch space for converting integer samples, reused so that plotting every frame does
// not allocate once it has grown to the usual size.
std::vector<double>& Scratch(int which) {
    // There are two buffers so that PlotXY can widen x into slot 0 and y into slot 1 without one
    // overwriting the other. A returned pointer stays valid only until the next Widen on the same
    // slot. The store copies the values into its own containers before that happens.
    static std::vector<double> scratch[2];
    return scratch[which];
}

// Returns nullptr for null input or count < 1, and PlotSeries turns that into UIE_BAD_VALUE_TYPE.
// Shrinking with resize keeps the buffer's capacity.
const double* Widen(const uint16_t* values, int count, int which) {
    if (values == nullptr || count < 1) {
        return nullptr;
    }
    std::vector<double>& out = Scratch(which);
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<size_t>(i)] = values[i];
    }
    return out.data();
}

// The error for a call without its values: the graph's own error first.
int MissingValues(int panel, int control) {
    int error = UIE_OK;
    // Example: a null x aimed at a strip chart returns PlotGraph's UIE_BAD_VALUE_TYPE, while an
    // unknown control returns whatever FindGraph set.
    return PlotGraph(panel, control, error) == nullptr ? error : UIE_BAD_VALUE_TYPE;
}

// Points and shapes reject NaN and infinity outright, whereas series values that are not finite
// become gaps in the store.
bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

QBrush FillBrush(int fillColor) {
    // VAL_TRANSPARENT means no fill; any other colour fills solidly.
    return fillColor == VAL_TRANSPARENT ? QBrush(Qt::NoBrush)
                                        : QBrush(platform_detail::ColorFromInt(fillColor));
}

} // namespace

// Packs 0xRRGGBB with each component clamped to 0..255, so the result always passes IsValidColor.
// Example: (300, -5, 128) gives 0xFF0000 | 0 | 0x80 = 0xFF0080.
int MakeColor(int red, int green, int blue) {
    auto cut = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return (cut(red) << 16) | (cut(green) << 8) | cut(blue);
}

int PlotY(int panel, int control, const uint16_t* y, int count, int plotStyle, int color) {
    return PlotSeries(panel, control, nullptr, Widen(y, count, 0), count, plotStyle, color);
}

int PlotY(int panel, int control, const double* y, int count, int plotStyle, int color) {
    return PlotSeries(panel, control, nullptr, y, count, plotStyle, color);
}

int PlotXY(int panel, int control, const uint16_t* x, const uint16_t* y, int count, int plotStyle,
           int color) {
    // PlotSeries treats a null x as "use indices", so this check keeps a missing x array from
    // silently plotting against 0..count-1.
    if (x == nullptr || y == nullptr) {
        return MissingValues(panel, control);
    }
    return PlotSeries(panel, control, Widen(x, count, 0), Widen(y, count, 1), count, plotStyle,
                      color);
}

int PlotXY(int panel, int control, const double* x, const double* y, int count, int plotStyle,
           int color) {
    if (x == nullptr || y == nullptr) {
        return MissingValues(panel, control);
    }
    return PlotSeries(panel, control, x, y, count, plotStyle, color);
}

int PlotPoint(int panel, int control, double x, double y, int pointStyle, int color) {
    int error = UIE_OK;
    TalvexGraph* graph = PlotGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // The style check accepts every value from VAL_SOLID_SQUARE to VAL_EMPTY_CIRCLE inclusive.
    if (!Finite({x, y}) || pointStyle < VAL_SOLID_SQUARE || pointStyle > VAL_EMPTY_CIRCLE ||
        !IsValidColor(color)) {
        return UIE_BAD_VALUE_TYPE;
    }
    PlotLook look;
    look.line = false;
    look.marker = pointStyle;
    look.color = color;
    // With line false, the store puts the point in the point cloud for its look rather than in a
    // record.
    const int handle = graph->Plots().AddPoint(x, y, look);
    graph->MarkPointsDirty();
    return handle;
}

int PlotArc(int panel, int control, double x1, double y1, double x2, double y2, int beginAngle,
            int arcAngle, int lineColor, int fillColor) {
    int error = UIE_OK;
    TalvexGraph* graph = PlotGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (!Finite({x1, y1, x2, y2}) || !IsValidColor(lineColor) || !IsValidColor(fillColor)) {
        return UIE_BAD_VALUE_TYPE;
    }
    // Normalising the corners lets callers pass either diagonal. The top is the larger y because
    // the y axis grows upward.
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double bottom = std::min(y1, y2);
    const double top = std::max(y1, y2);
    int handle = 0;
    // Angles are in tenths of a degree, so ±3600 is a full turn. A full or larger turn becomes an
    // ellipse item, and beginAngle is then ignored.
    if (arcAngle >= 3600 || arcAngle <= -3600) {
        auto* ellipse = new QCPItemEllipse(graph);
        ellipse->topLeft->setCoords(left, top);
        ellipse->bottomRight->setCoords(right, bottom);
        ellipse->setPen(PlotStore::LinePen(lineColor));
        ellipse->setBrush(FillBrush(fillColor));
        ellipse->setAntialiased(false);
        ellipse->setSelectable(false);
        handle = graph->Plots().AddItem(ellipse);
    } else {
        // An arc: its outline as a curve, one vertex per 2 degrees at most. Filled arcs
        // are pie slices (the centre closes the outline).
        const double cx = (left + right) / 2.0;
        const double cy = (bottom + top) / 2.0;
        const double rx = (right - left) / 2.0;
        const double ry = (top - bottom) / 2.0;
        const double degrees = arcAngle / 10.0;
        // Example: arcAngle 900 is 90 degrees, so steps = ceil(45) + 1 = 46 vertices, which gives
        // 45 segments of 2 degrees. arcAngle 5 gives ceil(0.25) + 1 = 2, and arcAngle 0 also gives
        // 2 vertices at the same angle.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(degrees) / 2.0)) + 1);
        const bool pie = fillColor != VAL_TRANSPARENT;
        QVector<QCPCurveData> points;
        points.reserve(steps + 2);
        double t = 0.0;
        if (pie) {
            // t is the curve's sort key, increasing in insertion order. Placing the centre first
            // and last closes the pie slice.
            points.append(QCPCurveData(t++, cx, cy));
        }
        for (int i = 0; i < steps; ++i) {
            // Angles run counter-clockwise from the +x axis in plot coordinates, and a negative
            // arcAngle runs clockwise. rx and ry stretch the circle into the bounding ellipse.
            const double a =
                (beginAngle / 10.0 + degrees * i / (steps - 1)) * std::numbers::pi / 180.0;
            points.append(QCPCurveData(t++, cx + rx * std::cos(a), cy + ry * std::sin(a)));
        }
        if (pie) {
            points.append(QCPCurveData(t++, cx, cy));
        }
        auto* curve = new QCPCurve(graph->xAxis, graph->yAxis);
        // The t values are already ascending, so set is told the data is sorted.
        curve->data()->set(points, true);
        curve->setPen(PlotStore::LinePen(lineColor));
        curve->setBrush(FillBrush(fillColor));
        curve->setAntialiased(false);
        curve->setAntialiasedFill(false);
        curve->setSelectable(QCP::stNone);
        curve->setProperty(platform_detail::kShapeProperty, true); // an outline, not data
        handle = graph->Plots().AddPlottable(curve);
    }
    graph->MarkDirty();
    return handle;
}

int PlotRectangle(int panel, int control, double x1, double y1, double x2, double y2, int lineColor,
                  int fillColor) {
    int error = UIE_OK;
    TalvexGraph* graph = PlotGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    if (!Finite({x1, y1, x2, y2}) || !IsValidColor(lineColor) || !IsValidColor(fillColor)) {
        return UIE_BAD_VALUE_TYPE;
    }
    auto* rect = new QCPItemRect(graph);
    // The top-left corner takes the larger y, since y grows upward on the plot.
    rect->topLeft->setCoords(std::min(x1, x2), std::max(y1, y2));
    rect->bottomRight->setCoords(std::max(x1, x2), std::min(y1, y2));
    rect->setPen(PlotStore::LinePen(lineColor));
    rect->setBrush(FillBrush(fillColor));
    rect->setAntialiased(false);
    rect->setSelectable(false);
    const int handle = graph->Plots().AddItem(rect);
    graph->MarkDirty();
    return handle;
}

int DeleteGraphPlot(int panel, int control, int plotHandle, int drawMode) {
    int error = UIE_OK;
    // Uses FindGraph rather than PlotGraph, so deleting plots also works on strip charts.
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // The mode is checked before anything is deleted, so an invalid mode leaves every plot in
    // place.
    if (drawMode != VAL_IMMEDIATE_DRAW && drawMode != VAL_DELAYED_DRAW) {
        return UIE_BAD_VALUE_TYPE;
    }
    if (plotHandle == VAL_ALL_PLOTS) {
        graph->Plots().DeleteAll();
    } else {
        const int result = graph->Plots().Delete(plotHandle);
        // An unknown handle returns here, before the graph is marked or repainted.
        if (result != UIE_OK) {
            return result;
        }
    }
    graph->MarkDirty();
    if (drawMode == VAL_IMMEDIATE_DRAW) {
        // Paints at once instead of waiting for the shared repaint timer.
        graph->RepaintNow(true);
    }
    return UIE_OK;
}

int GetNumGraphPlots(int panel, int control, int& count) {
    int error = UIE_OK;
    TalvexGraph* graph = FindGraph(panel, control, error);
    if (graph == nullptr) {
        return error;
    }
    // The count includes baked plots and cloud points, not only the store's records.
    count = graph->Plots().Count();
    return UIE_OK;
}
