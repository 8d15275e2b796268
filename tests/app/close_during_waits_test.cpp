// The close box during every wait the program can be in, against the simulator: the wait ends
// as its own stop would end it (the sensor told to stop where the operation has a stop order),
// the settings are written, and the event loop is asked to end, so the program exits as soon
// as the wait has returned. No wall clock: the waits' own script deadlines (20 s) clear the
// flags when the close did not end a wait, and the test sees that as a time-out.

#include <filesystem>
#include <string>

#include "calibration/calibration_factors.h"
#include "calibration/calibration_test_support.h"
#include "scope/scope.h"
#include "scope/scope_state.h"
#include "settings/panel_settings.h"
#include "support/settings_file_guard.h"

namespace {

constexpr int kNotQuit = 7;

void AskQuit(void*) {
    QuitUserInterface(kNotQuit);
}

// True when a quit was asked for and not yet used: the event loop then ends at once. Leaves
// no request behind either way.
bool QuitPending() {
    PostDeferredCall(AskQuit, nullptr);
    if (RunUserInterface() != 0) {
        return false; // the loop ran until the deferred request: nothing was pending
    }
    // The deferred request is still queued: let it end a loop of its own.
    EXPECT_EQ(RunUserInterface(), kNotQuit);
    return true;
}

class CloseDuringWaitsTest : public CalibrationTest {
protected:
    void SetUp() override {
        CalibrationTest::SetUp();
        BuildPanelSettingsPath(); // as start-up does
        ASSERT_FALSE(std::filesystem::exists(settings_.Path()));
    }
    void TearDown() override {
        Scope() = ScopeState{};
        PanelSettingsFile().path.clear();
        CalibrationTest::TearDown();
    }

    static bool CloseBox() { return OperatorCloseBox(Main()) == 0; }

    // After the wait returned: the program is on its way out with its settings written.
    void ExpectProgramEnds() {
        EXPECT_TRUE(std::filesystem::exists(settings_.Path()));
        EXPECT_EQ(GoFlags().goRunning, 0);
        EXPECT_TRUE(QuitPending());
    }

    ProgramSettingsFileGuard settings_;
};

TEST_F(CloseDuringWaitsTest, GoEndsAndTheProgramQuits) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace"}));
    ConnectTcp(sim);
    GoScript script({[] { return MeasuringNow() && CloseBox(); }});
    PressGo();
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    ExpectNoMoreMeasurements(sim);
    ExpectProgramEnds();
}

// The scan waits for blocks that come only after 128 x SCAN RATE sensor cycles: the close
// ends the wait as BREAK SCAN does, with the scan order that tells the sensor to give up.
TEST_F(CloseDuringWaitsTest, TheScanWaitEndsAsBreakScanAndTheProgramQuits) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    const int page = Panels().pages[PAGE_SCOPE_SETTINGS];
    ASSERT_EQ(OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    ASSERT_EQ(OperatorType(page, VEDIR_NUM_SCAN_RATE, "80"), 0);
    TimerScript script({[] { return Scope().scanning == 1 && CloseBox(); }}, 20.0,
                       [] { Scope().scanning = 0; });
    ASSERT_EQ(OperatorClickCtrl(page, VEDIR_BUTTON_SCAN, CLICK_LEFT), 0);
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(Scope().scanning, 0);
    EXPECT_EQ(Orders(sim)[ORD_SCAN], 2); // the scan, then the break
    ExpectProgramEnds();
}

TEST_F(CloseDuringWaitsTest, TheCalibrationRunEndsWithoutAResultAndTheProgramQuits) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "2"}));
    ShowPageOf(Page());
    ConnectTcp(sim);
    QueueConfirm(true); // the power question
    QueueConfirm(true); // the target question
    // The run polls with GO off.
    GoScript script({[&] {
        return GoFlags().goRunning == 0 && FrameAreas().currentOrder == ORD_MEASURE &&
               Orders(sim)[ORD_MEASURE] >= 3 && CloseBox();
    }});
    Press(CalPage(), CAL_BUTTON_CALC_CF);
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    const auto orders = Orders(sim);
    EXPECT_LT(orders.at(ORD_MEASURE), kCalibrationPolls);
    EXPECT_EQ(orders.count(ORD_CAL_WRITE), 0u); // nothing sent, no GO after it
    ExpectNoMoreMeasurements(sim);
    ExpectProgramEnds();
}

} // namespace
