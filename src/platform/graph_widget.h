#pragma once

// The graph control of the panels: a QCustomPlot that is either a plain graph (plots with
// handles, cursors, operator zoom) or a strip chart (a fixed number of traces that scroll).
//
// Declared in a resource file as a custom widget:
//   <customwidgets><customwidget><class>TalvexGraph</class><extends>QWidget</extends>
//   <header>graph_widget.h</header></customwidget></customwidgets>
// ("TalvexStripChart" is accepted too and defaults graphKind to "stripchart").
//
// Dynamic properties (stdset="0"), all optional, read once after the panel is loaded:
//   graphKind        string  "graph" (default) or "stripchart"
//   traces           int     strip chart: number of traces, 1..16 (default 1)
//   traceColors      string  strip chart: trace colours in order, "#ff0000,#00ff00,#0000ff"
//   pointsPerScreen  int     strip chart: points kept and shown per trace, 2..1000000 (100)
//   xMin, xMax       double  x-axis range (default 0..10; strip charts 0..pointsPerScreen-1)
//   yMin, yMax       double  y-axis range (default 0..10)
//   xAutoscale       bool    x axis follows the data (default false)
//   yAutoscale       bool    y axis follows the data (default false)
//   xName, yName     string  axis names
//   title            string  text over the plot (ATTR_LABEL_TEXT)
//   cursors          int     0, 1 or 2 cursors (crosshairs), numbered from 1 (default 0)
//   cursorColor      string  cursor colour (default "#ff0000")
//   cursorSnap       bool    a cursor moved by the operator snaps to the nearest plotted
//                            point (nearest in pixels, among the points in view)
//   zoomEnabled      bool    Ctrl + left drag zooms to the dragged rectangle
//   gridVisible      bool    grid lines (default true)
//   background       string  colour of the plot area (default "#ffffff"; ATTR_TEXT_BGCOLOR)
//   autoscaleMargin  double  room left on each side of an autoscaled axis, as a fraction
//                            of the data's span, 0..0.5 (default 0: the data fill the axis)
//   alignGroup       string  graphs of one panel with the same name share their left and
//                            right margins (the widest any of them needs), so that graphs
//                            of the same width and x range show an x value at the same
//                            pixel column (graph_align.h)
// Tick steps follow the label sizes and the axis length, so that labels never touch
// (graph_ticks.h).
// Colours are "#rrggbb", "0xRRGGBB" or an int 0xRRGGBB. A range whose min is not below its
// max falls back to the default.
//
// Errors of the graph functions (graphs.h): UIE_BAD_PANEL, UIE_BAD_CONTROL (no such control,
// or the control is not a graph), UIE_BAD_VALUE_TYPE (a strip-chart operation on a plain
// graph or a plot on a strip chart; a bad count, style, colour, axis, mode or range),
// UIE_INDEX_OUT_OF_RANGE (unknown plot handle, cursor or trace number), UIE_BAD_ATTRIBUTE
// (unknown trace attribute).
//
// Operator input: a left press (and drag) inside the plot area of a graph with cursors
// moves the nearest cursor there (ties: the lower number) and sends EVENT_VAL_CHANGED with
// data1 = the cursor number, once per change of position;
// Ctrl + left drag (zoomEnabled) sets both axes to manual on the dragged rectangle and sends
// EVENT_ZOOM. A rectangle smaller than 3 pixels either way does not zoom.
//
// Painting: the plot functions only change data and mark the graph; one shared timer
// repaints marked, visible graphs at the screen's pace (hidden ones when they are shown),
// a moved cursor repaints only the cursor layer, and new single points only the layer of
// the point clouds (graph_cloud.h).

#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

#include "platform/graph_qcp.h"

#include "platform/graph_store.h"
#include "platform/graph_strip.h"

class QRubberBand;

namespace platform_detail {

class TalvexGraph : public QCustomPlot {
    Q_OBJECT

public:
    enum class Kind { Graph, StripChart };

    struct AxisScaling {
        int mode = 0; // VAL_MANUAL / VAL_AUTOSCALE
        double min = 0.0;
        double max = 10.0;
    };

    struct Cursor {
        QCPItemTracer* tracer = nullptr;
        double x = 0.0;
        double y = 0.0;
    };

    TalvexGraph(QWidget* parent, Kind defaultKind);
    ~TalvexGraph() override;
    TalvexGraph(const TalvexGraph&) = delete;
    TalvexGraph& operator=(const TalvexGraph&) = delete;

    // Applies the dynamic properties (see the top of this file).
    void Configure();

