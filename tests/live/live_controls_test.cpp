// The operator's controls of the live displays: zooming the strip charts, the big colour
// and group displays, the graph panel and its SIGNAL selector, and the recorded lines.

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "live_test_support.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/test_probes.h"

namespace {

using LiveControls = LivePanelsTest;

TEST_F(LiveControls, RgbChartZoomsOnDoubleClickAndReturnsToItsFixedRangeOnClick) {
    const int page = Panels().dataPages[0];
    ASSERT_EQ(SetActiveTabPage(Panels().data, DATAP_TAB_DATA, 0), 0);
    ASSERT_EQ(OperatorClickCtrl(page, DATA_RGB_CHART, CLICK_LEFT_DOUBLE), 0);
    EXPECT_EQ(Axis(page, DATA_RGB_CHART, VAL_LEFT_YAXIS).mode, VAL_AUTOSCALE);
    ASSERT_EQ(OperatorClickCtrl(page, DATA_RGB_CHART, CLICK_LEFT), 0);
    const Range y = Axis(page, DATA_RGB_CHART, VAL_LEFT_YAXIS);
    EXPECT_EQ(y.mode, VAL_MANUAL);
    EXPECT_EQ(y.min, 0.0);
    EXPECT_EQ(y.max, 4096.0);
}

TEST_F(LiveControls, CoordinateChartsZoomTogetherWithFixedRangesByCalculationMode) {
    const int page = Panels().dataPages[1];
    const int charts[] = {DATA_XYI_CHART_X, DATA_XYI_CHART_Y, DATA_XYI_CHART_INT};
    ASSERT_EQ(SetActiveTabPage(Panels().data, DATAP_TAB_DATA, 1), 0);
    struct Case {
        int mode;
        double max[3];
    };
    const Case cases[] = {{0, {4096, 4096, 4096}},
                          {1, {10000, 5000, 1200}},
                          {2, {4096, 4096, 4096}},
                          {3, {10000, 5000, 1200}}};
    for (const Case& c : cases) {
        SetCalcMode(c.mode);
        // A double click on any one of them lets all three follow their data.
        ASSERT_EQ(OperatorClickCtrl(page, DATA_XYI_CHART_Y, CLICK_LEFT_DOUBLE), 0);
        for (int chart : charts) {
            EXPECT_EQ(Axis(page, chart, VAL_LEFT_YAXIS).mode, VAL_AUTOSCALE) << chart;
        }
        ASSERT_EQ(OperatorClickCtrl(page, DATA_XYI_CHART_INT, CLICK_LEFT), 0);
        for (int i = 0; i < 3; ++i) {
            const Range y = Axis(page, charts[i], VAL_LEFT_YAXIS);
            EXPECT_EQ(y.mode, VAL_MANUAL) << "mode " << c.mode << " chart " << i;
            EXPECT_EQ(y.min, 0.0) << "mode " << c.mode << " chart " << i;
            EXPECT_EQ(y.max, c.max[i]) << "mode " << c.mode << " chart " << i;
        }
    }
}

TEST_F(LiveControls, BigDisplaysOpenOnDoubleClickAndCloseByRightClickOrCloseBox) {
    const PanelHandles& p = Panels();
    // The group display is shown by the COLOR GROUP setting; here it is made visible.
    ASSERT_EQ(SetCtrlAttribute(p.data, DATAP_NUM_GROUP, ATTR_VISIBLE, 1), 0);
    // A single click opens nothing.
    ASSERT_EQ(OperatorClickCtrl(p.data, DATAP_NUM_COLOR, CLICK_LEFT), 0);
    EXPECT_EQ(PanelVisible(p.colourBig), 0);

    ASSERT_EQ(OperatorClickCtrl(p.data, DATAP_NUM_COLOR, CLICK_LEFT_DOUBLE), 0);
    EXPECT_EQ(PanelVisible(p.colourBig), 1);
    EXPECT_EQ(PanelVisible(p.groupBig), 0);
    ASSERT_EQ(OperatorClickCtrl(p.data, DATAP_NUM_GROUP, CLICK_LEFT_DOUBLE), 0);
    EXPECT_EQ(PanelVisible(p.groupBig), 1);

    // While open they follow the frames.
    Measurement().record[RW_COLOR] = 12;
    Measurement().record[RW_GROUP] = 255;
    UpdateLiveDisplays();
    EXPECT_EQ(Num(p.colourBig, COLBIGP_NUM_COLOR), 12);
    EXPECT_EQ(Num(p.groupBig, GRPBIGP_NUM_GROUP), 255);

    ASSERT_EQ(OperatorClickCtrl(p.colourBig, COLBIGP_NUM_COLOR, CLICK_RIGHT), 0);
    EXPECT_EQ(PanelVisible(p.colourBig), 0);
    ASSERT_EQ(OperatorCloseBox(p.groupBig), 0);
    EXPECT_EQ(PanelVisible(p.groupBig), 0);

    // Opened again, and closed by a right click on the panel itself and its close box.
    ASSERT_EQ(OperatorClickCtrl(p.data, DATAP_NUM_COLOR, CLICK_LEFT_DOUBLE), 0);
    EXPECT_EQ(PanelVisible(p.colourBig), 1);
    ASSERT_EQ(OperatorCloseBox(p.colourBig), 0);
    EXPECT_EQ(PanelVisible(p.colourBig), 0);
    ASSERT_EQ(OperatorClickCtrl(p.data, DATAP_NUM_GROUP, CLICK_LEFT_DOUBLE), 0);
    ASSERT_EQ(OperatorClickPanel(p.groupBig, CLICK_RIGHT), 0);
    EXPECT_EQ(PanelVisible(p.groupBig), 0);
}

// The big displays' numbers keep the large bold font of their panels (number labels are
// set up to be drawn without text shaping; only that is to change about their font).
TEST_F(LiveControls, TheBigNumbersKeepTheirLargeBoldFont) {
    const PanelHandles& p = Panels();
    const int normal = Attribute(p.data, DATAP_NUM_COLOR, ATTR_TEXT_POINT_SIZE);
    for (const auto& [panel, control] : {std::pair{p.colourBig, int{COLBIGP_NUM_COLOR}},
                                         std::pair{p.groupBig, int{GRPBIGP_NUM_GROUP}}}) {
        SCOPED_TRACE(control);
        EXPECT_EQ(Attribute(panel, control, ATTR_TEXT_BOLD), 1);
        EXPECT_GT(Attribute(panel, control, ATTR_TEXT_POINT_SIZE), 4 * normal);
    }
    EXPECT_EQ(Attribute(p.data, DATAP_NUM_COLOR, ATTR_TEXT_BOLD), 0);
}

TEST_F(LiveControls, ShowGraphAndCloseSwitchBetweenGraphPanelAndDataPanel) {
    const PanelHandles& p = Panels();
    ASSERT_EQ(SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_RECORDER), 0);
    ASSERT_EQ(OperatorClickCtrl(p.pages[PAGE_RECORDER], REC_BUTTON_SHOW_GRAPH, CLICK_LEFT), 0);
    EXPECT_EQ(PanelVisible(p.graph), 1);
    EXPECT_EQ(PanelVisible(p.data), 0);
    ASSERT_EQ(OperatorClickCtrl(p.graph, GRAPHP_BUTTON_CLOSE, CLICK_LEFT), 0);
    EXPECT_EQ(PanelVisible(p.graph), 0);
    EXPECT_EQ(PanelVisible(p.data), 1);
}

