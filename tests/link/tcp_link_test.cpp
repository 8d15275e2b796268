// The link over TCP against the simulator, driven from the connection page as an operator
// does: identification, status replies, every fault the simulator injects, a server that
// goes away, and servers that cannot be reached.

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "link/link_texts.h"
#include "link/orders.h"
#include "link_test_support.h"
#include "panels/loop_flags.h"
#include "support/sensor_sim_process.h"

namespace {

class TcpLinkTest : public LinkPanelsTest {
protected:
    void ConnectToSimulator(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        SelectTcp("127.0.0.1", std::to_string(sim.TcpPort()));
        PressTryToConnect();
    }
};

// A port on 127.0.0.1 where nothing listens: bound once by us, then released.
int ClosedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

TEST_F(TcpLinkTest, TryToConnectIdentifiesTheSensor) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--ident", "TALVEX TEST 4.2"}));
    ConnectToSimulator(sim);

    const ConnectionState& c = Connection();
    EXPECT_EQ(c.openResult, 0);
    EXPECT_EQ(c.tcpOpen, 1);
    EXPECT_EQ(c.linkOk, 1);
    EXPECT_EQ(c.serverName, "127.0.0.1");
    EXPECT_EQ(c.portNumber, static_cast<uint32_t>(sim.TcpPort()));
    EXPECT_STREQ(c.firmwareId, "TALVEX TEST 4.2");
    EXPECT_EQ(Status(), "TALVEX TEST 4.2");
    EXPECT_EQ(Log(), "TRY TO CONNECT!\nTALVEX TEST 4.2\n\n");
    EXPECT_EQ(IdentifiedButtonsDimmed(), 0);
    // The data panel shows the server in place of the COM port.
    std::string server;
    GetCtrlVal(Panels().data, DATAP_STRING_SERVER, server);
    EXPECT_EQ(server, "127.0.0.1");
    EXPECT_EQ(Attribute(Panels().data, DATAP_STRING_SERVER, ATTR_VISIBLE), 1);
    EXPECT_EQ(Attribute(Panels().data, DATAP_NUM_COM_PORT, ATTR_VISIBLE), 0);
    // The busy state was left again.
    EXPECT_EQ(Dimmed(CONN_BUTTON_TRY_TO_CONNECT), 0);
    EXPECT_EQ(Attribute(Panels().main, MAINP_BUTTON_GO, ATTR_DIMMED), 0);
    // The connect went on with a GET of the parameter set: block and two teach frames.
    ExpectSimulatorFactorySetLoaded();
    EXPECT_EQ(sim.Command("orders"), "ORDERS 2:3 7:1");
}

TEST_F(TcpLinkTest, StatusRepliesOneAndTwoAreShownButTheExchangeSucceeds) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1);

    struct Case {
        int status;
        const char* message; // nullptr: nothing shown
    };
    const Case cases[] = {{1, kTextInvalidOrder}, {2, kTextControlUnitError}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_EQ(sim.Command("status " + std::to_string(c.status)), "OK");
        ClearLog();
        GoFlags().goRunning = 1;
        Connection().linkOk = 1;
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);

        EXPECT_EQ(SendOrder(ORD_MEASURE), 1);
        EXPECT_EQ(FrameAreas().reply.order, kStatusReplyOrder);
        EXPECT_EQ(FrameAreas().reply.argument, c.status);
        if (c.message != nullptr) {
            EXPECT_EQ(Log(), std::string(c.message) + "\n\n");
            EXPECT_EQ(GoFlags().goRunning, 0);
            EXPECT_EQ(Connection().linkOk, 0);
            EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
            EXPECT_EQ(Status(), "TIMEOUT!");
        } else {
            EXPECT_EQ(Log(), "");
            EXPECT_EQ(GoFlags().goRunning, 1);
            EXPECT_EQ(Connection().linkOk, 1);
            EXPECT_EQ(ActivePage(), PAGE_PARAMETER);
        }
    }
}

