// The GO loop keeps the line busy: the next ORD_MEASURE goes out as soon as a reply has been
// accepted, and the record just taken is shown while that reply travels. Still one exchange
// at a time (the simulator counts none sent into a reply), every accepted record shown once,
// STOP at any point of the cycle ends the loop after the exchange in flight, and a failure of
// the exchange that travelled during the displays ends GO with its message once.
//
// The points of the cycle are reached through the loop's GoCycle hook: it is called when a
// reply has been taken (the next order not yet sent) and while the record is being shown.

#include <functional>
#include <string>

#include "go_loop_test_support.h"
#include "link/link_texts.h"
#include "live/live_display_state.h"
#include "live/live_hooks.h"
#include "platform/event_wait.h"
#include "platform/panels.h"

namespace {

// What the test does at the loop's cycle points.
std::function<void(GoCyclePoint)>& CycleObserver() {
    static std::function<void(GoCyclePoint)> observer;
    return observer;
}

class GoLoopOverlapTest : public GoLoopTest {
protected:
    void SetUp() override {
        GoLoopTest::SetUp();
        LiveCalls().GoCycle = [](GoCyclePoint point) {
            if (CycleObserver()) {
                CycleObserver()(point);
            }
        };
        LiveDisplays().history = LiveHistory{};
    }
    void TearDown() override {
        LiveCalls().GoCycle = nullptr;
        CycleObserver() = nullptr;
        GoLoopTest::TearDown();
    }

    // Records shown since the histories were emptied (fewer than the 100 they hold): every
    // record shown puts its non-zero X at the end of the X history.
    static int RecordsInHistory() {
        int shown = 0;
        for (const double x : LiveDisplays().history.x) {
            shown += x != 0.0 ? 1 : 0;
        }
        return shown;
    }
    static double LastShownX() { return LiveDisplays().history.x[kHistoryFrames - 1]; }

    // Counts the occurrences of text in the connection log.
    static int TimesLogged(const std::string& text) {
        const std::string log = Log();
        int times = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++times;
        }
        return times;
    }
};

const HeldLight kWarm{3000, 2400, 1200};
const HeldLight kCold{1200, 2400, 3000};

TEST_F(GoLoopOverlapTest, NextOrderTravelsWhileARecordIsShownAndNoneOverlapsAReply) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
    ConnectSerial(sim);
    ASSERT_EQ(sim.Command(kWarm.Command()), "OK");

    // During the displays of the first records the simulator is asked until it has counted
    // the next order: a loop that sent it only after its displays would never get there.
    constexpr int kWatched = 5;
    int shown = 0;
    int nextOrderSeenWhileShowing = 0;
    int replyTaken = 0;
    int livePaceDuringGo = 0;
    CycleObserver() = [&](GoCyclePoint point) {
        if (point == GO_REPLY_TAKEN) {
            ++replyTaken;
            // Setting it returns what it was; GO runs at the live pace.
            livePaceDuringGo += SetLiveDisplayPace(1);
            return;
        }
        ++shown;
        if (shown <= kWatched) {
            const double end = Timer() + 5.0;
            while (Orders(sim)[ORD_MEASURE] < shown + 1 && Timer() < end) {
            }
            nextOrderSeenWhileShowing += Orders(sim)[ORD_MEASURE] == shown + 1 ? 1 : 0;
        }
    };
    constexpr int kRun = 300;
    GoScript script({[&] { return Orders(sim)[ORD_MEASURE] >= kRun && PressStop(); }});
    PressGo();

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(nextOrderSeenWhileShowing, kWatched);
    EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
    const int measured = Orders(sim)[ORD_MEASURE];
    EXPECT_GE(measured, kRun);
    // Every reply was accepted and its record shown, once.
    EXPECT_EQ(replyTaken, measured);
    EXPECT_EQ(shown, measured);
    EXPECT_EQ(Number(Panels().data, DATAP_NUM_RED), kWarm.CalibratedRed());
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    EXPECT_EQ(livePaceDuringGo, replyTaken) << "the displays follow the live pace during GO";
    EXPECT_EQ(SetLiveDisplayPace(0), 0) << "and the screen's pace again after it";
    // The last record reaches the screen too, at the latest with the display frames after GO.
    const double shownBy = Timer() + 2.0;
    std::string shownRed;
    while (Timer() < shownBy && (ShownControlText(Panels().data, DATAP_NUM_RED, shownRed) != 0 ||
                                 shownRed != std::to_string(kWarm.CalibratedRed()))) {
        ProcessSystemEventsFor(0.02);
    }
    EXPECT_EQ(shownRed, std::to_string(kWarm.CalibratedRed()));
    ExpectNoMoreMeasurements(sim);
    ExpectBusyStateLeft();
}

