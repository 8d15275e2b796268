// SEND and GET against the simulator over TCP: the frames per memory target and parameter
// set, the plausibility replies, the spare words, and presses while GO runs.

#include <string>

#include "link/link_texts.h"
#include "panels/loop_flags.h"
#include "params/transfer.h"
#include "transfer_test_support.h"

namespace {

constexpr const char* kRamPlausibility2 = "INFO!\n2 PARAMETER IN RAM DID NOT PASS PLAUSIBILITY "
                                          "CHECK AND WERE SET TO DEFAULT VALUE!\n\n";
constexpr const char* kEepromPlausibility3 =
    "INFO!\n3 PARAMETER FROM EEPROM DID NOT PASS "
    "PLAUSIBILITY CHECK AND WERE SET TO DEFAULT VALUE!\n\n";

class SendGetTest : public TransferTest {
protected:
    void ConnectAndReset(SensorSimProcess& sim) {
        ASSERT_NO_FATAL_FAILURE(ConnectTcp(sim));
        ASSERT_EQ(Connection().linkOk, 1) << Log();
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        ClearLog();
    }
    static void UnlockParameterSets() {
        // The teach layout unlocks the selector when the operator chooses TRIGGER PARA; a GET
        // of a set with another trigger locks it again and selects set 0.
        ShowPage(PAGE_PARAMETER);
        ASSERT_EQ(OperatorChooseItem(Panels().pages[PAGE_PARAMETER], PARA_RING_TRIGGER, 6), 0);
        ASSERT_EQ(Dimmed(Panels().main, MAINP_RADIO_PARASET1), 0);
    }
};

TEST_F(SendGetTest, ConnectReadsTheSensorsParametersOntoThePanels) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 123);
    SetTeachCell(0, 1, 7);
    ASSERT_NO_FATAL_FAILURE(ConnectTcp(sim));

    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:3 7:1");
    EXPECT_EQ(Connection().linkOk, 1);
    EXPECT_EQ(Dimmed(Page(PAGE_CONNECTION), CONN_BUTTON_ACCEPT), 0);
    EXPECT_EQ(Log(), "TRY TO CONNECT!\nTALVEX SIM V1.1\n\n");
    // The simulator's factory set 0.
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 500);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_INTLIM), 100);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_MAX_VEC_NO), 3);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_RING_DIG_OUTMODE), 1);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_RING_EVAL_MODE), 0);
    const int taught[5] = {1540, 1390, 110, 1190, 500};
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(TeachCell(0, column), taught[column - 1]) << column;
        EXPECT_EQ(TeachCell(63, column), 1) << column;
    }
    int hold = -1;
    GetTableCellVal(Page(PAGE_GROUPS), GROUPS_TABLE_HOLD, TablePoint{1, 1}, hold);
    EXPECT_EQ(hold, 10);
    for (int r = 0; r < 64; ++r) {
        ASSERT_EQ(TeachWord(Blocks(), r, TRW_SPARE), SimSpare(0, r)) << r;
    }
}

TEST_F(SendGetTest, FramesPerMemoryTargetAndTheEepromLoadComesFirst) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));

    // To EEPROM: the three frames to RAM, then the store order.
    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 654);
    SetTeachCell(40, 3, 4321);
    Click(MAINP_RADIO_EEPROM);
    Click(MAINP_BUTTON_SEND);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3 3:1");

    // To RAM: three frames, no store.
    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 321);
    Click(MAINP_RADIO_RAM);
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    Click(MAINP_BUTTON_SEND);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3");

    // From RAM: what the last SEND left there.
    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 111);
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:3");
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 321);

    // From EEPROM: the load before the reads brings back what was stored, not RAM's 321.
    Click(MAINP_RADIO_EEPROM);
    ASSERT_EQ(sim.Command("orders reset"), "OK");
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:3 4:1");
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 654);
    EXPECT_EQ(TeachCell(40, 3), 4321);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Connection().linkOk, 1);
    // The buttons are usable again after each transfer.
    EXPECT_EQ(Dimmed(Panels().main, MAINP_BUTTON_SEND), 0);
    EXPECT_EQ(Dimmed(Panels().main, MAINP_BUTTON_GET), 0);
}

TEST_F(SendGetTest, ParameterSetOneReadsAndWritesItsOwnFrames) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    UnlockParameterSets();

    Click(MAINP_RADIO_PARASET1);
    ASSERT_EQ(Transfer().parameterSet, 1);
    Click(MAINP_BUTTON_GET);
    // Set 1 of the simulator: BEST HIT, and spare words of its own in both halves.
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_RING_EVAL_MODE), 1);
    EXPECT_EQ(TeachWord(Blocks(), 0, TRW_SPARE), SimSpare(1, 0));
    EXPECT_EQ(TeachWord(Blocks(), 40, TRW_SPARE), SimSpare(1, 40));

    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 777);
    SetTeachCell(0, 1, 1111);
    SetTeachCell(40, 2, 2222);
    UnlockParameterSets();
    Click(MAINP_RADIO_PARASET1);
    ASSERT_EQ(Transfer().parameterSet, 1);
    Click(MAINP_BUTTON_SEND);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3 2:3");

    // Set 0 is untouched by that SEND.
    Click(MAINP_RADIO_PARASET0);
    ASSERT_EQ(Transfer().parameterSet, 0);
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 500);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_RING_EVAL_MODE), 0);
    EXPECT_EQ(TeachCell(0, 1), 1540);
    EXPECT_EQ(TeachCell(40, 2), 1);

    UnlockParameterSets();
    Click(MAINP_RADIO_PARASET1);
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 777);
    EXPECT_EQ(TeachCell(0, 1), 1111);
    EXPECT_EQ(TeachCell(40, 2), 2222);
    EXPECT_EQ(Log(), "");
}

