// The triggered recording's frames: timed at the chosen period or as fast as the link takes
// them, limited per recording, counted, and stopped; the options and control lines that
// choose them; and the frames on a real socket.

#include <gtest/gtest.h>

#include "sensor-sim/control.h"
#include "sensor-sim/orders.h"
#include "sensor-sim/trigger_stream.h"
#include "sim_harness.h"

using simtest::Link;
using simtest::TcpSim;
using tsim::Bytes;
using tsim::TriggerStream;

namespace {

// 3000 frames read as exactly 3000 × 48 bytes parse into 3000 frames whose payloads are 40 bytes
// each.
constexpr std::size_t kMeasureFrameBytes = 48;

// A period of 0 means unpaced, and a limit of 0 lets the timed case give four frames unchecked;
// calls and frames are read by the same index and need the same length.
struct StreamCase {
    const char* name;
    double period;
    std::uint64_t limit;
    // (time, queued bytes) of each call and the frames each must give.
    std::vector<std::pair<double, std::size_t>> calls;
    std::vector<int> frames;
};

} // namespace

// Each stream starts at 10.0, so with period 0.1 the first frame is due at 10.1 and a call at
// 10.05 gives none; after the stall to 11.0 one frame comes, not the nine periods missed; with
// limit 2 the calls at 10.1 and 10.2 give one each and 10.3 none; unpaced, a batch comes only
// while fewer than kLowWater bytes are queued, and limit 40 leaves 40 − kBatchFrames for the
// second batch.
TEST(TriggerStream, GivesFramesByPeriodOrByTheRoomOfTheLink) {
    const int batch = TriggerStream::kBatchFrames;
    const std::size_t low = TriggerStream::kLowWater;
    const StreamCase cases[] = {
        {"timed: one per period, none early",
         0.1,
         0,
         {{10.05, 0}, {10.1, 0}, {10.15, 0}, {10.2, 0}},
         {0, 1, 0, 1}},
        {"timed: a stall owes no burst",
         0.1,
         0,
         {{10.1, 0}, {11.0, 0}, {11.01, 0}, {11.05, 0}},
         {1, 1, 0, 1}},
        {"timed: limit ends the triggers", 0.1, 2, {{10.1, 0}, {10.2, 0}, {10.3, 0}}, {1, 1, 0}},
        {"unpaced: a batch while the link runs low",
         0.0,
         0,
         {{10.0, 0}, {10.0, low - 1}, {10.0, low}},
         {batch, batch, 0}},
        {"unpaced: limit cuts the batch",
         0.0,
         40,
         {{10.0, 0}, {10.0, 0}, {10.0, 0}},
         {batch, 40 - batch, 0}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerStream s;
        s.setPeriod(c.period);
        s.setLimit(c.limit);
        s.start(10.0);
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(s.takeDue(c.calls[i].first, c.calls[i].second), c.frames[i]) << "call " << i;
            total += static_cast<std::uint64_t>(c.frames[i]);
        }
        // The stream's count must equal the sum of every frame handed out across the calls.
        EXPECT_EQ(s.sent(), total);
    }
}

TEST(TriggerStream, StopsAndStartsAfreshAndSaysWhenItWaits) {
    TriggerStream s;
    s.setPeriod(0.0);
    EXPECT_FALSE(s.waitsForOutput());
    EXPECT_EQ(s.takeDue(1.0, 0), 0) << "nothing before ORD_TRIG_RECORD 1";
    s.start(1.0);
    EXPECT_TRUE(s.waitsForOutput());
    // A negative nextDue marks the unpaced stream, which waits for room on the link instead of a
    // time.
    EXPECT_LT(s.nextDue(), 0.0) << "an unpaced stream has no time to wait for";
    EXPECT_EQ(s.takeDue(1.0, 0), TriggerStream::kBatchFrames);
    s.stop();
    EXPECT_EQ(s.takeDue(1.0, 0), 0);
    EXPECT_EQ(s.sent(), static_cast<std::uint64_t>(TriggerStream::kBatchFrames))
        << "the count of the last recording stays readable";
    s.setPeriod(0.5);
    s.start(2.0);
    EXPECT_EQ(s.sent(), 0u);
    // A timed stream's first frame is due one period after start: 2.0 + 0.5.
    EXPECT_DOUBLE_EQ(s.nextDue(), 2.5);
    EXPECT_FALSE(s.waitsForOutput());
}

