// The scope page and panel through their callbacks: the cycle time, trigger-field dimming,
// cursors and deltas, zoom and ZOOM 1:1, the displayed signal, CLOSE and the comment box.

#include "scope_test_support.h"

namespace {

// The simulator's scan time sets the measured cycle time; the scan frequency shown is 1000 / 20 =
// 50 with three places, while the cycle time shows one place.
TEST_F(ScopeTest, CycleTimeAndFrequencyWithTheirDecimalPlaces) {
    // 20 ms per scan: the sensor counts 400 scans in 8 s (A = 80, B = 400).
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--cycle-us", "20000"}));
    ConnectTcp(sim);
    ASSERT_EQ(OperatorClickCtrl(ScopePage(), VEDIR_BUTTON_GET_CYCLE_TIME, CLICK_LEFT), 0);

    EXPECT_DOUBLE_EQ(Scope().cycleTime, 20.0);
    EXPECT_EQ(Shown(ScopePage(), VEDIR_NUM_CYCLE_TIME), "20.0");
    EXPECT_EQ(Shown(ScopePage(), VEDIR_NUM_SCAN_FREQ), "50.000");
    EXPECT_EQ(PageAttribute(VEDIR_BUTTON_GET_CYCLE_TIME, ATTR_DIMMED), 0);

    // A sensor that does not answer: the measurement failed, both displays show 0.
    ASSERT_EQ(sim.Command("fault silence"), "OK");
    ASSERT_EQ(OperatorClickCtrl(ScopePage(), VEDIR_BUTTON_GET_CYCLE_TIME, CLICK_LEFT), 0);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
    EXPECT_EQ(Scope().cycleTime, 0.0);
    // After a failure the displays show other precisions than after a success, "0.00" and "0", so
    // the decimal places are set per result and not fixed on the page.
    EXPECT_EQ(Shown(ScopePage(), VEDIR_NUM_CYCLE_TIME), "0.00");
    EXPECT_EQ(Shown(ScopePage(), VEDIR_NUM_SCAN_FREQ), "0");
}

TEST_F(ScopeTest, TriggerModeDimsTheFieldsItDoesNotUse) {
    struct Case {
        int mode;
        int levelDimmed;
        int preTriggerDimmed;
    };
    // Mode 0 dims both fields, modes 3 and 4 dim only the level, and modes 1 and 2 leave both
    // usable; EnterSettings types values under the same rule.
    for (const Case& c :
         {Case{1, 0, 0}, Case{0, 1, 1}, Case{3, 1, 0}, Case{2, 0, 0}, Case{4, 1, 0}}) {
        ASSERT_EQ(OperatorChooseItem(ScopePage(), VEDIR_RING_TRIGGER_MODE, c.mode), 0);
        EXPECT_EQ(PageAttribute(VEDIR_NUM_TRIGGER_LEVEL, ATTR_DIMMED), c.levelDimmed) << c.mode;
        EXPECT_EQ(PageAttribute(VEDIR_NUM_PRE_TRIG, ATTR_DIMMED), c.preTriggerDimmed) << c.mode;
    }
}

TEST_F(ScopeTest, CursorMovesShowDeltasAndMoveTheDigitalCursors) {
    // 2 ms per scan: 4000 scans in 8 s.
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--cycle-us", "2000"}));
    ConnectTcp(sim);
    ASSERT_EQ(OperatorClickCtrl(ScopePage(), VEDIR_BUTTON_GET_CYCLE_TIME, CLICK_LEFT), 0);
    ASSERT_DOUBLE_EQ(Scope().cycleTime, 2.0);
    // Scan rate 5 with 2 ms per scan makes one sample 10 ms.
    ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_SCAN_RATE, "5"), 0);

    ASSERT_EQ(OperatorMoveGraphCursor(ScopePanel(), SCOPEP_GRAPH_SCOPE, 1, 10.7, 100.9), 0);
    ASSERT_EQ(OperatorMoveGraphCursor(ScopePanel(), SCOPEP_GRAPH_SCOPE, 2, 3.2, 40.2), 0);
    // Delta X counts whole samples: cursors at 10.7 and 3.2 give 7 samples, and 7 x 2 ms x 5 = 70
    // ms. Delta Y shows 60, not the 61 that rounding 100.9 - 40.2 would give, so whole values are
    // subtracted.
    EXPECT_EQ(Shown(ScopePanel(), SCOPEP_NUM_DELTA_X), "70.000");
    EXPECT_EQ(Shown(ScopePanel(), SCOPEP_NUM_DELTA_Y), "60");
    double x = 0.0;
    double y = 0.0;
    // The digital graph's cursors take the X positions of the scope graph's cursors; their Y is
    // not checked.
    GetGraphCursor(ScopePanel(), SCOPEP_GRAPH_DIGITAL, 1, x, y);
    EXPECT_DOUBLE_EQ(x, 10.7);
    GetGraphCursor(ScopePanel(), SCOPEP_GRAPH_DIGITAL, 2, x, y);
    EXPECT_DOUBLE_EQ(x, 3.2);

    // A new scan rate refreshes delta X: 7 samples x 2 ms x 100 = 1400 ms, no decimals.
    ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_SCAN_RATE, "100"), 0);
    EXPECT_EQ(Shown(ScopePanel(), SCOPEP_NUM_DELTA_X), "1400");
    // Cursors less than a sample apart give 0 ms, shown with six places.
    ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_SCAN_RATE, "1"), 0);
    // With cursor 2 still at 3.2, moving cursor 1 to 3.9 puts both within one sample.
    ASSERT_EQ(OperatorMoveGraphCursor(ScopePanel(), SCOPEP_GRAPH_SCOPE, 1, 3.9, 100.9), 0);
    EXPECT_EQ(Shown(ScopePanel(), SCOPEP_NUM_DELTA_X), "0.000000");
}

