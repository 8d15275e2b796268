// Teach panel 2: recording against the simulator, the end at the 60000th point, a link
// failure, the cursors that pick a recorded point, reset and teach.

#include <vector>

#include "link/link_texts.h"
#include "teach_assist_test_support.h"

namespace {

using TeachRecordingPanel = TeachAssistTest;

// The light the simulator is told to hold, so that every recorded frame measures the same.
const HeldLight kHeld{2000, 1000, 400};
// Every recorded point is plotted once in each of these graphs, so their plot counts must equal
// the counter.
constexpr int kGraphs[3] = {TP2_GRAPH_XY, TP2_GRAPH_XINT, TP2_GRAPH_YINT};

// Recorded points, stored and plotted as a recording leaves them.
void Record(const std::vector<RecordedPoint>& points) {
    // Points fill the store from index 0. Each point is plotted as (X, Y), (X, INT) and (Y, INT),
    // matching the cursor pairs each graph searches on. The counter is set last and limits the
    // search.
    for (size_t i = 0; i < points.size(); ++i) {
        TeachAssist().recorded[i] = points[i];
        const RecordedPoint& p = points[i];
        PlotPoint(Panels().teach2, TP2_GRAPH_XY, p.x, p.y, VAL_SOLID_SQUARE, 0xFF0000);
        PlotPoint(Panels().teach2, TP2_GRAPH_XINT, p.x, p.intensity, VAL_SOLID_SQUARE, 0xFF0000);
        PlotPoint(Panels().teach2, TP2_GRAPH_YINT, p.y, p.intensity, VAL_SOLID_SQUARE, 0xFF0000);
    }
    SetCtrlVal(Panels().teach2, TP2_NUM_COUNTER, static_cast<int>(points.size()));
}

// The three points of the cursor case. The graphs scale to the points, so the operator
// aims at the middle one; the outer ones lie on the plot's edges.
const std::vector<RecordedPoint> kThree = {{100, 200, 900}, {110, 205, 950}, {120, 210, 1000}};

// The X-INT cursor at (110, 950) matches entry 1. Its X, Y and INT fill the displays and move the
// X-Y cursor to (110, 205) and the Y-INT cursor to (205, 950).
TEST_F(TeachRecordingPanel, MovingOneCursorOntoARecordedPointMovesTheOthers) {
    ClickOnTeachPage(TEACH_BUTTON_TEACH_REC_VAL);
    Record(kThree);
    ASSERT_EQ(OperatorMoveGraphCursor(P2(), TP2_GRAPH_XINT, 1, 110, 950), 0);
    EXPECT_EQ(Number(P2(), TP2_NUM_X), 110);
    EXPECT_EQ(Number(P2(), TP2_NUM_Y), 205);
    EXPECT_EQ(Number(P2(), TP2_NUM_INT), 950);
    double x = 0;
    double y = 0;
    Cursor(TP2_GRAPH_XY, x, y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 205);
    Cursor(TP2_GRAPH_YINT, x, y);
    EXPECT_EQ(x, 205);
    EXPECT_EQ(y, 950);
}

// Entries 2 and 3 share X 110 and Y 205. The X-Y search takes entry 2 (INT 950), not entry 3 (INT
// 1000). The second round shows that picking 980 first does not change this.
TEST_F(TeachRecordingPanel, EqualXAndYPickTheEarlierPoint) {
    ShowSubPanel(P2());
    Record({{100, 200, 900}, {105, 203, 980}, {110, 205, 950}, {110, 205, 1000}, {120, 210, 1100}});
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(OperatorMoveGraphCursor(P2(), TP2_GRAPH_XY, 1, 105, 203), 0);
        EXPECT_EQ(Number(P2(), TP2_NUM_INT), 980);
        ASSERT_EQ(OperatorMoveGraphCursor(P2(), TP2_GRAPH_XY, 1, 110, 205), 0);
        EXPECT_EQ(Number(P2(), TP2_NUM_INT), 950);
    }
    double x = 0;
    double y = 0;
    Cursor(TP2_GRAPH_XINT, x, y);
    EXPECT_EQ(y, 950);
}

