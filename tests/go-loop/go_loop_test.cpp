// The GO loop against the simulator over TCP, driven as an operator does: GO and STOP (also
// by F11 and F12), STOP during a waiting exchange, SEND and GET requested during GO, link
// failures, short and status replies, page changes and the close box.

#include <algorithm>
#include <string>
#include <vector>

#include "go_loop_test_support.h"
#include "link/link_texts.h"
#include "live/go_loop.h"
#include "params/transfer_state.h"

namespace {

const HeldLight kLight{2000, 1000, 400};

TEST_F(GoLoopTest, GoShowsTheHeldRecordUntilStop) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kLight.Command()), "OK");

    struct Way {
        const char* name;
        bool keys; // F11 and F12 instead of the buttons
    };
    for (const Way way : {Way{"buttons", false}, Way{"keys", true}}) {
        SCOPED_TRACE(way.name);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        ShowSubPanel(Panels().graph);
        Measurement() = MeasurementState{};
        int goDimmed = -1;
        int sendDimmed = -1;
        int dataVisible = -1;
        int measuredBeforeStop = 0;
        GoScript script({
            [&] {
                if (!MeasuringNow() || Measurement().record[RW_RED] != kLight.CalibratedRed()) {
                    return false;
                }
                goDimmed = Attribute(Main(), MAINP_BUTTON_GO, ATTR_DIMMED);
                sendDimmed = Attribute(Main(), MAINP_BUTTON_SEND, ATTR_DIMMED);
                GetPanelAttribute(Panels().data, ATTR_PANEL_VISIBLE, dataVisible);
                measuredBeforeStop = Orders(sim)[ORD_MEASURE];
                return way.keys ? OperatorPressKey(Main(), "F12") == 0 : PressStop();
            },
        });
        if (way.keys) {
            ASSERT_EQ(OperatorPressKey(Main(), "F11"), 0);
        } else {
            PressGo();
        }

        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(GoFlags().goRunning, 0);
        // During GO only GO itself was dimmed of the command row; the data panel was shown.
        EXPECT_EQ(goDimmed, 1);
        EXPECT_EQ(sendDimmed, 0);
        EXPECT_EQ(dataVisible, 1);
        // The record and its displays.
        const uint16_t* record = Measurement().record;
        EXPECT_EQ(record[RW_RED], kLight.CalibratedRed());
        EXPECT_EQ(record[RW_GREEN], kLight.CalibratedGreen());
        EXPECT_EQ(record[RW_BLUE], kLight.CalibratedBlue());
        EXPECT_EQ(record[RW_RAW_RED], kLight.RawRed());
        EXPECT_EQ(record[RW_RAW_GREEN], kLight.RawGreen());
        EXPECT_EQ(record[RW_RAW_BLUE], kLight.RawBlue());
        EXPECT_EQ(Number(Panels().data, DATAP_NUM_RED), kLight.CalibratedRed());
        EXPECT_EQ(Number(Panels().data, DATAP_NUM_GREEN), kLight.CalibratedGreen());
        EXPECT_EQ(Number(Panels().data, DATAP_NUM_BLUE), kLight.CalibratedBlue());
        EXPECT_EQ(Calibration(CAL_NUM_RAW_RED), kLight.RawRed());
        EXPECT_EQ(Calibration(CAL_NUM_RAW_GREEN), kLight.RawGreen());
        EXPECT_EQ(Calibration(CAL_NUM_RAW_BLUE), kLight.RawBlue());
        EXPECT_EQ(Calibration(CAL_BAR_RAW_RED), kLight.RawRed());
        EXPECT_EQ(Calibration(CAL_BAR_RAW_GREEN), kLight.RawGreen());
        EXPECT_EQ(Calibration(CAL_BAR_RAW_BLUE), kLight.RawBlue());
        EXPECT_EQ(Measurement().rawSpread, kLight.RawRed() - kLight.RawBlue());
        EXPECT_EQ(Calibration(CAL_NUM_RAW_DELTA), kLight.RawRed() - kLight.RawBlue());
        // STOP ends the loop after the exchange that was waiting: at most that one more.
        const int measured = Orders(sim)[ORD_MEASURE];
        EXPECT_GE(measuredBeforeStop, 1);
        EXPECT_LE(measured, measuredBeforeStop + 1);
        ExpectNoMoreMeasurements(sim);
        ExpectBusyStateLeft();
        EXPECT_EQ(Connection().failuresShown, failuresBefore_);
        EXPECT_EQ(ActivePage(), PAGE_PARAMETER);
    }
}

