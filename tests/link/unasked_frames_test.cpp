// Frames the sensor sends on its own, read from the serial line after the order that asked
// for them was answered: the four scan blocks, one of them damaged.

#include <string>

#include "link/link_texts.h"
#include "link/orders.h"
#include "link/unasked_frames.h"
#include "link_test_support.h"
#include "platform/event_wait.h"
#include "platform/serial.h"
#include "support/sensor_sim_process.h"

namespace {

constexpr int kUnaskedFramesComPort = 8;

class UnaskedFramesTest : public LinkPanelsTest {
protected:
    void TearDown() override {
        LinkPanelsTest::TearDown();
        AttachComPortDevice(kUnaskedFramesComPort, "");
    }

    void Connect(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_EQ(AttachComPortDevice(kUnaskedFramesComPort, sim.PtyPath()), 0);
        SelectSerial(kUnaskedFramesComPort);
        PressTryToConnect();
        ASSERT_EQ(Connection().linkOk, 1) << Log();
    }

    // A single-shot scan of 128 samples at the fastest rate: the blocks follow soon.
    static int RequestScan() {
        LinkAreas& a = FrameAreas();
        const uint16_t settings[5] = {0, 0, 0, 1, 0};
        std::copy(settings, settings + 5, a.staging);
        a.currentOrder = ORD_SCAN;
        BuildFrame(ORD_SCAN, 5, 1, 10);
        return ExchangeFrame(18);
    }

    // Waits (sleeping) until a header is queued.
    static bool HeaderQueued() {
        return PumpUntil(
            [] {
                ProcessSystemEventsFor(0.05);
                return PollSerialInput() >= static_cast<int>(kHeaderSize);
            },
            5.0);
    }
};

TEST_F(UnaskedFramesTest, TheFourBlocksAreReadOneByOneAndADamagedOneIsReported) {
    SensorSimProcess sim(SensorSimProcess::PtyArguments());
    Connect(sim);
    ASSERT_EQ(sim.Command("fault bad-data"), "OK"); // the first frame with data: block 0
    ASSERT_EQ(RequestScan(), 1);
    const uint32_t failures = Connection().failuresShown;

    for (uint16_t block = 0; block < 4; ++block) {
        SCOPED_TRACE(block);
        ASSERT_TRUE(HeaderQueued());
        EXPECT_EQ(Connection().comStatus, 0);
        const int result = ReadQueuedFrame();
        EXPECT_EQ(FrameAreas().reply.order, ORD_SCAN);
        EXPECT_EQ(FrameAreas().reply.argument, block);
        EXPECT_EQ(FrameAreas().reply.length, 258);
        if (block == 0) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Connection().failuresShown, failures + 1);
            EXPECT_EQ(std::string(Connection().message), kTextBadData);
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(Connection().failuresShown, failures + 1);
        }
    }
    // Nothing more follows.
    PumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(PollSerialInput(), 0);
}

TEST_F(UnaskedFramesTest, APortThatIsNotOpenShowsInTheQueueLength) {
    Connection().comPort = kUnaskedFramesComPort;
    CloseCom(kUnaskedFramesComPort);
    EXPECT_LT(PollSerialInput(), 0);
}

} // namespace