const int kGraphs[] = {GRAPHP_GRAPH_RED, GRAPHP_GRAPH_GREEN, GRAPHP_GRAPH_BLUE, GRAPHP_GRAPH_X,
                       GRAPHP_GRAPH_Y,   GRAPHP_GRAPH_INT,   GRAPHP_GRAPH_TEMP};

TEST_F(LiveControls, SignalShowsOneGraphAndAnUnknownSignalTheRedOne) {
    const PanelHandles& p = Panels();
    ShowSubPanel(p.graph);
    auto visibleGraphs = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 7; ++i) {
            if (Attribute(p.graph, kGraphs[i], ATTR_VISIBLE) == 1) {
                shown.push_back(i);
            }
        }
        return shown;
    };
    for (int signal = 6; signal >= 0; --signal) {
        ASSERT_EQ(OperatorChooseItem(p.graph, GRAPHP_RING_SIGNAL, signal), 0);
        EXPECT_EQ(visibleGraphs(), std::vector<int>{signal});
    }
    ASSERT_EQ(OperatorChooseItem(p.graph, GRAPHP_RING_SIGNAL, 5), 0);
    // A SIGNAL value beyond the seven signals.
    ASSERT_GE(InsertListItem(p.graph, GRAPHP_RING_SIGNAL, -1, "OTHER", 7), 0);
    ASSERT_EQ(OperatorChooseItem(p.graph, GRAPHP_RING_SIGNAL, 7), 0);
    int signal = -1;
    ASSERT_EQ(GetCtrlVal(p.graph, GRAPHP_RING_SIGNAL, signal), 0);
    ASSERT_EQ(signal, 7);
    EXPECT_EQ(visibleGraphs(), std::vector<int>{0});
}