TEST(TriggerStream, RateAndLimitFromOptionsAndControlLines) {
    // Rates are frames per second turned into a period of 1/rate: 250 gives 0.004 s and 1000 gives
    // 0.001 s, and 0 means unpaced; negative rates, rates above 100000 and non-numeric counts are
    // rejected.
    const auto o =
        tsim::parseOptions({"--tcp", "0", "--trigger-rate", "0", "--trigger-frames", "500"});
    ASSERT_TRUE(o.options) << o.error;
    EXPECT_EQ(o.options->triggerPeriod, 0.0);
    EXPECT_EQ(o.options->triggerLimit, 500u);
    EXPECT_DOUBLE_EQ(tsim::parseOptions({"--pty", "--trigger-rate", "250"}).options->triggerPeriod,
                     0.004);
    EXPECT_FALSE(tsim::parseOptions({"--pty", "--trigger-rate", "-1"}).options);
    EXPECT_FALSE(tsim::parseOptions({"--pty", "--trigger-frames", "x"}).options);

    using K = tsim::Command::Kind;
    EXPECT_EQ(tsim::parseCommand("trigger-rate 1000").kind, K::TriggerPeriod);
    EXPECT_DOUBLE_EQ(tsim::parseCommand("trigger-rate 1000").seconds, 0.001);
    EXPECT_EQ(tsim::parseCommand("trigger-rate 0").seconds, 0.0);
    EXPECT_EQ(tsim::parseCommand("trigger-rate 100001").kind, K::Invalid);
    EXPECT_EQ(tsim::parseCommand("trigger-frames 7").kind, K::TriggerFrames);
    EXPECT_EQ(tsim::parseCommand("trigger-frames 7").count, 7);
    EXPECT_EQ(tsim::parseCommand("triggered").kind, K::Triggered);
    // The query takes no argument, so one with an argument is invalid.
    EXPECT_EQ(tsim::parseCommand("triggered 3").kind, K::Invalid);
}

// As fast as the link takes them, limited: every frame arrives whole and the simulator's
// count matches what came.
TEST(TriggerStream, UnpacedFramesOverTcpAllArriveAndAreCounted) {
    TcpSim sim({"--trigger-rate", "0", "--trigger-frames", "3000"});
    Link link(Link::connectTcp(sim.port));
    // The header-only reply to ORD_TRIG_RECORD 1 is read first, so the measurement frames begin
    // right after it.
    const Bytes started = link.exchange(tsim::encodeFrame(tsim::kOrdTrigRecord, 1));
    ASSERT_EQ(started.size(), 8u);
    const Bytes stream = link.read(3000 * kMeasureFrameBytes, 10.0);
    const auto frames = simtest::parseAll(stream);
    ASSERT_EQ(frames.size(), 3000u);
    for (const auto& f : frames) {
        ASSERT_EQ(f.order, tsim::kOrdMeasure);
        ASSERT_EQ(f.payload.size(), 40u);
    }
    EXPECT_TRUE(link.drain(0.2).empty()) << "quiet after the limit";
    EXPECT_EQ(sim.process.command("triggered"), "TRIGGERED 3000");
    // A new rate and ORD_TRIG_RECORD 0 end it; the count of the next recording starts at 0.
    EXPECT_EQ(sim.process.command("trigger-rate 20"), "OK");
    link.send(tsim::encodeFrame(tsim::kOrdTrigRecord, 0));
    const auto stopped = simtest::parseAll(link.drain(0.3));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].order, tsim::kOrdTrigRecord);
    // Stopping keeps the finished recording's count readable, as in the unit test above.
    EXPECT_EQ(sim.process.command("triggered"), "TRIGGERED 3000");
}
