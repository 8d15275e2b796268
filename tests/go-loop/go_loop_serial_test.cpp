// The GO loop over the simulator's pseudo-terminal, paced at 115200 baud: STOP pressed
// while a measurement waits for its reply ends the loop after that reply has been shown,
// and a SEND pressed right after STOP waits for that reply instead of cutting into it.

#include "go_loop_test_support.h"

namespace {

TEST_F(GoLoopTest, StopWhileAnExchangeWaitsShowsItsRecordThenEnds) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
    ConnectSerial(sim);
    const HeldLight light{3000, 2400, 1200};
    ASSERT_EQ(sim.Command(light.Command()), "OK");

    constexpr int kMarker = 4321;
    int measuredAtStop = 0;
    GoScript script({[&] {
        // Records of the held light have come, and the reply to the next measurement has
        // begun to arrive, but its record has not been taken yet.
        if (!ReplyComing() || Measurement().record[RW_RAW_RED] != light.RawRed() ||
            FrameAreas().receive[kHeaderSize] != 0) {
            return false;
        }
        // Whatever shows these marks afterwards was not written by that exchange.
        Measurement().record[RW_RAW_RED] = kMarker;
        SetCtrlVal(Panels().data, DATAP_NUM_RED, kMarker);
        SetCtrlVal(Panels().pages[PAGE_CALIBRATION], CAL_NUM_RAW_RED, kMarker);
        measuredAtStop = Orders(sim)[ORD_MEASURE];
        return PressStop();
    }});
    PressGo();

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(GoFlags().goRunning, 0);
    // The waiting exchange completed and its record was taken and shown.
    EXPECT_EQ(Measurement().record[RW_RAW_RED], light.RawRed());
    EXPECT_EQ(Number(Panels().data, DATAP_NUM_RED), light.CalibratedRed());
    EXPECT_EQ(Calibration(CAL_NUM_RAW_RED), light.RawRed());
    EXPECT_EQ(Calibration(CAL_NUM_RAW_DELTA), light.RawRed() - light.RawBlue());
    // ... and it was the last one.
    EXPECT_EQ(Orders(sim)[ORD_MEASURE], measuredAtStop);
    ExpectNoMoreMeasurements(sim);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    ExpectBusyStateLeft();
}

TEST_F(GoLoopTest, SendPressedRightAfterStopRunsOnlyOnceTheLastExchangeHasEnded) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
    ConnectSerial(sim);
    ClearLog();

    int measuredAtStop = -1;
    int goDimmed = -1;
    int tryDimmed = -1;
    int sendRequested = -1;
    GoScript script({[&] {
        // Once the reply has begun the simulator has surely counted the order; the rest of
        // the reply is still on the paced line.
        if (!ReplyComing()) {
            return false;
        }
        measuredAtStop = Orders(sim)[ORD_MEASURE];
        if (!PressStop() || OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT) != 0) {
            return false;
        }
        // The measurement still waits for its reply: the press is only a request, and
        // the busy state holds until the loop has ended.
        sendRequested = GoFlags().sendRequest;
        goDimmed = Attribute(Main(), MAINP_BUTTON_GO, ATTR_DIMMED);
        tryDimmed = Dimmed(CONN_BUTTON_TRY_TO_CONNECT);
        return true;
    }});
    PressGo();

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(sendRequested, 1);
    EXPECT_EQ(goDimmed, 1);
    EXPECT_EQ(tryDimmed, 1);
    // The waiting measurement was answered and shown, then the SEND ran: one exchange on
    // the line at a time.
    const std::map<int, int> counts = Orders(sim);
    EXPECT_EQ(counts.at(ORD_MEASURE), measuredAtStop);
    EXPECT_EQ(counts.at(ORD_PARA_WRITE), 3);
    EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    EXPECT_NE(Status(), "TIMEOUT!");
    EXPECT_EQ(GoFlags().sendRequest, 0);
    EXPECT_EQ(GoFlags().loopActive, 0);
    ExpectBusyStateLeft();
}

} // namespace
