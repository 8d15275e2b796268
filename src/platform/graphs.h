#pragma once

// Graph and strip-chart controls.
//
// Plot operations set data only; the layer repaints each changed, visible graph at
// the screen's pace, so plotting on every measurement frame stays cheap. Each plot
// returns a positive plot handle (or a negative UiError); DeleteGraphPlot with
// VAL_ALL_PLOTS removes every plot of a graph. Cursors are numbered 1 and 2; the
// resource file says how many a graph has and whether they snap to plotted points.
// A graph may be zoomed by the operator with Ctrl and a dragged rectangle, which
// sets both axes to manual and sends EVENT_ZOOM; moving a cursor sends
// EVENT_VAL_CHANGED.

#include <cstdint>

#include "platform/ui_types.h"

enum GraphAxis : int {
    VAL_XAXIS = 0,
    VAL_LEFT_YAXIS = 1,
};

enum AxisScalingMode : int {
    VAL_MANUAL = 0,
    VAL_AUTOSCALE = 1,
};

enum PlotStyle : int {
    VAL_THIN_LINE = 0,        // points joined by a line, no markers
    VAL_CONNECTED_POINTS = 1, // markers joined by a line
    VAL_SCATTER = 2,          // markers only
};

enum PointStyle : int {
    VAL_SOLID_SQUARE = 0,
    VAL_SIMPLE_DOT = 1,
    VAL_SMALL_CROSS = 2,
    VAL_SOLID_CIRCLE = 3,
    VAL_EMPTY_CIRCLE = 4,
};

enum TraceAttribute : int {
    ATTR_TRACE_VISIBLE = 600, // int 0/1
    ATTR_TRACE_COLOR,         // int 0xRRGGBB
    ATTR_TRACE_POINT_STYLE,   // int PointStyle
};

enum : int {
    VAL_ALL_PLOTS = -1,
    VAL_IMMEDIATE_DRAW = 1, // DeleteGraphPlot: repaint now
    VAL_DELAYED_DRAW = 2,   // DeleteGraphPlot: repaint with the next plot
};

// 0xRRGGBB from three components, each cut to 0..255.
int MakeColor(int red, int green, int blue);

int PlotY(int panel, int control, const uint16_t* y, int count, int plotStyle, int color);
int PlotY(int panel, int control, const double* y, int count, int plotStyle, int color);
int PlotXY(int panel, int control, const uint16_t* x, const uint16_t* y, int count, int plotStyle,
           int color);
int PlotXY(int panel, int control, const double* x, const double* y, int count, int plotStyle,
           int color);
int PlotPoint(int panel, int control, double x, double y, int pointStyle, int color);
// Ellipse (or arc) inside the box (x1, y1)-(x2, y2); angles in tenths of a degree.
// fillColor VAL_TRANSPARENT leaves it unfilled.
int PlotArc(int panel, int control, double x1, double y1, double x2, double y2, int beginAngle,
            int arcAngle, int lineColor, int fillColor);
int PlotRectangle(int panel, int control, double x1, double y1, double x2, double y2, int lineColor,
                  int fillColor);
int DeleteGraphPlot(int panel, int control, int plotHandle, int drawMode);
int GetNumGraphPlots(int panel, int control, int& count);

// Strip charts: values are interleaved by trace (t1, t2, ..., t1, t2, ...); the chart
// keeps the latest ATTR_POINTS_PER_SCREEN points per trace. Setting that attribute
// empties the chart. The number of traces comes from the resource file.
int PlotStripChart(int panel, int control, const double* values, int count);
int ClearStripChart(int panel, int control);
// The points a strip chart shows for one trace (1-based), oldest first; for tests
// and for the operator's export. Returns the count copied.
int GetStripChartTrace(int panel, int control, int trace, double* values, int maxCount);

int SetGraphCursor(int panel, int control, int cursor, double x, double y);
int GetGraphCursor(int panel, int control, int cursor, double& x, double& y);
int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max);
int GetAxisScalingMode(int panel, int control, int axis, int& mode, double& min, double& max);
int SetTraceAttribute(int panel, int control, int trace, int attribute, int value);
int GetTraceAttribute(int panel, int control, int trace, int attribute, int& value);

// Repaints every graph with pending changes now (normally done at the screen's pace).
int RefreshGraphs();