TEST_F(GoLoopTest, CalibrationPageShowsRawValuesAndTheirSpreadOverSixteenBits) {
    struct Case {
        uint16_t red, green, blue;
        int spread;
        int barRed; // the bars end at 4095
    };
    const Case cases[] = {
        {1011, 514, 209, 802, 1011}, {0, 65535, 100, 65535, 0}, {5000, 4096, 4095, 905, 4095}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        Measurement().record[RW_RAW_RED] = c.red;
        Measurement().record[RW_RAW_GREEN] = c.green;
        Measurement().record[RW_RAW_BLUE] = c.blue;
        ShowCalibrationLive();
        EXPECT_EQ(Measurement().rawSpread, c.spread);
        EXPECT_EQ(Calibration(CAL_NUM_RAW_DELTA), c.spread);
        EXPECT_EQ(Calibration(CAL_NUM_RAW_RED), c.red);
        EXPECT_EQ(Calibration(CAL_NUM_RAW_GREEN), c.green);
        EXPECT_EQ(Calibration(CAL_NUM_RAW_BLUE), c.blue);
        EXPECT_EQ(Calibration(CAL_BAR_RAW_RED), c.barRed);
        EXPECT_EQ(Calibration(CAL_BAR_RAW_GREEN), std::min<int>(c.green, 4095));
        EXPECT_EQ(Calibration(CAL_BAR_RAW_BLUE), std::min<int>(c.blue, 4095));
    }
}

TEST_F(GoLoopTest, SendAndGetRequestedDuringOneMeasurementRunBeforeTheNext) {
    // Paced at 38400 baud, every exchange lasts long enough to be seen from the steps.
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "2"}));
    ConnectTcp(sim);

    std::vector<int> seen; // the orders under way, in the order they were seen
    const auto note = [&] {
        if (GoFlags().goRunning == 0) {
            return;
        }
        const int order = FrameAreas().currentOrder;
        if (seen.empty() || seen.back() != order) {
            seen.push_back(order);
        }
    };
    std::map<int, int> atRequest;
    std::map<int, int> atNextMeasurement;
    GoScript script({
        [&] {
            note();
            // Once the reply comes, the simulator has counted the measurement's order.
            if (!ReplyComing()) {
                return false;
            }
            atRequest = Orders(sim);
            // SEND twice and GET, all while one measurement waits.
            return OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT) == 0 &&
                   OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT) == 0 &&
                   OperatorClickCtrl(Main(), MAINP_BUTTON_GET, CLICK_LEFT) == 0;
        },
        [&] {
            note();
            return FrameAreas().currentOrder != ORD_MEASURE;
        },
        [&] {
            note();
            if (!MeasuringNow()) {
                return false;
            }
            atNextMeasurement = Orders(sim);
            return PressStop();
        },
    });
    PressGo();

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(seen, (std::vector<int>{ORD_MEASURE, ORD_PARA_WRITE, ORD_PARA_READ, ORD_MEASURE}));
    // One SEND (three frames) and one GET (three frames) between the two measurements.
    EXPECT_EQ(atRequest[ORD_PARA_WRITE], 0);
    EXPECT_EQ(atRequest[ORD_PARA_READ], 0);
    EXPECT_EQ(atNextMeasurement[ORD_PARA_WRITE], 3);
    EXPECT_EQ(atNextMeasurement[ORD_PARA_READ], 3);
    EXPECT_LE(atNextMeasurement[ORD_MEASURE], atRequest[ORD_MEASURE] + 1);
    std::map<int, int> atEnd = Orders(sim);
    EXPECT_EQ(atEnd[ORD_PARA_WRITE], 3);
    EXPECT_EQ(atEnd[ORD_PARA_READ], 3);
    EXPECT_EQ(GoFlags().sendRequest, 0);
    EXPECT_EQ(GoFlags().getRequest, 0);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
}