TEST_F(ScopeTest, ZoomRefreshesDeltasAndZoomOneToOneRestoresTheAxes) {
    // The cycle time is set in the state directly, so no sensor is needed: one sample is 1 ms x
    // rate 1.
    Scope().cycleTime = 1.0;
    ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_SCAN_RATE, "1"), 0);
    SetGraphCursor(ScopePanel(), SCOPEP_GRAPH_SCOPE, 1, 50.0, 1000.0);
    SetGraphCursor(ScopePanel(), SCOPEP_GRAPH_SCOPE, 2, 30.0, 400.0);
    // The zoom rectangle spans X 20 to 60 and Y 200 to 2000; the X axis takes exactly that range.
    ASSERT_EQ(OperatorZoomGraph(ScopePanel(), SCOPEP_GRAPH_SCOPE, 20.0, 200.0, 60.0, 2000.0), 0);
    int mode = -1;
    double min = 0.0;
    double max = 0.0;
    GetAxisScalingMode(ScopePanel(), SCOPEP_GRAPH_SCOPE, VAL_XAXIS, mode, min, max);
    EXPECT_NEAR(min, 20.0, 1e-6);
    EXPECT_NEAR(max, 60.0, 1e-6);
    // The zoom event brought the deltas of the cursors up to date.
    EXPECT_EQ(Shown(ScopePanel(), SCOPEP_NUM_DELTA_X), "20.000");
    EXPECT_EQ(Shown(ScopePanel(), SCOPEP_NUM_DELTA_Y), "600");

    struct Case {
        int recordSignal;
        int calculationMode;
        double yMax;
    };
    for (const Case& c :
         {Case{0, 1, 4100}, Case{1, 1, 10000}, Case{1, 2, 4100}, Case{1, 3, 10000}}) {
        ASSERT_EQ(OperatorChooseItem(ScopePage(), VEDIR_RING_REC_SIGNAL, c.recordSignal), 0);
        ChooseCalculationMode(c.calculationMode);
        // Each pass starts from the axes the previous case left, so ZOOM 1:1 must set X back to a
        // manual 0 to 128 every time.
        ASSERT_EQ(OperatorClickCtrl(ScopePanel(), SCOPEP_BUTTON_ZOOM11, CLICK_LEFT), 0);
        GetAxisScalingMode(ScopePanel(), SCOPEP_GRAPH_SCOPE, VAL_XAXIS, mode, min, max);
        EXPECT_EQ(mode, VAL_MANUAL);
        EXPECT_EQ(min, 0.0);
        EXPECT_EQ(max, 128.0);
        GetAxisScalingMode(ScopePanel(), SCOPEP_GRAPH_SCOPE, VAL_LEFT_YAXIS, mode, min, max);
        EXPECT_EQ(min, 0.0);
        EXPECT_EQ(max, c.yMax) << c.recordSignal << " " << c.calculationMode;
    }
}

