// A scan against the simulator over its pseudo-terminal: the blocks read one by one, a bad
// block reported and skipped while the others are taken, and BREAK SCAN.

#include <cstring>

#include "scope_test_support.h"

namespace {

constexpr const char* kHeldLight = "target 3000 2400 1200";

TEST_F(ScopeTest, SerialScanInSingleShotTakesTheRingsInOrder) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
    ConnectSerial(sim);
    ASSERT_EQ(sim.Command(kHeldLight), "OK");
    EnterSettings(0, 0, 0, 1, 0);
    PressScan();

    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Connection().message;
    for (int i = 0; i < kScopeSamples; ++i) {
        ASSERT_EQ(Scope().traces[0][i], 1500) << i;
        ASSERT_EQ(Scope().traces[1][i], 1200) << i;
        ASSERT_EQ(Scope().traces[2][i], 600) << i;
    }
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 3);
    EXPECT_EQ(Plots(SCOPEP_GRAPH_DIGITAL), 2);
    ExpectScanEnded();
}

TEST_F(ScopeTest, SerialBadBlockIsReportedAndSkipped) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ConnectSerial(sim);
    ASSERT_EQ(sim.Command(kHeldLight), "OK");
    // Only frames with data count: the scan's reply passes, the first block is damaged.
    ASSERT_EQ(sim.Command("fault bad-data"), "OK");
    EnterSettings(0, 0, 0, 1, 0);
    for (uint16_t& v : Scope().traces[0]) {
        v = 4321;
    }
    PressScan();

    EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
    EXPECT_NE(std::strstr(Connection().message, "RECEIVED DATA FRAME IS INCORRECT!"), nullptr)
        << Connection().message;
    for (int i = 0; i < kScopeSamples; ++i) {
        ASSERT_EQ(Scope().traces[0][i], 4321) << i; // kept
        ASSERT_EQ(Scope().traces[1][i], 1200) << i;
        ASSERT_EQ(Scope().traces[2][i], 600) << i;
    }
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 3);
    ExpectScanEnded();
}

TEST_F(ScopeTest, SerialBreakScanEndsTheWait) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ConnectSerial(sim);
    EnterSettings(0, 0, 0, 40, 0);
    ScanScript script({[&] { return Scope().scanning == 1 && PressBreakScan(); }});
    PressScan();

    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Connection().message;
    ExpectScanEnded();
}

} // namespace
