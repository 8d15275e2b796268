// Writing an accepted measurement record to every live display, and redrawing the strip
// charts and colour graphs. Runs once per frame inside the GO and recorder loops, so it
// writes numbers as numbers, plots from fixed arrays and leaves repainting to the graph
// layer's own pace.

#include "live/live_displays.h"

#include "live/graph_span.h"
#include "live/live_display_state.h"
#include "live/measurement_record.h"
#include "live/taught_extent.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/graphs.h"

namespace {

// The RED, GREEN, BLUE numbers of one panel.
struct RgbNumbers {
    int red;
    int green;
    int blue;
};

constexpr RgbNumbers kDataPageRgb[] = {
    {DATA_RGB_NUM_RED, DATA_RGB_NUM_GREEN, DATA_RGB_NUM_BLUE},
    {DATA_XYI_NUM_RED, DATA_XYI_NUM_GREEN, DATA_XYI_NUM_BLUE},
    {DATA_2D_NUM_RED, DATA_2D_NUM_GREEN, DATA_2D_NUM_BLUE},
};

// Words 14 to 19 of the record, in order.
constexpr int kMinMaxNumbers[] = {DATA_RGB_NUM_MIN_RED,   DATA_RGB_NUM_MAX_RED,
                                  DATA_RGB_NUM_MIN_GREEN, DATA_RGB_NUM_MAX_GREEN,
                                  DATA_RGB_NUM_MIN_BLUE,  DATA_RGB_NUM_MAX_BLUE};

// The evaluation modes above this one (COL2 and the three THD modes) report the outputs.
constexpr uint16_t kLastModeWithoutOutputs = 2;

// The intensity graph of the 2D page shows its cursor at this height.
constexpr double kIntensityCursorHeight = 50.0;

void ShowRgb(int panel, const RgbNumbers& numbers, const uint16_t* record) {
    SetCtrlVal(panel, numbers.red, static_cast<int>(record[RW_RED]));
    SetCtrlVal(panel, numbers.green, static_cast<int>(record[RW_GREEN]));
    SetCtrlVal(panel, numbers.blue, static_cast<int>(record[RW_BLUE]));
}

// Redraws a strip chart with the whole history, so it shows exactly that history. The
// points per screen are set only when they differ: setting them rebuilds the chart's
// buffers, while emptying it costs nothing.
void ReplotStripChart(int panel, int control, const double* values, int count) {
    int points = 0;
    if (GetCtrlAttribute(panel, control, ATTR_POINTS_PER_SCREEN, points) == 0 &&
        points == kLivePointsPerScreen) {
        ClearStripChart(panel, control);
    } else {
        SetCtrlAttribute(panel, control, ATTR_POINTS_PER_SCREEN, kLivePointsPerScreen);
    }
    PlotStripChart(panel, control, values, count);
}

// Sets one axis to a manual range. An axis that already shows the range is left alone,
// so that a frame which only moves the cursor repaints only the cursor.
void SetManualRange(int panel, int control, int axis, AxisRange range) {
    int mode = -1;
    double min = 0.0;
    double max = 0.0;
    const double wantedMin = range.min;
    const double wantedMax = range.max;
    if (GetAxisScalingMode(panel, control, axis, mode, min, max) == 0 && mode == VAL_MANUAL &&
        min == wantedMin && max == wantedMax) {
        return;
    }
    SetAxisScalingMode(panel, control, axis, VAL_MANUAL, wantedMin, wantedMax);
}

void SetPlaneView(int panel, int control, PlaneRanges view) {
    SetManualRange(panel, control, VAL_XAXIS, view.horizontal);
    SetManualRange(panel, control, VAL_LEFT_YAXIS, view.vertical);
}

struct CoordinateReach {
    SpanCentre x;
    SpanCentre y;
    SpanCentre intensity;
};

CoordinateReach ReachOf(const uint16_t* record) {
    const TaughtExtent& extent = Extent();
    return {SpanAndCentre(record[RW_X], extent.minX, extent.maxX),
            SpanAndCentre(record[RW_Y], extent.minY, extent.maxY),
            SpanAndCentre(record[RW_INT], extent.minInt, extent.maxInt)};
}

void Rescale2D(int calcMode) {
    const uint16_t* record = Measurement().record;
    const int page = Panels().dataPages[2];
    const CoordinateReach reach = ReachOf(record);
    SetPlaneView(page, DATA_2D_GRAPH_COLOR, PlaneView(reach.x, reach.y));
    SetGraphCursor(page, DATA_2D_GRAPH_COLOR, 1, record[RW_X], record[RW_Y]);
    SetGraphCursor(page, DATA_2D_GRAPH_INT, 1, IntensityCursorPosition(record[RW_INT], calcMode),
                   kIntensityCursorHeight);
}

void Rescale3D() {
    const uint16_t* record = Measurement().record;
    const int page = Panels().dataPages[3];
    const CoordinateReach reach = ReachOf(record);
    SetPlaneView(page, DATA_3D_GRAPH_XY, PlaneView(reach.x, reach.y));
    SetPlaneView(page, DATA_3D_GRAPH_XINT, PlaneView(reach.x, reach.intensity));
    SetPlaneView(page, DATA_3D_GRAPH_YINT, PlaneView(reach.y, reach.intensity));
    SetGraphCursor(page, DATA_3D_GRAPH_XY, 1, record[RW_X], record[RW_Y]);
    SetGraphCursor(page, DATA_3D_GRAPH_XINT, 1, record[RW_X], record[RW_INT]);
    SetGraphCursor(page, DATA_3D_GRAPH_YINT, 1, record[RW_Y], record[RW_INT]);
    const LiveHistory& history = LiveDisplays().history;
    ReplotStripChart(page, DATA_3D_CHART_RGB, history.rgb, kRgbHistoryValues);
}

} // namespace