// The Y-INT cursor at (205, 950) picks entry 1. No. 5 writes table row 6, and both tolerance
// columns get 100 in these modes.
TEST_F(TeachRecordingPanel, TeachWritesThePointUnderTheCursorsWithTheDefaultTolerances) {
    ChooseModes(0, 0); // X Y INT - 2D, FIRST HIT, teach-tolerance mode on
    ShowSubPanel(P2());
    Record(kThree);
    ASSERT_EQ(OperatorMoveGraphCursor(P2(), TP2_GRAPH_YINT, 1, 205, 950), 0);
    SetCtrlVal(TeachPage(), TEACH_NUM_NO, 5);
    Click(P2(), TP2_BUTTON_TEACH);
    const int expected[5] = {110, 205, 100, 950, 100};
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(Cell(TeachPage(), TEACH_TABLE, 6, column), expected[column - 1]) << column;
    }
}

// A declined reset leaves all three plots. A confirmed one clears the plots and the counter, but
// the store is untouched, so entry 1 keeps INT 950.
TEST_F(TeachRecordingPanel, ResetEmptiesTheGraphsAndTheCounterButKeepsTheStore) {
    ShowSubPanel(P2());
    Record(kThree);
    QueueConfirm(false);
    Click(P2(), TP2_BUTTON_RESET);
    EXPECT_EQ(Plots(TP2_GRAPH_XY), 3);
    QueueConfirm(true);
    Click(P2(), TP2_BUTTON_RESET);
    EXPECT_EQ(ShownPopups().back().message, "Do you really want to reset the table?");
    for (int graph : kGraphs) {
        EXPECT_EQ(Plots(graph), 0);
    }
    EXPECT_EQ(Number(P2(), TP2_NUM_COUNTER), 0);
    EXPECT_EQ(TeachAssist().recorded[1].intensity, 950.0);
}

// The script is retried while the recording runs. It returns false until 50 points exist, then
// notes which buttons are dimmed and closes the panel. Because every point comes from the held
// light, the first and last points share X.
TEST_F(TeachRecordingPanel, RecordingPlotsEveryFrameUntilClosed) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kHeld.Command()), "OK");
    ClickOnTeachPage(TEACH_BUTTON_TEACH_REC_VAL);
    int goDimmed = -1;
    int startDimmed = -1;
    GoScript script({[&] {
        if (Number(P2(), TP2_NUM_COUNTER) < 50) {
            return false;
        }
        goDimmed = Attribute(Main(), MAINP_BUTTON_GO, ATTR_DIMMED);
        startDimmed = Attribute(P2(), TP2_BUTTON_START, ATTR_DIMMED);
        return OperatorClickCtrl(P2(), TP2_BUTTON_CLOSE, CLICK_LEFT) == 0;
    }});
    Click(P2(), TP2_BUTTON_START);

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(goDimmed, 1);
    EXPECT_EQ(startDimmed, 1);
    ExpectBusyStateLeft();
    const int count = Number(P2(), TP2_NUM_COUNTER);
    EXPECT_GE(count, 50);
    for (int graph : kGraphs) {
        EXPECT_EQ(Plots(graph), count);
    }
    // Every point is the held light's, and the displays show the newest.
    const RecordedPoint& last = TeachAssist().recorded[count - 1];
    EXPECT_EQ(TeachAssist().recorded[0].x, last.x);
    EXPECT_EQ(Number(P2(), TP2_NUM_X), static_cast<int>(last.x));
    EXPECT_EQ(Number(P2(), TP2_NUM_INT), static_cast<int>(last.intensity));
    double x = 0;
    double y = 0;
    Cursor(TP2_GRAPH_YINT, x, y);
    EXPECT_EQ(x, last.y);
    EXPECT_EQ(y, last.intensity);
    // Only measurements went out: no SEND, no GET; the data panel is back.
    const std::map<int, int> orders = Orders(sim);
    EXPECT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.at(ORD_MEASURE), count);
    int visible = 0;
    GetPanelAttribute(Panels().data, ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
}

