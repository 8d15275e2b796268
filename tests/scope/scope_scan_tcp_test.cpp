// A scan against the simulator over TCP: the request, the four blocks after the capture
// time, the traces unrolled around the trigger, BREAK SCAN from inside the wait, and a scan
// that is plotted only once all its bytes are in.

#include <cstring>
#include <map>
#include <sstream>

#include "scope_test_support.h"

namespace {

// The held light of the simulator: the factory parameters halve it (see the GO tests).
constexpr const char* kHeldLightOverTcp = "target 3000 2400 1200";
constexpr uint16_t kRed = 1500;
constexpr uint16_t kGreen = 1200;
constexpr uint16_t kBlue = 600;
// The simulator's blue line crosses the level by this much around a rising edge.
constexpr int kEdgeMargin = 200;
// Over TCP: the scan reply's header, then four blocks of 266 bytes.
constexpr int kScanBytes = 8 + 4 * 266;

int OrderCount(SensorSimProcess& sim, int order) {
    std::istringstream line(sim.Command("orders"));
    std::string word;
    line >> word;
    while (line >> word) {
        const auto colon = word.find(':');
        if (colon != std::string::npos && std::stoi(word.substr(0, colon)) == order) {
            return std::stoi(word.substr(colon + 1));
        }
    }
    return 0;
}

TEST_F(ScopeTest, TcpScanUnrollsTheRisingEdgeToThePreTriggerIndexAndPlots) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kHeldLightOverTcp), "OK");
    EnterSettings(1, 20, 2000, 1, 0);

    int countWhileWaiting = -1;
    bool plottedEarly = false;
    ScanScript script({[&] {
        if (Scope().scanning == 0) {
            return false;
        }
        // Waiting: the indicator shows, BREAK SCAN is usable, nothing is plotted yet.
        countWhileWaiting = Connection().receivedCount;
        plottedEarly = Plots(SCOPEP_GRAPH_SCOPE) != 0;
        EXPECT_EQ(ScopeAttribute(SCOPEP_TEXT_SCANNING, ATTR_VISIBLE), 1);
        EXPECT_EQ(PageAttribute(VEDIR_BUTTON_BREAK_SCAN, ATTR_DIMMED), 0);
        EXPECT_EQ(PageAttribute(VEDIR_BUTTON_SCAN, ATTR_DIMMED), 1);
        return true;
    }});
    PressScan();

    ASSERT_TRUE(script.Finished());
    EXPECT_LT(countWhileWaiting, kScanBytes);
    EXPECT_FALSE(plottedEarly);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Connection().message;
    const ScopeState& s = Scope();
    for (int i = 0; i < kScopeSamples; ++i) {
        ASSERT_EQ(s.traces[0][i], kRed) << i;
        ASSERT_EQ(s.traces[1][i], kGreen) << i;
        // Below the level before the trigger sample, above it from there on.
        const int expectedBlue = i < 20 ? kBlue : 2000 + kEdgeMargin;
        ASSERT_EQ(s.traces[2][i], expectedBlue) << i;
    }
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 3);
    EXPECT_EQ(Plots(SCOPEP_GRAPH_DIGITAL), 2);
    EXPECT_EQ(OrderCount(sim, ORD_SCAN), 1);
    ExpectScanEnded();
}

TEST_F(ScopeTest, BreakScanEndsAPendingScanWithoutPlottingOrMessage) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    // 128 samples every 40 scans of 0.5 ms: the blocks would come after 2.56 s.
    EnterSettings(0, 0, 0, 40, 0);
    Scope().traces[0][5] = 4321;

    // BREAK SCAN as soon as the scan waits. Had the break not ended the scan, the blocks
    // would come and be plotted, which the checks below see.
    ScanScript script({[&] { return Scope().scanning == 1 && PressBreakScan(); }});
    PressScan();

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(OrderCount(sim, ORD_SCAN), 2); // the scan and its break
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
    EXPECT_EQ(Plots(SCOPEP_GRAPH_DIGITAL), 0);
    EXPECT_EQ(Scope().traces[0][5], 4321);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_) << Connection().message;
    EXPECT_TRUE(ShownPopups().empty());
    ExpectScanEnded();
    // The sensor gave the scan up: no blocks follow.
    PumpUntil([] { return false; }, 3.0);
    EXPECT_EQ(Connection().receivedCount, 8);
}

TEST_F(ScopeTest, TcpScanMissingBytesKeepsWaitingUntilBreakScan) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    // The first block announces its 258 bytes and brings only half of them.
    ASSERT_EQ(sim.Command("fault cut"), "OK");
    EnterSettings(0, 0, 0, 1, 0);

    const int cutTotal = 8 + (8 + 129) + 3 * 266;
    double allCameAt = 0.0;
    ScanScript script({[&] {
                           if (Connection().receivedCount < cutTotal) {
                               return false;
                           }
                           allCameAt = Timer();
                           return true;
                       },
                       [&] {
                           // Everything the sensor sends is in; the scan still waits.
                           if (Timer() - allCameAt < 0.5) {
                               return false;
                           }
                           EXPECT_EQ(Scope().scanning, 1);
                           EXPECT_EQ(Connection().receivedCount, cutTotal);
                           EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
                           return PressBreakScan();
                       }});
    PressScan();

    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    ExpectScanEnded();
}

TEST_F(ScopeTest, TcpBadBlockEndsTheScanWithItsMessage) {
    struct Case {
        const char* fault;
        const char* message;
    };
    for (const Case& c : {Case{"bad-header", "RECEIVED HEADER FRAME IS INCORRECT!"},
                          Case{"bad-data", "RECEIVED DATA FRAME IS INCORRECT!"}}) {
        SCOPED_TRACE(c.fault);
        SensorSimProcess sim(SensorSimProcess::TcpArguments());
        ConnectTcp(sim);
        EnterSettings(0, 0, 0, 10, 0);
        // Armed once the scan has been accepted, so it hits the first block.
        ScanScript script({[&] {
            return Scope().scanning == 1 && sim.Command(std::string("fault ") + c.fault) == "OK";
        }});
        PressScan();

        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
        EXPECT_NE(std::strstr(Connection().message, c.message), nullptr) << Connection().message;
        EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
        ExpectScanEnded();
        CloseLinkAtShutdown();
    }
}

TEST_F(ScopeTest, LostConnectionEndsTheWait) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    EnterSettings(0, 0, 0, 40, 0);
    ScanScript script({[&] { return Scope().scanning == 1 && sim.Stop() >= -1; }});
    PressScan();

    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(Connection().tcpOpen, 0);
    EXPECT_EQ(Plots(SCOPEP_GRAPH_SCOPE), 0);
    ExpectScanEnded();
}

} // namespace
