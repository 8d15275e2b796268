// The link over RS-232 against the simulator's pseudo-terminal, driven from the connection
// page: identification, the baud-rate change, faults, a sensor that never answers and a
// port that cannot be opened.

#include <string>
#include <vector>

#include "link/link_texts.h"
#include "link/orders.h"
#include "link_test_support.h"
#include "panels/loop_flags.h"
#include "platform/serial.h"
#include "support/sensor_sim_process.h"

namespace {

// A COM port number that the tests attach their devices to.
constexpr int kSerialLinkComPort = 5;

class SerialLinkTest : public LinkPanelsTest {
protected:
    void TearDown() override {
        LinkPanelsTest::TearDown();
        AttachComPortDevice(kSerialLinkComPort, "");
    }

    void ConnectToSimulator(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_FALSE(sim.PtyPath().empty()) << sim.FirstLine();
        ASSERT_EQ(AttachComPortDevice(kSerialLinkComPort, sim.PtyPath()), 0);
        SelectSerial(kSerialLinkComPort);
        PressTryToConnect();
    }
};

TEST_F(SerialLinkTest, TryToConnectIdentifiesTheSensor) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--ident", "TALVEX SERIAL 7"}));
    ConnectToSimulator(sim);

    const ConnectionState& c = Connection();
    EXPECT_EQ(c.interfaceType, INTERFACE_RS232);
    EXPECT_EQ(c.comPort, kSerialLinkComPort);
    EXPECT_EQ(c.openResult, 0);
    EXPECT_EQ(c.linkOk, 1);
    EXPECT_EQ(Status(), "TALVEX SERIAL 7");
    EXPECT_EQ(Log(), "TRY TO CONNECT!\nTALVEX SERIAL 7\n\n");
    EXPECT_EQ(IdentifiedButtonsDimmed(), 0);
    int shownPort = 0;
    GetCtrlVal(Panels().data, DATAP_NUM_COM_PORT, shownPort);
    EXPECT_EQ(shownPort, kSerialLinkComPort);
    EXPECT_EQ(Attribute(Panels().data, DATAP_NUM_COM_PORT, ATTR_VISIBLE), 1);
    EXPECT_EQ(Attribute(Panels().data, DATAP_STRING_SERVER, ATTR_VISIBLE), 0);
    // The connect went on with a GET of the parameter set.
    ExpectSimulatorFactorySetLoaded();

    // Orders with payloads travel whole both ways.
    EXPECT_EQ(SendOrder(ORD_CAL_READ), 1);
    EXPECT_EQ(FrameAreas().reply.length, 12);
    ASSERT_EQ(CopyReplyToStaging(), 6);
    // The simulator's factory values: factors 1024, offsets at its dark level.
    const uint16_t* words = FrameAreas().staging;
    EXPECT_EQ(std::vector<uint16_t>(words, words + 6),
              (std::vector<uint16_t>{1024, 1024, 1024, 11, 14, 9}));
    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:3 7:1 102:1");
}

TEST_F(SerialLinkTest, BaudRateChangeLogsItsStepsInOrder) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1) << Log();

    // Choosing a rate dims ACCEPT only: the rate can still be sent to the sensor.
    ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_BAUDRATE, 2), 0);
    EXPECT_EQ(Dimmed(CONN_BUTTON_ACCEPT), 1);
    EXPECT_EQ(Dimmed(CONN_BUTTON_CHANGE_BAUDRATE), 0);
    EXPECT_EQ(Dimmed(CONN_BUTTON_HW_INFO_FILE), 0);

    ClearLog();
    ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_CHANGE_BAUDRATE, CLICK_LEFT), 0);
    EXPECT_EQ(Log(), "TRY TO CHANGE BAUDRATE!\n"
                     "SUCCESS!\n"
                     "TRY TO CONNECT!\n"
                     "TALVEX SIM V1.1\n\n"
                     "ATTENTION!!!   CONFIRM NEW BAUDRATE WITH EEPROM AND SEND!\n\n");
    EXPECT_EQ(Connection().baudIndex, 2);
    EXPECT_EQ(Connection().linkOk, 1);
    EXPECT_EQ(IdentifiedButtonsDimmed(), 0);
    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:6 7:2 190:1");
}