TEST_F(GoLoopTest, LinkFailureInsideSendEndsGoBeforeTheNextMeasurement) {
    struct Case {
        const char* fault;   // armed while a measurement reply is on its way
        int writes;          // ORD_PARA_WRITE frames the SEND gets out
        const char* message; // what the connection log shows
    };
    const Case cases[] = {
        {"fault bad-header", 1, kTextBadHeader},
        {"status 2", 1, kTextControlUnitError},
        // A plausibility count is shown like a failure and stops GO, but the SEND goes on.
        {"plausibility 3", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "2"}));
        ConnectTcp(sim);
        ClearLog();
        int measured = -1;
        GoScript script({[&] {
            if (!ReplyComing()) {
                return false;
            }
            if (sim.Command(c.fault) != "OK") {
                return false;
            }
            measured = Orders(sim)[ORD_MEASURE];
            return OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT) == 0;
        }});
        PressGo();

        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(GoFlags().goRunning, 0);
        const std::map<int, int> counts = Orders(sim);
        EXPECT_EQ(counts.at(ORD_MEASURE), measured);
        EXPECT_EQ(counts.at(ORD_PARA_WRITE), c.writes);
        EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
        EXPECT_EQ(Status(), "TIMEOUT!");
        const std::string expected =
            c.message != nullptr ? c.message
                                 : "INFO!\n3 PARAMETER IN RAM DID NOT PASS PLAUSIBILITY CHECK "
                                   "AND WERE SET TO DEFAULT VALUE!";
        EXPECT_NE(Log().find(expected), std::string::npos) << Log();
        ExpectBusyStateLeft();
    }
}

TEST_F(GoLoopTest, ShortReplyUpdatesOnlyTheWordsItCarries) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kLight.Command()), "OK");
    const HeldLight grey{600, 600, 600};

    MeasurementState before;
    GoScript script({
        [&] {
            // A full record of the held light is in, and the next reply is on its way.
            if (!ReplyComing() || Measurement().record[RW_RED] != kLight.CalibratedRed()) {
                return false;
            }
            before = Measurement();
            return sim.Command(grey.Command()) == "OK" && sim.Command("fault short 0") == "OK";
        },
        [&] {
            if (Measurement().record[RW_RED] != grey.CalibratedRed()) {
                return false;
            }
            return PressStop();
        },
    });
    PressGo();

    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(FrameAreas().reply.length, 20); // the replies carry 10 words
    const uint16_t* record = Measurement().record;
    EXPECT_EQ(record[RW_RED], grey.CalibratedRed());
    EXPECT_EQ(record[RW_GREEN], grey.CalibratedGreen());
    EXPECT_EQ(record[RW_BLUE], grey.CalibratedBlue());
    for (int word = 10; word < kRecordWordCount; ++word) {
        SCOPED_TRACE(word);
        EXPECT_EQ(record[word], before.record[word]);
    }
    EXPECT_EQ(record[RW_RAW_RED], kLight.RawRed());
    // The displays show the new words beside the kept ones.
    EXPECT_EQ(Number(Panels().data, DATAP_NUM_RED), grey.CalibratedRed());
    EXPECT_EQ(Calibration(CAL_NUM_RAW_RED), kLight.RawRed());
    EXPECT_EQ(Calibration(CAL_NUM_RAW_DELTA), kLight.RawRed() - kLight.RawBlue());
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
}