// The last store entry holds a marker with X 1. Starting two short of full, two frames are
// measured and the second overwrites the marker. Starting full, one frame is measured and shown
// but not stored, so the marker stays.
TEST_F(TeachRecordingPanel, TheStoreEndsTheRecordingAtItsLastPoint) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ShowSubPanel(P2());
    struct Case {
        int counterBefore;
        int plotted; // points plotted by the start
    };
    // Two more points fill the store; a full store takes one frame, shows it and stops.
    for (const Case c : {Case{kRecordedPointsMax - 2, 2}, Case{kRecordedPointsMax, 1}}) {
        SCOPED_TRACE(c.counterBefore);
        // The old plots are removed and the order count is reset, so each case counts only its own
        // points and measurements.
        DeleteGraphPlot(P2(), TP2_GRAPH_XY, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
        TeachAssist().recorded[kRecordedPointsMax - 1] = RecordedPoint{1, 2, 3};
        SetCtrlVal(P2(), TP2_NUM_COUNTER, c.counterBefore);
        GoScript guard({}, 10.0);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        Click(P2(), TP2_BUTTON_START);
        EXPECT_FALSE(guard.TimedOut());
        EXPECT_EQ(GoFlags().goRunning, 0);
        EXPECT_EQ(Number(P2(), TP2_NUM_COUNTER), kRecordedPointsMax);
        EXPECT_EQ(Plots(TP2_GRAPH_XY), c.plotted);
        EXPECT_EQ(Orders(sim).at(ORD_MEASURE), c.plotted);
        const bool stored = c.plotted == 2;
        EXPECT_EQ(TeachAssist().recorded[kRecordedPointsMax - 1].x == 1.0, !stored);
        // The displays show the last measured frame whether or not it was stored.
        EXPECT_EQ(Number(P2(), TP2_NUM_X), static_cast<int>(Measurement().record[RW_X]));
        ExpectBusyStateLeft();
    }
}

// The fault is armed only once five points exist and a reply is under way. That reply still
// arrives whole, so the counter can exceed countAtFault by at most one. The failure's text is
// logged and the connection page is shown.
TEST_F(TeachRecordingPanel, ALinkFailureEndsTheRecordingWithItsMessage) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ShowSubPanel(P2());
    ClearLog();
    int countAtFault = -1;
    GoScript script({[&] {
        if (Number(P2(), TP2_NUM_COUNTER) < 5 || !ReplyComing()) {
            return false;
        }
        countAtFault = Number(P2(), TP2_NUM_COUNTER);
        return sim.Command("fault bad-header") == "OK";
    }});
    Click(P2(), TP2_BUTTON_START);
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(GoFlags().goRunning, 0);
    // The measurement under way still comes whole; the one after it fails.
    EXPECT_LE(Number(P2(), TP2_NUM_COUNTER), countAtFault + 1);
    EXPECT_NE(Log().find(kTextBadHeader), std::string::npos) << Log();
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
    ExpectBusyStateLeft();
}

// The first step waits until the record's red equals the held light's calibrated red. Only then
// does the capture click, so the captured row holds that red. Closing the panel ends GO, and no
// measurement follows.
TEST_F(TeachRecordingPanel, TeachPanelOneRunsGoUntilClosedAndCapturesTheLastFrame) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kHeld.Command()), "OK");
    int panelVisible = -1;
    int sendDimmed = -1;
    GoScript script({
        [&] { return MeasuringNow() && Measurement().record[RW_RED] == kHeld.CalibratedRed(); },
        [&] {
            GetPanelAttribute(P1(), ATTR_PANEL_VISIBLE, panelVisible);
            sendDimmed = Attribute(Main(), MAINP_BUTTON_SEND, ATTR_DIMMED);
            return OperatorClickCtrl(P1(), TP1_BUTTON_CAPTURE, CLICK_LEFT) == 0;
        },
        [&] { return OperatorClickCtrl(P1(), TP1_BUTTON_CLOSE, CLICK_LEFT) == 0; },
    });
    ClickOnTeachPage(TEACH_BUTTON_TEACH_MEAN_VAL);
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(panelVisible, 1);
    EXPECT_EQ(sendDimmed, 1); // unlike GO's own button, SEND and GET are dimmed too
    EXPECT_EQ(Number(P1(), TP1_NUM_COUNTER), 1);
    EXPECT_EQ(Cell(P1(), TP1_TABLE_VALUES, 1, 1), kHeld.CalibratedRed());
    EXPECT_EQ(Number(P1(), TP1_NUM_RED), kHeld.CalibratedRed());
    ExpectBusyStateLeft();
    ExpectNoMoreMeasurements(sim);
}

} // namespace