TEST_F(SerialLinkTest, RefusedBaudRateChangeIsNotReportedAsSuccess) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1) << Log();
    ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_BAUDRATE, 1), 0);
    ASSERT_EQ(sim.Command("status 1"), "OK");

    ClearLog();
    ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_CHANGE_BAUDRATE, CLICK_LEFT), 0);
    EXPECT_EQ(Log(), std::string("TRY TO CHANGE BAUDRATE!\n") + kTextInvalidOrder + "\n\n");
    // The selected index is kept; the next TRY TO CONNECT opens at it.
    EXPECT_EQ(Connection().baudIndex, 1);
    EXPECT_EQ(Connection().linkOk, 0);
    EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
}

TEST_F(SerialLinkTest, SensorThatNeverAnswersTimesOutAfterTheHeaderWait) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.Command("fault silence 0"), "OK");
    const double start = Timer();
    ConnectToSimulator(sim);
    const double elapsed = Timer() - start;

    EXPECT_EQ(Log(), std::string("TRY TO CONNECT!\n") + kTextTimeout + "\n\n");
    EXPECT_EQ(Status(), "TIMEOUT!");
    EXPECT_EQ(Connection().linkOk, 0);
    EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
    // The header wait (3 s, shortened in tests) and at most the blocking read (2 s);
    // generous upper bound.
    EXPECT_GE(elapsed, CurrentLinkTimeouts().headerWaitSeconds);
    EXPECT_LT(elapsed, 30.0);
}

TEST_F(SerialLinkTest, DamagedRepliesAreShownAndTheNextExchangeWorksAgain) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1) << Log();

    struct Case {
        const char* fault;
        const char* message;
    };
    const Case cases[] = {
        {"bad-header", kTextBadHeader}, {"bad-data", kTextBadData}, {"cut", kTextTimeout}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(sim.Command(std::string("fault ") + c.fault), "OK");
        ClearLog();
        GoFlags().goRunning = 1;
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_GROUPS);

        EXPECT_EQ(SendOrder(ORD_MEASURE), -1);
        EXPECT_EQ(Log(), std::string(c.message) + "\n\n");
        EXPECT_EQ(GoFlags().goRunning, 0);
        EXPECT_EQ(ActivePage(), PAGE_CONNECTION);

        EXPECT_EQ(SendOrder(ORD_MEASURE), 1) << Log();
        EXPECT_EQ(FrameAreas().reply.length, 40);
    }
}

TEST_F(SerialLinkTest, SwitchingToTcpClosesTheComPortAtTheNextConnect) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1) << Log();
    ASSERT_GE(GetInQLen(kSerialLinkComPort), 0);

    ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, 1), 0);
    EXPECT_GE(GetInQLen(kSerialLinkComPort), 0); // still open: only a connect closes it
    SelectTcp("127.0.0.1", "");
    PressTryToConnect();
    EXPECT_EQ(GetInQLen(kSerialLinkComPort), COM_PORT_NOT_OPEN);
    EXPECT_EQ(Connection().interfaceType, INTERFACE_TCP);
    EXPECT_EQ(Connection().openResult, -9);
}

TEST_F(SerialLinkTest, PortThatCannotBeOpenedShowsTheTextForItsCode) {
    ASSERT_EQ(AttachComPortDevice(kSerialLinkComPort, "/nonexistent/talvex-tty"), 0);
    SelectSerial(kSerialLinkComPort);
    PressTryToConnect();

    EXPECT_EQ(Connection().openResult, COM_CANNOT_OPEN_PORT);
    // The log names the device the port number stands for.
    EXPECT_EQ(Log(), "TRY TO CONNECT!\nCOM" + std::to_string(kSerialLinkComPort) +
                         ": /nonexistent/talvex-tty\nCannot open port\n\n");
    EXPECT_EQ(Status(), "TIMEOUT!");
    EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
}

} // namespace