TEST_F(GoLoopTest, StatusReplyCarriesNoRecordAndGoGoesOn) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "2"}));
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command(kLight.Command()), "OK");

    int statusReplies = 0;
    int markedAt = 0;
    GoScript script({
        [&] {
            if (!ReplyComing() || Measurement().record[RW_RED] != kLight.CalibratedRed()) {
                return false;
            }
            // From the next order on the sensor answers with status 3, which the link
            // does not report.
            return sim.Command("status 3 0") == "OK";
        },
        [&] {
            if (!MeasuringNow() || FrameAreas().reply.order != kStatusReplyOrder) {
                return false;
            }
            // A status reply has been taken: mark the record and, differently, its display;
            // showing the record again would put the record's mark on the display.
            Measurement().record[RW_RAW_RED] = 4321;
            SetCtrlVal(Panels().pages[PAGE_CALIBRATION], CAL_NUM_RAW_RED, 1234);
            markedAt = Orders(sim)[ORD_MEASURE];
            return true;
        },
        [&] {
            // Several further status replies pass while GO keeps running.
            if (!MeasuringNow() || Orders(sim)[ORD_MEASURE] < markedAt + 3) {
                return false;
            }
            statusReplies = Orders(sim)[ORD_MEASURE] - markedAt;
            return PressStop();
        },
    });
    PressGo();

    ASSERT_TRUE(script.Finished());
    EXPECT_GE(statusReplies, 3);
    EXPECT_EQ(Measurement().record[RW_RAW_RED], 4321);
    EXPECT_EQ(Calibration(CAL_NUM_RAW_RED), 1234);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    EXPECT_EQ(ActivePage(), PAGE_PARAMETER);
}

TEST_F(GoLoopTest, RequestLeftWhenGoStopsIsServedAtOnceAndNotCarriedIntoTheNextRun) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "2"}));
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command("orders reset"), "OK");

    // GET and STOP during the same measurement: the GET the operator asked for runs as
    // the loop ends.
    GoScript first({[&] {
        return MeasuringNow() && OperatorClickCtrl(Main(), MAINP_BUTTON_GET, CLICK_LEFT) == 0 &&
               PressStop();
    }});
    PressGo();
    ASSERT_TRUE(first.Finished());
    EXPECT_EQ(GoFlags().getRequest, 0);
    EXPECT_EQ(Orders(sim)[ORD_PARA_READ], 3);

    // The next GO measures at once; it does not run that GET a second time.
    GoScript second({[&] { return MeasuringNow() && PressStop(); }});
    PressGo();
    ASSERT_TRUE(second.Finished());
    const std::map<int, int> counts = Orders(sim);
    EXPECT_EQ(counts.at(ORD_PARA_READ), 3);
    EXPECT_GE(counts.at(ORD_MEASURE), 2);
}

// A request left when a link failure ended GO is dropped: the failure has been shown and
// the operator reconnects first.
TEST_F(GoLoopTest, RequestLeftByALinkFailureIsDropped) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "0"}));
    ConnectTcp(sim);
    int measured = -1;
    // The fault armed while one reply comes hits the next measurement; SEND is pressed
    // while that measurement waits for its (broken) reply.
    GoScript script({[&] {
                         if (!ReplyComing()) {
                             return false;
                         }
                         measured = Orders(sim)[ORD_MEASURE];
                         return sim.Command("fault bad-header") == "OK";
                     },
                     [&] {
                         return MeasuringNow() && Orders(sim)[ORD_MEASURE] > measured &&
                                OperatorClickCtrl(Main(), MAINP_BUTTON_SEND, CLICK_LEFT) == 0;
                     }});
    PressGo();
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(GoFlags().sendRequest, 0);
    EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
    EXPECT_EQ(Orders(sim).count(ORD_PARA_WRITE), 0u);
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
}