TEST_F(ScopeTest, DisplayedSignalChoosesTheTraces) {
    for (int trace = 0; trace < 3; ++trace) {
        for (int i = 0; i < kScopeSamples; ++i) {
            // Each trace is a flat line at its own height (1000, 2000, 3000), so the traces do not
            // cover one another in the picture.
            Scope().traces[trace][i] = static_cast<uint16_t>(1000 + 1000 * trace);
        }
    }
    DisplayPanel(ScopePanel());
    struct Case {
        int signal;
        int plots;
        bool red, green, blue;
    };
    // Signal 0 draws all three traces; signals 1, 2 and 3 draw only the red, green or blue one,
    // found by counting pixels of that colour.
    for (const Case& c : {Case{2, 1, false, true, false}, Case{0, 3, true, true, true},
                          Case{1, 1, true, false, false}, Case{3, 1, false, false, true}}) {
        SCOPED_TRACE(c.signal);
        ASSERT_EQ(OperatorChooseItem(ScopePanel(), SCOPEP_RING_SIGNAL, c.signal), 0);
        EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), c.plots);
        RefreshGraphs();
        GraphPicture picture;
        ASSERT_EQ(GrabGraphPicture(ScopePanel(), SCOPEP_GRAPH_SCOPE, picture), 0);
        EXPECT_EQ(picture.Count(0xFF0000) > 0, c.red);
        EXPECT_EQ(picture.Count(0x00FF00) > 0, c.green);
        EXPECT_EQ(picture.Count(0x0000FF) > 0, c.blue);
    }
}

TEST_F(ScopeTest, PageChangeStopsGoAndCloseShowsTheDataPanel) {
    // Starting on the parameter page makes the next tab choice a real change of page.
    ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER), 0);
    ShowSubPanel(Panels().data);
    // The GO flag is set by hand; choosing the scope page must clear it and show the scope panel.
    GoFlags().goRunning = 1;
    ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    EXPECT_EQ(GoFlags().goRunning, 0);
    int visible = -1;
    GetPanelAttribute(ScopePanel(), ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);

    // CLOSE hides the scope panel and shows the data panel again, which was put up before the page
    // change.
    ASSERT_EQ(OperatorClickCtrl(ScopePanel(), SCOPEP_BUTTON_CLOSE, CLICK_LEFT), 0);
    GetPanelAttribute(ScopePanel(), ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 0);
    GetPanelAttribute(Panels().data, ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
}

TEST_F(ScopeTest, RightDoubleClickClearsTheComment) {
    ASSERT_EQ(OperatorType(ScopePage(), VEDIR_TEXTBOX_COMMENT, "line one\nline two"), 0);
    ASSERT_EQ(Text(ScopePage(), VEDIR_TEXTBOX_COMMENT), "line one\nline two");
    // A right double-click empties the box, both lines at once.
    ASSERT_EQ(OperatorClickCtrl(ScopePage(), VEDIR_TEXTBOX_COMMENT, CLICK_RIGHT_DOUBLE), 0);
    EXPECT_EQ(Text(ScopePage(), VEDIR_TEXTBOX_COMMENT), "");
}

} // namespace