int Plots(int control) {
    int count = -1;
    EXPECT_EQ(GetNumGraphPlots(Panels().graph, control, count), 0);
    return count;
}

TEST_F(LiveControls, RecordedRowsAddOneSegmentPerGraphUntilAReset) {
    const PanelHandles& p = Panels();
    uint16_t* record = Measurement().record;
    const uint16_t first[] = {100, 200, 300, 400, 500, 600, 0, 0, 0, 0, 700};
    std::copy(std::begin(first), std::end(first), record);
    ResetRecordGraphs();
    for (int graph : kGraphs) {
        EXPECT_EQ(Plots(graph), 0);
    }
    PlotRecordGraphs();
    PlotRecordGraphs();
    record[RW_TEMP] = 701;
    PlotRecordGraphs();
    for (int graph : kGraphs) {
        EXPECT_EQ(Plots(graph), 3) << graph;
    }
    const int numbers[] = {GRAPHP_NUM_RED, GRAPHP_NUM_GREEN, GRAPHP_NUM_BLUE, GRAPHP_NUM_X,
                           GRAPHP_NUM_Y,   GRAPHP_NUM_INT,   GRAPHP_NUM_TEMP};
    const int shown[] = {100, 200, 300, 400, 500, 600, 701};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Num(p.graph, numbers[i]), shown[i]) << i;
    }
    ResetRecordGraphs();
    for (int graph : kGraphs) {
        EXPECT_EQ(Plots(graph), 0);
    }
}

// What one graph of the graph panel shows, after its pending repaint. The pixels are the
// only way to see a plot's colour and place: the graph functions hand out no plot data.
GraphPicture Painted(int control) {
    RefreshGraphs();
    GraphPicture picture;
    EXPECT_EQ(GrabGraphPicture(Panels().graph, control, picture), 0);
    return picture;
}