TEST_F(SendGetTest, PlausibilityOnTheFirstFrameIsShownAndTheTeachFramesFollow) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    ShowPage(PAGE_PARAMETER);
    ASSERT_EQ(sim.Command("plausibility 2"), "OK");
    SetTeachCell(40, 1, 3333);
    Click(MAINP_BUTTON_SEND);

    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3");
    EXPECT_EQ(Log(), kRamPlausibility2);
    EXPECT_TRUE(ShownPopups().empty());
    // Shown as a link failure: status, link-OK, ACCEPT and the page.
    EXPECT_EQ(Status(), kStatusTimeout);
    EXPECT_EQ(Connection().linkOk, 0);
    EXPECT_EQ(Dimmed(Page(PAGE_CONNECTION), CONN_BUTTON_ACCEPT), 1);
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);

    // The last teach frame reached the sensor all the same.
    SetTeachCell(40, 1, 1);
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(TeachCell(40, 1), 3333);
    EXPECT_EQ(Log(), kRamPlausibility2);
}

TEST_F(SendGetTest, EepromLoadPlausibilityIsShownAndTheReadsFollow) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    Click(MAINP_RADIO_EEPROM);
    ASSERT_EQ(sim.Command("plausibility 3"), "OK");
    SetValue(PAGE_PARAMETER, PARA_NUM_POWER, 123);
    Click(MAINP_BUTTON_GET);

    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:3 4:1");
    EXPECT_EQ(Log(), kEepromPlausibility3);
    EXPECT_EQ(Connection().linkOk, 0);
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_NUM_POWER), 500);
}

TEST_F(SendGetTest, SpareWordsGoBackAsTheyCame) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    // As if the last GET had brought other spare words than the factory's.
    for (int r = 0; r < 64; ++r) {
        TeachWord(Blocks(), r, TRW_SPARE) = static_cast<uint16_t>(0x5000 + r * 3);
    }
    SetTeachCell(5, 2, 2468);
    Click(MAINP_BUTTON_SEND);
    ASSERT_EQ(Connection().linkOk, 1) << Log();

    for (int r = 0; r < 64; ++r) {
        TeachWord(Blocks(), r, TRW_SPARE) = 0;
    }
    Click(MAINP_BUTTON_GET);
    for (int r = 0; r < 64; ++r) {
        EXPECT_EQ(TeachWord(Blocks(), r, TRW_SPARE), 0x5000 + r * 3) << r;
    }
    EXPECT_EQ(TeachCell(5, 2), 2468);
}

TEST_F(SendGetTest, StatusReplyStopsTheSendWithoutAPlausibilityMessage) {
    struct Case {
        const char* fault;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"status 1", "INVALIDE ORDER NUMBER!\nVERIFY PC AND SENSOR SOFTWARE!\n\n"},
        {"status 2", "COMMUNICATION ERROR ON CONTROL UNIT!\nYOU MAY HAVE TO REDUCE THE "
                     "BAUDRATE!\n\n"},
        // A status code the link has no text of its own for still ends the transfer visibly.
        {"status 3", "INVALIDE ORDER NUMBER!\nVERIFY PC AND SENSOR SOFTWARE!\n\n"},
    };
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(sim.Command("orders reset"), "OK");
        ClearLog();
        ASSERT_EQ(sim.Command(c.fault), "OK");
        Click(MAINP_BUTTON_SEND);
        EXPECT_EQ(sim.Command("orders"), "ORDERS 1:1");
        EXPECT_EQ(Log(), c.expectedLog);
        EXPECT_EQ(Connection().linkOk, 0);
    }
}

TEST_F(SendGetTest, PressesWhileGoRunsOnlyRequestTheTransfer) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    GoFlags().goRunning = 1;
    Click(MAINP_BUTTON_SEND);
    Click(MAINP_BUTTON_SEND);
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(GoFlags().sendRequest, 1);
    EXPECT_EQ(GoFlags().getRequest, 1);
    EXPECT_EQ(sim.Command("orders"), "ORDERS");
    // No busy state was entered: the buttons stay usable for the loop to serve.
    EXPECT_EQ(Dimmed(Panels().main, MAINP_BUTTON_SEND), 0);
    EXPECT_EQ(Dimmed(Panels().main, MAINP_BUTTON_GET), 0);

    // The transfers clear their requests when they run.
    GoFlags().goRunning = 0;
    SendParameters();
    EXPECT_EQ(GoFlags().sendRequest, 0);
    EXPECT_EQ(GoFlags().getRequest, 1);
    GetParameters();
    EXPECT_EQ(GoFlags().getRequest, 0);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3 2:3");
}

TEST_F(SendGetTest, ShortcutKeysRunSendAndGet) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    ASSERT_EQ(OperatorPressKey(Panels().main, "F9"), 0);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3");
    ASSERT_EQ(OperatorPressKey(Panels().main, "F10"), 0);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 1:3 2:3");
}

TEST_F(SendGetTest, FileTargetSendsNothingToTheSensor) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_NO_FATAL_FAILURE(ConnectAndReset(sim));
    Click(MAINP_RADIO_FILE);
    ASSERT_EQ(Transfer().memoryTarget, MEMORY_FILE);
    Click(MAINP_BUTTON_SEND);
    Click(MAINP_BUTTON_GET);
    EXPECT_EQ(sim.Command("orders"), "ORDERS");
    EXPECT_EQ(Connection().linkOk, 1);
}

} // namespace
