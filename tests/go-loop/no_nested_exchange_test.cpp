// No exchange starts inside another one's wait: TEACH MEAN VALUES pressed while another
// operation talks to the sensor shows its panel and leaves the link to that operation.

#include "go_loop_test_support.h"

#include "link/link_texts.h"

namespace {

using NoNestedExchangeTest = GoLoopTest;

TEST_F(NoNestedExchangeTest, TeachMeanValuesDuringAGetStartsNoPolling) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    // The sensor stays silent: GET waits out its time-out, time for the operator's press.
    ASSERT_EQ(sim.Command("fault silence"), "OK");
    const int teach = Panels().pages[PAGE_TEACH];
    int goDimmedAfterPress = -1;
    GoScript script({
        [] { return FrameAreas().currentOrder == ORD_PARA_READ; },
        [&] {
            SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_TEACH);
            return OperatorClickCtrl(teach, TEACH_BUTTON_TEACH_MEAN_VAL, CLICK_LEFT) == 0;
        },
        [&] {
            // Still inside GET's wait: the press must not have ended the busy state.
            goDimmedAfterPress = Attribute(Main(), MAINP_BUTTON_GO, ATTR_DIMMED);
            return true;
        },
    });
    // A loop started by the press would poll for ever inside GET's wait, and the script's
    // own ticks wait for the press to return: a second timer ends such a loop, so that the
    // test fails on the count below instead of hanging.
    TimerScript endNestedLoop({[] {
                                  GoFlags().goRunning = 0;
                                  return false;
                              }},
                              20.0, [] {});
    ClearLog();
    ASSERT_EQ(OperatorClickCtrl(Main(), MAINP_BUTTON_GET, CLICK_LEFT), 0);
    ASSERT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    EXPECT_EQ(goDimmedAfterPress, 1);
    EXPECT_EQ(Orders(sim)[ORD_MEASURE], 0);
    EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
    // GET's own failure, shown once; the teach panel came forward all the same.
    EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
    EXPECT_EQ(Log(), std::string(kTextTimeout) + "\n\n");
    int teachPanelVisible = -1;
    GetPanelAttribute(Panels().teach1, ATTR_PANEL_VISIBLE, teachPanelVisible);
    EXPECT_EQ(teachPanelVisible, 1);
    ExpectBusyStateLeft();
}

TEST_F(NoNestedExchangeTest, TeachMeanValuesWithTheLinkFreePolls) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    const int teach = Panels().pages[PAGE_TEACH];
    SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_TEACH);
    GoScript script({
        [&] { return Orders(sim)[ORD_MEASURE] >= 3; },
        [] { return OperatorClickCtrl(Panels().teach1, TP1_BUTTON_CLOSE, CLICK_LEFT) == 0; },
    });
    ASSERT_EQ(OperatorClickCtrl(teach, TEACH_BUTTON_TEACH_MEAN_VAL, CLICK_LEFT), 0);
    ASSERT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    ExpectNoMoreMeasurements(sim);
    ExpectBusyStateLeft();
}

} // namespace