TEST_F(GoLoopOverlapTest, StopAtEachPointOfTheCycleEndsAfterTheExchangeInFlight) {
    enum class At { BeforeTheOrder, DuringTheReply, DuringTheDisplays };
    struct Case {
        const char* name;
        At at;
        int ordersAfterCycle; // orders the simulator counts beyond the cycle's reply
    };
    const Case cases[] = {
        // The reply has been taken and nothing is in flight: that reply was the last.
        {"before the order", At::BeforeTheOrder, 0},
        // The next order is out: its reply is awaited and shown, and nothing follows it.
        {"during the reply", At::DuringTheReply, 1},
        {"during the displays", At::DuringTheDisplays, 1},
    };
    constexpr int kCycle = 5; // STOP in the cycle of the fifth reply
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case connects its own simulator, from the connection page as the operator does.
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION);
        SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
        ConnectSerial(sim);
        ASSERT_EQ(sim.Command(kWarm.Command()), "OK");
        LiveDisplays().history = LiveHistory{};

        int replies = 0;
        bool armed = false; // the light changed for the next order, STOP still to come
        double warmX = 0.0;
        CycleObserver() = [&](GoCyclePoint point) {
            if (point == GO_REPLY_TAKEN) {
                ++replies;
                if (replies != kCycle) {
                    return;
                }
                warmX = Measurement().record[RW_X];
                // Answered before the next order is sent: its reply carries the new light.
                ASSERT_EQ(sim.Command(kCold.Command()), "OK");
                armed = true;
                if (c.at == At::BeforeTheOrder) {
                    EXPECT_TRUE(PressStop());
                    armed = false;
                }
            } else if (armed && c.at == At::DuringTheDisplays) {
                EXPECT_TRUE(PressStop());
                armed = false;
            }
        };
        // Only a deadline for the other points; the step never ends the script.
        GoScript script({[&] {
            if (c.at == At::DuringTheReply && armed && ReplyComing()) {
                armed = false;
                EXPECT_TRUE(PressStop());
            }
            return false;
        }});
        PressGo();

        ASSERT_FALSE(script.TimedOut()) << "replies: " << replies;
        ASSERT_FALSE(armed);
        const int measured = Orders(sim)[ORD_MEASURE];
        EXPECT_EQ(measured, kCycle + c.ordersAfterCycle);
        EXPECT_EQ(replies, measured);
        // Every accepted record shown once, the last one being the last reply's.
        EXPECT_EQ(RecordsInHistory(), measured);
        EXPECT_EQ(LastShownX(), Measurement().record[RW_X]);
        const HeldLight& last = c.ordersAfterCycle == 0 ? kWarm : kCold;
        EXPECT_EQ(Measurement().record[RW_RED], last.CalibratedRed());
        EXPECT_EQ(Number(Panels().data, DATAP_NUM_RED), last.CalibratedRed());
        EXPECT_EQ(Calibration(CAL_NUM_RAW_BLUE), last.RawBlue());
        if (c.ordersAfterCycle == 0) {
            EXPECT_EQ(LastShownX(), warmX);
        } else {
            EXPECT_NE(LastShownX(), warmX);
        }
        EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
        ExpectNoMoreMeasurements(sim);
        EXPECT_EQ(Connection().failuresShown, failuresBefore_);
        EXPECT_EQ(ActivePage(), PAGE_PARAMETER);
        ExpectBusyStateLeft();
        CycleObserver() = nullptr;
    }
}

TEST_F(GoLoopOverlapTest, FailureOfTheExchangeSentBeforeTheDisplaysEndsGoOnce) {
    constexpr int kGood = 3;
    struct Case {
        const char* fault;
        const char* message;
        bool serial;
        int shown = kGood; // records shown
    };
    // The fault meets the reply to the fourth order, which went out before the third
    // record was shown.
    const Case cases[] = {
        {"bad-header", kTextBadHeader, true},
        {"bad-data", kTextBadData, true},
        {"silence", kTextTimeout, true},
        {"cut", kTextTimeout, true},
        {"status-1", kTextInvalidOrder, true},
        {"bad-data", kTextBadData, false},
        {"silence", kTextTimeout, false},
        {"close", kTextServerClosed, false},
        // The fourth reply comes whole and is shown; the close that follows it ends GO
        // whether it is seen before the next order or while that order waits.
        {"close-after", kTextServerClosed, false, kGood + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + (c.serial ? " serial" : " tcp"));
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION);
        SensorSimProcess sim(c.serial ? SensorSimProcess::PtyArguments({"--pace"})
                                      : SensorSimProcess::TcpArguments({"--pace"}));
        if (c.serial) {
            ConnectSerial(sim);
        } else {
            ConnectTcp(sim);
        }
        ASSERT_EQ(sim.Command(kWarm.Command()), "OK");
        LiveDisplays().history = LiveHistory{};
        ClearLog();
        ASSERT_EQ(
            sim.Command(std::string("fault ") + c.fault + " after 8 " + std::to_string(kGood)),
            "OK");
        int shown = 0;
        CycleObserver() = [&](GoCyclePoint point) { shown += point == GO_SHOWING_RECORD; };
        GoScript deadline({[] { return false; }});
        PressGo();

        ASSERT_FALSE(deadline.TimedOut());
        EXPECT_EQ(Orders(sim)[ORD_MEASURE], kGood + 1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(RecordsInHistory(), c.shown);
        EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
        EXPECT_EQ(TimesLogged(c.message), 1) << Log();
        EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
        EXPECT_EQ(Status(), "TIMEOUT!");
        EXPECT_EQ(sim.Command("overlaps"), "OVERLAPS 0");
        ExpectNoMoreMeasurements(sim);
        ExpectBusyStateLeft();
        CycleObserver() = nullptr;
    }
}

} // namespace
