// The operator's controls of the live displays: the big colour and group displays, the
// zoom of the strip charts, and the way to the graph panel and back.

#include "live/graph_span.h"
#include "live/live_displays.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/ui_types.h"

namespace {

// The fixed range of the RGB chart: the 12-bit scale of the calibrated signals.
constexpr double kRgbChartMaximum = 4096.0;

constexpr int kCoordinateCharts[] = {DATA_XYI_CHART_X, DATA_XYI_CHART_Y, DATA_XYI_CHART_INT};

int CBF_DispCOL(int, int, int event, void*, int, int) {
    if (event == EVENT_LEFT_DOUBLE_CLICK) {
        DisplayPanel(Panels().colourBig);
    }
    return 0;
}

int CBF_DispGroup(int, int, int event, void*, int, int) {
    if (event == EVENT_LEFT_DOUBLE_CLICK) {
        DisplayPanel(Panels().groupBig);
    }
    return 0;
}

// Left double click: the Y axis follows the data; left click: back to the fixed range.
int CBF_GraphRGB(int, int, int event, void*, int, int) {
    const int page = Panels().dataPages[0];
    if (event == EVENT_LEFT_DOUBLE_CLICK) {
        SetAxisScalingMode(page, DATA_RGB_CHART, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0.0, 0.0);
    } else if (event == EVENT_LEFT_CLICK) {
        SetAxisScalingMode(page, DATA_RGB_CHART, VAL_LEFT_YAXIS, VAL_MANUAL, 0.0, kRgbChartMaximum);
    }
    return 0;
}

// As CBF_GraphRGB, for all three coordinate charts at once; the fixed ranges follow the
// calculation mode chosen on the parameter page.
int CBF_GraphINT1(int, int, int event, void*, int, int) {
    const PanelHandles& p = Panels();
    const int page = p.dataPages[1];
    if (event == EVENT_LEFT_DOUBLE_CLICK) {
        for (int chart : kCoordinateCharts) {
            SetAxisScalingMode(page, chart, VAL_LEFT_YAXIS, VAL_AUTOSCALE, 0.0, 0.0);
        }
    } else if (event == EVENT_LEFT_CLICK) {
        int calcMode = 0;
        GetCtrlVal(p.pages[PAGE_PARAMETER], PARA_RING_CALC_MODE, calcMode);
        for (int chart = CHART_X; chart <= CHART_INT; ++chart) {
            SetAxisScalingMode(page, kCoordinateCharts[chart], VAL_LEFT_YAXIS, VAL_MANUAL, 0.0,
                               CoordinateChartMaximum(calcMode, chart));
        }
    }
    return 0;
}

int CBF_ButtonShowGraph(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ShowSubPanel(Panels().graph);
    }
    return 0;
}

int CBF_ButtonGpClose(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        ShowSubPanel(Panels().data);
    }
    return 0;
}

int CBF_EditSignal(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        SelectRecordGraph();
    }
    return 0;
}

// The temperature display has nothing beyond the help text of a right click, which the
// layer shows itself.
int CBF_DispTemp(int, int, int, void*, int, int) {
    return 0;
}

} // namespace

void RegisterLiveDisplayCallbacks() {
    RegisterCallback("CBF_DispCOL", CBF_DispCOL);
    RegisterCallback("CBF_DispGroup", CBF_DispGroup);
    RegisterCallback("CBF_GraphRGB", CBF_GraphRGB);
    RegisterCallback("CBF_GraphINT1", CBF_GraphINT1);
    RegisterCallback("CBF_ButtonShowGraph", CBF_ButtonShowGraph);
    RegisterCallback("CBF_ButtonGpClose", CBF_ButtonGpClose);
    RegisterCallback("CBF_EditSignal", CBF_EditSignal);
    RegisterCallback("CBF_DispTemp", CBF_DispTemp);
}
