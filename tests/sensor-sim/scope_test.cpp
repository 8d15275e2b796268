// The scan: settings words, the four ring-buffer blocks and their trigger position, read
// back the way the program unrolls them.

#include <gtest/gtest.h>

#include "sensor-sim/orders.h"
#include "sensor-sim/scope.h"
#include "sensor-sim/sensor.h"
#include "sim_harness.h"

using tsim::Rgb;
using Words = std::vector<std::uint16_t>;

namespace {

// The reader's unrolling: start = 128 - pre + trigger index (0 in single shot), then
// 128 words from there around the ring.
std::array<std::uint16_t, 128> unroll(const Words& block, std::uint16_t mode, std::uint16_t pre) {
    // Single shot reads from ring position 0; otherwise start is 128 − pre + the trigger word.
    // With pre 20 and trigger 5, start is 113, and trace index 20 lands on ring position (113 +
    // 20) & 127 = 5.
    std::uint16_t start = mode == 0 ? 0 : static_cast<std::uint16_t>(128 - pre + block.at(128));
    std::array<std::uint16_t, 128> trace{};
    for (int i = 0; i < 128; ++i) {
        // Masking before each read wraps the ring and also brings a start as high as 128 − 0 + 127
        // = 255 into range.
        start &= 127;
        trace[static_cast<std::size_t>(i)] = block.at(start);
        ++start;
    }
    return trace;
}

tsim::Bytes settingsPayload(std::initializer_list<std::uint16_t> words) {
    // Settings travel as 16-bit words, turned into payload bytes here.
    return tsim::wordsToBytes(Words(words));
}

} // namespace

TEST(ScopeSettings, FiveWordsInOrder) {
    // The five words are trigger mode, pre-trigger, level, scan rate and record signal, in that
    // order.
    const auto s = tsim::parseScopeSettings(settingsPayload({1, 20, 1500, 4, 1}));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->triggerMode, 1);
    EXPECT_EQ(s->preTrigger, 20);
    EXPECT_EQ(s->level, 1500);
    EXPECT_EQ(s->scanRate, 4);
    EXPECT_EQ(s->recordSignal, 1);
    // A scan rate of 0 is stored as 1.
    EXPECT_EQ(tsim::parseScopeSettings(settingsPayload({0, 0, 0, 0, 0}))->scanRate, 1);
    // Four words, trigger mode 5 and record signal 2 are all refused.
    EXPECT_FALSE(tsim::parseScopeSettings(settingsPayload({0, 0, 0, 1})).has_value());
    EXPECT_FALSE(tsim::parseScopeSettings(settingsPayload({5, 0, 0, 1, 0})).has_value());
    EXPECT_FALSE(tsim::parseScopeSettings(settingsPayload({0, 0, 0, 1, 2})).has_value());
}

TEST(ScopeBlocks, RingBuffersUnrollToTheTraceWithTheTriggerAtPreTrigger) {
    const tsim::ParameterSet set = tsim::defaultParameterSet(64, 0);
    const Rgb before{800, 900, 700};
    const Rgb after{1500, 1400, 2600};
    struct Case {
        std::uint16_t mode;
        std::uint16_t pre;
        std::uint16_t ringTrigger;
    };
    // The cases put the trigger at both ends of the ring and the pre-trigger at 0, 127 and in
    // between; mode 0 is single shot.
    for (const Case c : {Case{1, 20, 5}, Case{1, 0, 127}, Case{2, 100, 3}, Case{4, 127, 0},
                         Case{3, 64, 64}, Case{0, 30, 77}}) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " pre " << c.pre << " ring " << c.ringTrigger);
        tsim::ScopeSettings s;
        s.triggerMode = c.mode;
        s.preTrigger = c.pre;
        s.level = 1200;
        const auto trace = tsim::scopeTrace(s, before, after);
        const auto blocks = tsim::scopeBlocks(s, trace, set, 64, c.ringTrigger);
        for (const auto& block : blocks) {
            // Each block is 128 ring samples followed by the trigger-position word, which single
            // shot sets to 0.
            ASSERT_EQ(block.size(), 129u);
            EXPECT_EQ(block[128], c.mode == 0 ? 0 : c.ringTrigger);
        }
        // With record signal 0, block 0 holds red and block 2 blue.
        const auto red = unroll(blocks[0], c.mode, c.pre);
        const auto blue = unroll(blocks[2], c.mode, c.pre);
        for (int i = 0; i < 128; ++i) {
            EXPECT_EQ(red[static_cast<std::size_t>(i)], trace[static_cast<std::size_t>(i)].r);
            EXPECT_EQ(blue[static_cast<std::size_t>(i)], trace[static_cast<std::size_t>(i)].b);
        }
        if (c.mode == 0) {
            // Single shot: the ring holds the trace in its stored order.
            EXPECT_EQ(blocks[0][0], trace[0].r);
            EXPECT_EQ(blocks[0][127], trace[127].r);
        } else {
            // The trigger sample sits at ring position ringTrigger, trace index pre.
            EXPECT_EQ(blocks[0][c.ringTrigger], trace[c.pre].r);
        }
        // Mode 1: blue is below the level just before trace index pre and above it at pre.
        if (c.mode == 1 && c.pre > 0) {
            EXPECT_LT(blue[c.pre - 1u], 1200);
            EXPECT_GT(blue[c.pre], 1200);
        }
        // Mode 2: blue is above the level just before trace index pre and below it at pre.
        if (c.mode == 2) {
            EXPECT_GT(blue[c.pre - 1u], 1200);
            EXPECT_LT(blue[c.pre], 1200);
        }
    }
}