TEST_F(LiveControls, FirstRowAfterAResetIsAPointAtRowZeroInTheSignalColour) {
    const PanelHandles& p = Panels();
    ShowSubPanel(p.graph);
    uint16_t* record = Measurement().record;
    const uint16_t words[] = {100, 200, 300, 400, 500, 600, 0, 0, 0, 0, 700};
    std::copy(std::begin(words), std::end(words), record);
    ResetRecordGraphs();
    // The values at the reset are not drawn: the first row's are, at x = 0.
    record[RW_RED] = 150;
    record[RW_INT] = 650;
    PlotRecordGraphs();
    struct Case {
        int signal;
        int control;
        double value;
        int colour;
    };
    const Case cases[] = {
        {0, GRAPHP_GRAPH_RED, 150, 0xFF0000},  {1, GRAPHP_GRAPH_GREEN, 200, 0x00FF00},
        {2, GRAPHP_GRAPH_BLUE, 300, 0x0000FF}, {3, GRAPHP_GRAPH_X, 400, 0xFF0000},
        {4, GRAPHP_GRAPH_Y, 500, 0x00FF00},    {5, GRAPHP_GRAPH_INT, 650, 0x008080},
        {6, GRAPHP_GRAPH_TEMP, 700, 0x008080}};
    for (const Case& c : cases) {
        ASSERT_EQ(OperatorChooseItem(p.graph, GRAPHP_RING_SIGNAL, c.signal), 0);
        const GraphPicture picture = Painted(c.control);
        double px = -1;
        double py = -1;
        ASSERT_EQ(GraphAxisToPixel(p.graph, c.control, 0.0, c.value, px, py), 0);
        EXPECT_EQ(picture.At(static_cast<int>(px + 0.5), static_cast<int>(py + 0.5)), c.colour)
            << "signal " << c.signal;
        EXPECT_GT(picture.Count(c.colour), 0) << "signal " << c.signal;
    }
}

// Past a lap of the row counter the graphs keep a bounded amount (the graph layer draws the
// oldest segments into an image, here after 2000 points instead of 131072) and still show
// every row: the first lap's line under the second's.
TEST_F(LiveControls, ALongRecordingKeepsTheGraphsBoundedAndShowsEveryLap) {
    const PanelHandles& p = Panels();
    ShowSubPanel(p.graph);
    ASSERT_EQ(OperatorChooseItem(p.graph, GRAPHP_RING_SIGNAL, 0), 0);
    ASSERT_EQ(SetGraphLineCap(p.graph, GRAPHP_GRAPH_RED, 2000), 0);
    uint16_t* record = Measurement().record;
    record[RW_RED] = 1000;
    ResetRecordGraphs();
    const int rows = 65536 + 4000;
    for (int row = 0; row < rows; ++row) {
        // The second lap draws higher; row 0 sets the low end of the autoscaled axis.
        record[RW_RED] = row == 0 ? 900 : (row < 65536 ? 1000 : 1400);
        PlotRecordGraphs();
        if (row % 5000 == 0) {
            RefreshGraphs();
        }
    }
    EXPECT_EQ(Plots(GRAPHP_GRAPH_RED), rows);
    EXPECT_EQ(Plots(GRAPHP_GRAPH_GREEN), rows);
    int points = 0;
    int records = 0;
    ASSERT_EQ(GetGraphRetained(p.graph, GRAPHP_GRAPH_RED, points, records), 0);
    EXPECT_LE(points, 2002);
    EXPECT_LE(records, 1001);

    const GraphPicture picture = Painted(GRAPHP_GRAPH_RED);
    auto shown = [&](double row, double value) {
        double px = -1;
        double py = -1;
        EXPECT_EQ(GraphAxisToPixel(p.graph, GRAPHP_GRAPH_RED, row, value, px, py), 0);
        return picture.At(static_cast<int>(px + 0.5), static_cast<int>(py + 0.5));
    };
    EXPECT_EQ(shown(30000, 1000), 0xFF0000); // first lap, long since baked
    EXPECT_EQ(shown(60000, 1000), 0xFF0000);
    EXPECT_EQ(shown(2000, 1400), 0xFF0000);  // second lap
    EXPECT_NE(shown(30000, 1400), 0xFF0000); // not reached by the second lap
    EXPECT_NE(shown(30000, 1200), 0xFF0000);
    ResetRecordGraphs();
    EXPECT_EQ(Plots(GRAPHP_GRAPH_RED), 0);
    EXPECT_EQ(Painted(GRAPHP_GRAPH_RED).Count(0xFF0000), 0);
}

} // namespace