TEST_F(TcpLinkTest, StatusReplyToTheIdentificationLeavesTheSensorUnidentified) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.Command("status 1"), "OK");
    ConnectToSimulator(sim);

    EXPECT_EQ(Log(), std::string("TRY TO CONNECT!\n") + kTextInvalidOrder + "\n\n");
    EXPECT_EQ(Status(), "TIMEOUT!");
    EXPECT_EQ(Connection().linkOk, 0);
    EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
}

// The server closes right after a whole reply: the reply is taken, and the close is
// reported as it happens, once.
TEST_F(TcpLinkTest, WholeReplyBeforeTheServerClosesIsTaken) {
    // Paced, the close follows the last byte at once: both reach the program together.
    SensorSimProcess sim(SensorSimProcess::TcpArguments({"--pace"}));
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1);
    ASSERT_EQ(sim.Command("fault close-after"), "OK");
    ClearLog();
    const uint32_t failuresBefore = Connection().failuresShown;

    EXPECT_EQ(SendOrder(ORD_MEASURE), 1) << Log();
    EXPECT_EQ(FrameAreas().reply.order, ORD_MEASURE);
    EXPECT_GT(FrameAreas().reply.length, 0);
    PumpUntil([] { return Connection().tcpOpen == 0; }, 5.0);
    EXPECT_EQ(Connection().tcpOpen, 0);
    EXPECT_EQ(Log(), std::string(kTextServerClosed) + "\n\n");
    EXPECT_EQ(Connection().failuresShown, failuresBefore + 1);
}

TEST_F(TcpLinkTest, EachFaultIsShownAndTheNextExchangeWorksAgain) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1);

    struct Case {
        const char* fault;
        const char* message;
    };
    const Case cases[] = {
        {"bad-header", kTextBadHeader}, {"bad-data", kTextBadData},   {"silence", kTextTimeout},
        {"cut", kTextTimeout},          {"close", kTextServerClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(sim.Command(std::string("fault ") + c.fault), "OK");
        ClearLog();
        GoFlags().goRunning = 1;
        Connection().linkOk = 1;
        SetIdentifiedButtonsDimmed(0);
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_TEACH);

        EXPECT_EQ(SendOrder(ORD_MEASURE), -1);
        // One message only: a closed connection is not reported a second time as a time-out.
        EXPECT_EQ(Log(), std::string(c.message) + "\n\n");
        EXPECT_EQ(Status(), "TIMEOUT!");
        EXPECT_EQ(GoFlags().goRunning, 0);
        EXPECT_EQ(Connection().linkOk, 0);
        EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
        EXPECT_EQ(IdentifiedButtonsDimmed(), 1);

        if (Connection().tcpOpen == 0) {
            EXPECT_EQ(Connection().conversationHandle, 0u);
            PressTryToConnect();
            ASSERT_EQ(Connection().linkOk, 1) << Log();
        }
        // The link recovers: the next order gets its whole, valid reply.
        EXPECT_EQ(SendOrder(ORD_MEASURE), 1) << Log();
        EXPECT_EQ(FrameAreas().reply.order, ORD_MEASURE);
        EXPECT_EQ(FrameAreas().reply.length, 40);
    }
}

TEST_F(TcpLinkTest, ServerClosingWhileGoRunsStopsGo) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1);
    ASSERT_EQ(sim.Command("fault close"), "OK");
    // A GO loop's shape: poll while GO runs; the closed connection must end it.
    ClearLog();
    GoFlags().goRunning = 1;
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    int polls = 0;
    while (GoFlags().goRunning != 0 && polls < 50) {
        SendOrder(ORD_MEASURE);
        ++polls;
    }
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(Log(), std::string(kTextServerClosed) + "\n\n");
    EXPECT_EQ(Connection().tcpOpen, 0);
    EXPECT_EQ(ActivePage(), PAGE_CONNECTION);
}

