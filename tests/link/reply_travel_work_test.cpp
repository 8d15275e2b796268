// Work handed to an exchange to do while its reply travels (DoWhileReplyTravels): done once
// over a paced serial line between the reply's header and its payload, never over TCP,
// never for a refused header, and forgotten when the exchange ends.

#include <string>

#include "link/exchange_halves.h"
#include "link/frame.h"
#include "link/orders.h"
#include "link_test_support.h"
#include "platform/serial.h"
#include "support/sensor_sim_process.h"

namespace {

constexpr int kTravelComPort = 6;

// What the work saw each time it ran.
struct TravelWorkLog {
    int runs = 0;
    int queuedAtRun = -1;        // bytes in the input queue then
    int payloadLengthAtRun = -1; // the reply's payload length, from its header
};
TravelWorkLog g_log;

void NoteTravelWork() {
    ++g_log.runs;
    g_log.queuedAtRun = GetInQLen(Connection().comPort);
    g_log.payloadLengthAtRun = FrameAreas().reply.length;
}

class ReplyTravelWorkTest : public LinkPanelsTest {
protected:
    void SetUp() override {
        LinkPanelsTest::SetUp();
        g_log = {};
    }
    void TearDown() override {
        LinkPanelsTest::TearDown();
        AttachComPortDevice(kTravelComPort, "");
    }

    void ConnectSerial(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_EQ(AttachComPortDevice(kTravelComPort, sim.PtyPath()), 0);
        SelectSerial(kTravelComPort);
        PressTryToConnect();
        ASSERT_EQ(Connection().linkOk, 1) << Log();
    }
    void ConnectTcp(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        SelectTcp("127.0.0.1", std::to_string(sim.TcpPort()));
        PressTryToConnect();
        ASSERT_EQ(Connection().linkOk, 1) << Log();
    }

    // One ORD_MEASURE exchange in two halves, with the work handed over in between when
    // asked: FinishExchange's result.
    static int Measure(bool handWork) {
        FrameAreas().currentOrder = ORD_MEASURE;
        BuildFrame(ORD_MEASURE, 0, 0, 0);
        if (StartExchange(static_cast<int>(kHeaderSize)) != 1) {
            return -1;
        }
        if (handWork) {
            DoWhileReplyTravels(NoteTravelWork);
        }
        return FinishExchange();
    }
};

TEST_F(ReplyTravelWorkTest, PacedSerialReplyDoesTheWorkOnceWhileItsPayloadTravels) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
    ConnectSerial(sim);

    ASSERT_EQ(Measure(true), 1) << Log();
    EXPECT_EQ(g_log.runs, 1);
    // The header had been taken, the payload was still on the line.
    EXPECT_EQ(g_log.payloadLengthAtRun, 40);
    EXPECT_LT(g_log.queuedAtRun, 40);
    // The reply came whole and was accepted all the same.
    EXPECT_EQ(FrameAreas().reply.length, 40);

    // The exchange forgot the work: the next one does not do it again.
    ASSERT_EQ(Measure(false), 1) << Log();
    EXPECT_EQ(g_log.runs, 1);
}

TEST_F(ReplyTravelWorkTest, RefusedHeaderLeavesTheWorkUndoneAndForgotten) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments({"--pace"}));
    ConnectSerial(sim);
    ASSERT_EQ(sim.Command("fault bad-header"), "OK");

    EXPECT_EQ(Measure(true), -1);
    EXPECT_EQ(g_log.runs, 0);

    // The link works again; the work handed to the failed exchange stays undone.
    PressTryToConnect();
    ASSERT_EQ(Connection().linkOk, 1) << Log();
    ASSERT_EQ(Measure(false), 1) << Log();
    EXPECT_EQ(g_log.runs, 0);
}

TEST_F(ReplyTravelWorkTest, TcpReplyComesWholeAndTheWorkIsNotDone) {
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);

    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Measure(true), 1) << Log();
    }
    EXPECT_EQ(g_log.runs, 0);
}

} // namespace