    bool IsStripChart() const { return kind_ == Kind::StripChart; }
    PlotStore& Plots() { return *plots_; }
    // Strip charts only (IsStripChart).
    StripChart& Strip() { return *strip_; }

    // Painting. MarkDirty: data, axes or looks changed (full repaint); MarkTracesDirty:
    // only a strip chart's points changed (repaints the traces' layer, unless autoscaling
    // then moves an axis); MarkCursorsDirty: only a cursor moved (repaints the cursor layer).
    void MarkDirty();
    void MarkTracesDirty();
    void MarkCursorsDirty();
    // Only single points were added (repaints the point clouds' layer, unless autoscaling
    // then moves an axis).
    void MarkPointsDirty();
    bool NeedsRepaint() const { return dirty_ || tracesDirty_ || cursorsDirty_ || pointsDirty_; }
    // Brings the strip-chart data and the autoscaled axes up to date (no painting).
    void PrepareData();
    // Paints pending changes now; immediate = repaint the widget at once, else queue it.
    void RepaintNow(bool immediate);
    // Set by the shared repaint timer's list.
    bool queued = false;

    // Axes: 0 = x, 1 = y.
    int SetScaling(int axis, int mode, double min, double max);
    void Scaling(int axis, int& mode, double& min, double& max);

    // Cursors, numbered from 1.
    int CursorCount() const { return cursorCount_; }
    bool CursorSnap() const { return cursorSnap_; }
    void SetCursorPosition(int cursor, double x, double y);
    void CursorPosition(int cursor, double& x, double& y) const;
    bool ZoomEnabled() const { return zoomEnabled_; }

    // Looks (control attributes).
    void SetTitle(const QString& text);
    QString Title() const;
    void SetPlotBackground(int color);
    int PlotBackground() const { return plotBackground_; }
    // Points per screen of a strip chart: empties it and resets the x axis.
    int SetPointsPerScreen(int points);

    // The nearest plotted point in view to a pixel position; false when none is in view.
    bool NearestPlottedPoint(const QPointF& pixel, double& x, double& y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Drag { None, Cursor, Zoom };

    void ApplyAutoscale();
    bool RepaintLayersOnly(QCPLayer* layer, bool immediate);
    void GiveTracesTheirOwnBuffer();
    void ApplyManualRanges();
    void CreateCursors(int count, const QColor& color);
    void MoveCursorByOperator(int cursor, const QPointF& pixel);
    int NearestCursor(const QPointF& pixel) const;
    QPointF ClampToPlotArea(const QPointF& pixel) const;
    void FinishZoom(const QPointF& end);

    Kind kind_;
    std::unique_ptr<PlotStore> plots_;
    std::unique_ptr<StripChart> strip_;
    std::array<AxisScaling, 2> scaling_{};
    std::array<Cursor, 2> cursors_{};
    int cursorCount_ = 0;
    bool cursorSnap_ = false;
    bool zoomEnabled_ = false;
    double autoscaleMargin_ = 0.0; // of the data's span, on each side of an autoscaled axis
    int plotBackground_ = 0xFFFFFF;
    QCPLayer* cursorLayer_ = nullptr;
    QCPTextElement* title_ = nullptr;
    bool configured_ = false;
    QCPLayer* tracesLayer_ = nullptr; // strip charts: the traces' own paint buffer
    bool dirty_ = false;              // needs a full repaint
    bool tracesDirty_ = false;        // needs the strip chart's traces repainted
    bool cursorsDirty_ = false;       // needs the cursor layer repainted
    bool pointsDirty_ = false;        // needs the point clouds' layer repainted
    bool rangesStale_ = true;         // autoscaled axes need recomputing

    Drag drag_ = Drag::None;
    int dragCursor_ = 0;
    QPointF zoomOrigin_;
    QRubberBand* rubberBand_ = nullptr;
};

// Set on plottables that draw a shape's outline (arcs): cursors do not snap to them.
inline constexpr const char* kShapeProperty = "talvexShape";

// The graph widget of a control, or nullptr when the control is not a graph.
TalvexGraph* AsGraph(QWidget* widget);
// The graph of a panel's control; on failure nullptr and error = UIE_BAD_PANEL or
// UIE_BAD_CONTROL (no such control, or not a graph).
TalvexGraph* FindGraph(int panel, int control, int& error);

// The shared repaint timer (graph_repaint.cpp).
void QueueRepaint(TalvexGraph* graph);
void ForgetQueuedGraph(TalvexGraph* graph);
void ResumeRepaints();
// Redraws the queued graphs that are visible now and starts the repaint timer's interval
// anew (a live loop draws its display frames itself).
void RepaintQueuedGraphsNow();

} // namespace platform_detail