TEST(ScopeBlocks, RecordSignal1CarriesColourCoordinatesAndBlock3TheOutputs) {
    tsim::ParameterSet set = tsim::defaultParameterSet(64, 0);
    // Binary outputs and one taught row, so only row 0 can be recognised.
    set.block[tsim::kDigitalOutMode] = 1; // BINARY
    set.block[tsim::kMaxVecNo] = 1;
    const Rgb before{3000, 300, 300};                             // matches no row
    const Rgb after = tsim::rgbFor(0, tsim::taughtPoint(set, 0)); // row 0 exactly
    tsim::ScopeSettings s;
    s.triggerMode = 3;
    s.preTrigger = 10;
    s.recordSignal = 1;
    const auto trace = tsim::scopeTrace(s, before, after);
    const auto blocks = tsim::scopeBlocks(s, trace, set, 64, 50);
    // Record signal 1 puts coordinate c1 in block 0, intensity c3 in block 2 and the outputs in
    // block 3.
    const auto x = unroll(blocks[0], 3, 10);
    const auto intensity = unroll(blocks[2], 3, 10);
    const auto outputs = unroll(blocks[3], 3, 10);
    const tsim::Coordinates p = tsim::coordinatesFor(0, after);
    EXPECT_EQ(x[10], p.c1);
    EXPECT_EQ(intensity[10], p.c3);
    // Index 9 is the last sample before the trigger, still showing the colour that matches no row.
    EXPECT_EQ(outputs[9], 3);  // no colour: both outputs high
    EXPECT_EQ(outputs[10], 0); // colour 0 in binary
}

TEST(ScopeOrder, BlocksFollowAfterTheCaptureTimeAndBreakCancels) {
    tsim::SensorConfig config;
    // 128 samples at scan rate 2 take 256 cycles of 1 ms each, so the blocks are due 0.256 s after
    // the order.
    config.cycleMicros = 1000; // 128 samples at scan rate 2: 0.256 s
    tsim::Sensor sensor(config);
    const auto reply = simtest::exchange(sensor, tsim::kOrdScan, 1, {1, 20, 1500, 2, 0}, 5.0);
    EXPECT_EQ(reply.order, tsim::kOrdScan);
    // The order itself is only acknowledged with an empty reply; the blocks come later from
    // poll().
    EXPECT_TRUE(reply.payload.empty());
    EXPECT_TRUE(sensor.scanPending());
    EXPECT_NEAR(sensor.nextEventTime(), 5.256, 1e-6);
    EXPECT_TRUE(sensor.poll(5.25).empty());
    const auto frames = sensor.poll(5.26);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t b = 0; b < 4; ++b) {
        // 266 bytes: 8 header bytes and 258 payload bytes, the 129 words of a block.
        ASSERT_EQ(frames[b].size(), 266u);
        const auto parsed = simtest::parseAll(frames[b]);
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].status, tsim::FrameStatus::Ok);
        EXPECT_EQ(parsed[0].order, tsim::kOrdScan);
        // The frame argument numbers the block, 0 to 3.
        EXPECT_EQ(parsed[0].argument, b);
        EXPECT_EQ(parsed[0].payload.size(), 258u);
        EXPECT_LT(tsim::bytesToWords(parsed[0].payload)[128], 128);
    }
    EXPECT_FALSE(sensor.scanPending());
    // Once sent, the blocks are not repeated.
    EXPECT_TRUE(sensor.poll(10.0).empty());

    simtest::exchange(sensor, tsim::kOrdScan, 1, {0, 0, 0, 1, 0}, 20.0);
    EXPECT_TRUE(sensor.scanPending());
    // A scan order with argument 0 cancels the pending capture and is answered with the scan
    // order.
    const auto broken = simtest::exchange(sensor, tsim::kOrdScan, 0, {}, 20.01);
    EXPECT_EQ(broken.order, tsim::kOrdScan);
    EXPECT_FALSE(sensor.scanPending());
    EXPECT_TRUE(sensor.poll(30.0).empty());
}

TEST(ScopeOrder, BadSettingsAreRefused) {
    tsim::Sensor sensor{tsim::SensorConfig{}};
    // Argument 1 with four words, trigger mode 9, or no words at all is refused.
    for (const Words& payload : {Words{1, 2, 3, 4}, Words{9, 0, 0, 1, 0}, Words{}}) {
        const auto reply = simtest::exchange(sensor, tsim::kOrdScan, 1, payload);
        EXPECT_EQ(reply.order, tsim::kOrdStatus);
        EXPECT_EQ(reply.argument, tsim::kStatusInvalidOrder);
    }
    // Argument 2 is refused even with valid settings, and no capture is started.
    const auto reply = simtest::exchange(sensor, tsim::kOrdScan, 2, {0, 0, 0, 1, 0});
    EXPECT_EQ(reply.order, tsim::kOrdStatus);
    EXPECT_FALSE(sensor.scanPending());
}