TEST_F(TcpLinkTest, ServerGoingAwayBetweenExchangesIsReported) {
    auto sim = std::make_unique<SensorSimProcess>(SensorSimProcess::TcpArguments());
    ConnectToSimulator(*sim);
    ASSERT_EQ(Connection().tcpOpen, 1);
    ClearLog();
    EXPECT_EQ(sim->Stop(), 0);
    EXPECT_TRUE(PumpUntil([] { return Connection().tcpOpen == 0; }, 10.0));
    EXPECT_EQ(Connection().conversationHandle, 0u);
    EXPECT_EQ(Log(), std::string(kTextServerClosed) + "\n\n");
    EXPECT_EQ(Status(), "TIMEOUT!");
    // An exchange on the conversation the server closed fails at once with the close's text,
    // not with a time-out waited out in full.
    ClearLog();
    EXPECT_EQ(SendOrder(ORD_MEASURE), -1);
    EXPECT_EQ(Log(), std::string(kTextServerClosed) + "\n\n");
}

TEST_F(TcpLinkTest, ExchangesAfterTheServerClosedFailAtOnceUntilTheNextConnect) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectToSimulator(sim);
    ASSERT_EQ(Connection().linkOk, 1);
    ASSERT_EQ(sim.Command("fault close"), "OK");
    ClearLog();
    const uint32_t failuresBefore = Connection().failuresShown;
    EXPECT_EQ(SendOrder(ORD_MEASURE), -1);
    // Two more orders: each is refused with the close's text, never as a time-out after a
    // wait for a reply that cannot come.
    EXPECT_EQ(SendOrder(ORD_MEASURE), -1);
    EXPECT_EQ(SendOrder(ORD_CAL_READ), -1);
    const std::string closed = std::string(kTextServerClosed) + "\n\n";
    EXPECT_EQ(Log(), closed + closed + closed);
    EXPECT_EQ(Connection().failuresShown, failuresBefore + 3);
    // TRY TO CONNECT again: the simulator accepts the next client and exchanges work.
    ClearLog();
    PressTryToConnect();
    EXPECT_EQ(Connection().linkOk, 1) << Log();
    EXPECT_EQ(SendOrder(ORD_MEASURE), 1);
}

TEST_F(TcpLinkTest, UnreachableServerShowsTheTextForItsCode) {
    const int port = ClosedLocalPort();
    ASSERT_GT(port, 0);
    SelectTcp("127.0.0.1", std::to_string(port));
    PressTryToConnect();

    EXPECT_EQ(Connection().openResult, -2);
    EXPECT_EQ(Connection().tcpOpen, 0);
    EXPECT_EQ(Log(), "TRY TO CONNECT!\nUnableToEstablishConnection\n\n");
    EXPECT_EQ(Status(), "TIMEOUT!");
    EXPECT_EQ(IdentifiedButtonsDimmed(), 1);
}

TEST_F(TcpLinkTest, PortTextUsesItsLeadingNumber) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ASSERT_TRUE(sim.Started());
    // Letters after the number are ignored: the simulator's port still connects.
    SelectTcp("127.0.0.1", std::to_string(sim.TcpPort()) + "abc");
    PressTryToConnect();
    EXPECT_EQ(Connection().portNumber, static_cast<uint32_t>(sim.TcpPort()));
    EXPECT_EQ(Connection().linkOk, 1) << Log();

    struct Case {
        const char* text;
        uint32_t port;
        const char* message;
    };
    // An empty text gives port 0, which the connect refuses as an invalid parameter. "502abc"
    // aims at port 502; what answers there is not ours to know, so only the number counts.
    const Case cases[] = {{"", 0, "InvalidParameter"}, {"502abc", 502, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClearLog();
        ASSERT_EQ(OperatorType(Page(), CONN_STRING_PORT_NUMBER, c.text), 0);
        PressTryToConnect();
        EXPECT_EQ(Connection().portText, c.text);
        EXPECT_EQ(Connection().portNumber, c.port);
        if (c.message != nullptr) {
            EXPECT_EQ(Log(), std::string("TRY TO CONNECT!\n") + c.message + "\n\n");
        }
    }
}

} // namespace