TEST_F(GoLoopTest, PageChangesAndTheCloseBoxStopGo) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);

    struct Case {
        const char* name;
        std::function<bool()> act;
        int pageAfter;
    };
    const Case cases[] = {
        {"connection page",
         [] { return OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION) == 0; },
         PAGE_CONNECTION},
        {"scope page",
         [] { return OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS) == 0; },
         PAGE_SCOPE_SETTINGS},
        {"close box", [] { return OperatorCloseBox(Main()) == 0; }, PAGE_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_PARAMETER);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        int measured = 0;
        GoScript script({[&] {
            if (!MeasuringNow() || Orders(sim)[ORD_MEASURE] < 3) {
                return false;
            }
            measured = Orders(sim)[ORD_MEASURE];
            return c.act();
        }});
        PressGo();

        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(GoFlags().goRunning, 0);
        EXPECT_LE(Orders(sim)[ORD_MEASURE], measured + 1);
        ExpectNoMoreMeasurements(sim);
        EXPECT_EQ(ActivePage(), c.pageAfter);
        EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    }
}

TEST_F(GoLoopTest, LinkFailureDuringGoEndsItOnTheConnectionPage) {
    struct Case {
        const char* fault;
        const char* message;
    };
    for (const Case c :
         {Case{"fault bad-data", kTextBadData}, Case{"fault bad-header", kTextBadHeader}}) {
        SCOPED_TRACE(c.fault);
        SensorSimProcess sim(SensorSimProcess::TcpArguments());
        ConnectTcp(sim);
        ClearLog();
        int measured = 0;
        GoScript script({[&] {
            if (!MeasuringNow() || Orders(sim)[ORD_MEASURE] < 3) {
                return false;
            }
            measured = Orders(sim)[ORD_MEASURE];
            return sim.Command(c.fault) == "OK";
        }});
        PressGo();

        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(GoFlags().goRunning, 0);
        EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
        EXPECT_EQ(Status(), "TIMEOUT!");
        EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
        EXPECT_EQ(Connection().failuresShown, failuresBefore_ + 1);
        // The failing exchange was the last: the one in flight at the step, or the next.
        EXPECT_LE(Orders(sim)[ORD_MEASURE], measured + 1);
        ExpectNoMoreMeasurements(sim);
        ExpectBusyStateLeft();
    }
}

// After STOP the loop may still wait for its last reply; a close box or a page change
// then drops what SEND or GET asked, pressed before it or after it: no transfer (nor the
// file dialog of a file target) once quitting or leaving was asked.
TEST_F(GoLoopTest, RequestsAfterStopAreDroppedByTheCloseBoxOrAPageChange) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace", "--baud", "2"}));
    ConnectTcp(sim);
    const auto press = [](int control) {
        return OperatorClickCtrl(Main(), control, CLICK_LEFT) == 0;
    };
    struct Case {
        const char* name;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"connection page",
         [] { return OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_CONNECTION) == 0; }},
        {"scope page",
         [] { return OperatorChooseTab(Main(), MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS) == 0; }},
        {"close box", [] { return OperatorCloseBox(Main()) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveTabPage(Main(), MAINP_TAB_MAIN, PAGE_PARAMETER);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        GoScript script({[&] {
            return MeasuringNow() && PressStop() && press(MAINP_BUTTON_GET) && c.act() &&
                   press(MAINP_BUTTON_SEND);
        }});
        PressGo();

        ASSERT_TRUE(script.Finished());
        const std::map<int, int> counts = Orders(sim);
        EXPECT_EQ(counts.count(ORD_PARA_READ), 0u);
        EXPECT_EQ(counts.count(ORD_PARA_WRITE), 0u);
        EXPECT_EQ(GoFlags().sendRequest, 0);
        EXPECT_EQ(GoFlags().getRequest, 0);
        EXPECT_EQ(Connection().failuresShown, failuresBefore_);
    }
}

} // namespace