LiveDisplayState& LiveDisplays() {
    static LiveDisplayState state;
    return state;
}

uint32_t CurrentColour() {
    return LiveDisplays().currentColour;
}

void UpdateLiveDisplays() {
    const uint16_t* record = Measurement().record;
    const PanelHandles& p = Panels();

    for (int page = 0; page < 3; ++page) {
        ShowRgb(p.dataPages[page], kDataPageRgb[page], record);
    }
    ShowRgb(p.data, {DATAP_NUM_RED, DATAP_NUM_GREEN, DATAP_NUM_BLUE}, record);

    SetCtrlVal(p.data, DATAP_NUM_X, static_cast<int>(record[RW_X]));
    SetCtrlVal(p.data, DATAP_NUM_Y, static_cast<int>(record[RW_Y]));
    SetCtrlVal(p.data, DATAP_NUM_INT, static_cast<int>(record[RW_INT]));
    SetCtrlVal(p.data, DATAP_NUM_DELTA_C,
               static_cast<int>(static_cast<int16_t>(record[RW_DELTA_C])));
    SetCtrlVal(p.data, DATAP_NUM_COLOR, static_cast<int>(record[RW_COLOR]));
    SetCtrlVal(p.data, DATAP_NUM_GROUP, static_cast<int>(record[RW_GROUP]));
    SetCtrlVal(p.data, DATAP_LED_TRIGGER, record[RW_TRIGGER] != 0 ? 1 : 0);

    for (int i = 0; i < 6; ++i) {
        SetCtrlVal(p.dataPages[0], kMinMaxNumbers[i],
                   static_cast<int>(record[RW_MIN_MAX_FIRST + i]));
    }

    SetCtrlVal(p.pages[PAGE_CALIBRATION], CAL_NUM_TEMP, static_cast<int>(record[RW_TEMP]));
    ShowCalibratedValues();
    // The big displays are written while hidden too, so they are current when opened.
    SetCtrlVal(p.colourBig, COLBIGP_NUM_COLOR, static_cast<int>(record[RW_COLOR]));
    SetCtrlVal(p.groupBig, GRPBIGP_NUM_GROUP, static_cast<int>(record[RW_GROUP]));

    ShowRgb(p.teach1, {TP1_NUM_RED, TP1_NUM_GREEN, TP1_NUM_BLUE}, record);

    LiveDisplayState& state = LiveDisplays();
    state.currentColour = static_cast<uint32_t>(
        MakeColor(record[RW_RED] / 16, record[RW_GREEN] / 16, record[RW_BLUE] / 16));
    SetCtrlVal(p.data, DATAP_COLOR_RGB, static_cast<int>(state.currentColour));

    // In the other evaluation modes COLOR is a row number and the indicators are hidden:
    // they keep what they showed.
    if (Blocks().parameters[PW_EVALUATION_MODE] > kLastModeWithoutOutputs) {
        const OutputBits bits = OutputBitsFromColour(record[RW_COLOR]);
        SetCtrlVal(p.data, DATAP_LED_OUT0, bits.out0);
        SetCtrlVal(p.data, DATAP_LED_OUT1, bits.out1);
    }

    ShiftHistories(state.history, record);
}

void ShowCalibratedValues() {
    const uint16_t* record = Measurement().record;
    const int page = Panels().pages[PAGE_CALIBRATION];
    SetCtrlVal(page, CAL_BAR_RED, static_cast<int>(record[RW_RED]));
    SetCtrlVal(page, CAL_BAR_GREEN, static_cast<int>(record[RW_GREEN]));
    SetCtrlVal(page, CAL_BAR_BLUE, static_cast<int>(record[RW_BLUE]));
}

void PlotLiveGraphs() {
    const PanelHandles& p = Panels();
    const LiveHistory& history = LiveDisplays().history;

    ReplotStripChart(p.dataPages[0], DATA_RGB_CHART, history.rgb, kRgbHistoryValues);
    ReplotStripChart(p.dataPages[1], DATA_XYI_CHART_X, history.x, kHistoryFrames);
    ReplotStripChart(p.dataPages[1], DATA_XYI_CHART_Y, history.y, kHistoryFrames);
    ReplotStripChart(p.dataPages[1], DATA_XYI_CHART_INT, history.intensity, kHistoryFrames);

    uint16_t calcMode = 0;
    if (GetCtrlVal(p.pages[PAGE_PARAMETER], PARA_RING_CALC_MODE, calcMode) == 0) {
        Blocks().parameters[PW_CALCULATION_MODE] = calcMode;
    }
    const int mode = Blocks().parameters[PW_CALCULATION_MODE];
    if (IsThreeDimensional(mode)) {
        Rescale3D();
    } else {
        Rescale2D(mode);
    }
}
