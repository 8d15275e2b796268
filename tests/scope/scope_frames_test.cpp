// The scope's pure parts: the scan request on the wire, the unrolling of a block's ring, the
// check of a block received over TCP, the digital lines, the Y axis and the trigger fields.

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame.h"
#include "link/orders.h"
#include "scope/scope_frames.h"

namespace {

using Block = std::array<uint16_t, kScopeBlockWords>;

// Ring word i holds 1000 + i, so each trace value names the ring word it came from.
Block NumberedRing(uint16_t triggerIndex) {
    // Value-initialised, so the words after the trigger index are zero. Ring word i holds 1000 + i
    // and word kScopeSamples holds the trigger index.
    Block b{};
    for (int i = 0; i < kScopeSamples; ++i) {
        b[i] = static_cast<uint16_t>(1000 + i);
    }
    b[kScopeSamples] = triggerIndex;
    return b;
}

// Frames the whole block, ring and trigger index, under the order into a kScopeBlockBytes buffer,
// as the sensor would send it over TCP.
std::vector<uint8_t> WireBlock(const Block& words, uint8_t order = ORD_SCAN) {
    std::vector<uint8_t> frame(kScopeBlockBytes);
    BuildFrameInto(frame.data(), frame.size(), order, words.data(), words.size(), kScopeBlockWords,
                   0, kScopeBlockPayload);
    return frame;
}

// The frame is compared byte for byte with a fixed 18-byte frame, 8 bytes of header and five
// 2-byte words. Any change to the order of the words or to the framing fails here.
TEST(ScanRequest, GoldenFrameCarriesTheFiveWordsInOrder) {
    ScopeSettings s;
    s.triggerMode = TRIGGER_RISING_EDGE;
    s.preTrigger = 20;
    s.triggerLevel = 2000;
    s.scanRate = 5;
    s.recordSignal = 0;
    uint16_t words[kScopeSettingsWords] = {};
    ScanRequestWords(s, words);
    uint8_t frame[18] = {};
    BuildFrameInto(frame, sizeof frame, ORD_SCAN, words, kScopeSettingsWords, kScopeSettingsWords,
                   1, kScopeSettingsWords * 2);
    const std::vector<uint8_t> golden = {0x55, 0x6E, 0x01, 0x00, 0x0A, 0x00, 0xF2, 0xB9, 0x01,
                                         0x00, 0x14, 0x00, 0xD0, 0x07, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(frame, frame + sizeof frame), golden);
}

struct UnrollCase {
    const char* name;
    uint16_t mode;
    uint16_t preTrigger;
    uint16_t triggerIndex;
    // (trace index, ring word expected there)
    std::vector<std::pair<int, int>> expected;
};

// Outside single shot the cases fit trace[i] = ring[(triggerIndex - preTrigger + i) mod 128]. For
// example index 5 and pre-trigger 20 give trace[0] = ring 113 and trace[20] = ring 5. For
// pre-trigger 200 and index 10, 10 - 200 in 16 bits is 65346, and 65346 mod 128 = 66. Index 0xFFFF
// mod 128 = 127.
TEST(UnrollBlock, TraceStartsWherePreTriggerAndTriggerIndexSay) {
    const std::vector<UnrollCase> cases = {
        {"single shot copies in order",
         TRIGGER_SINGLE_SHOT,
         20,
         77,
         {{0, 0}, {20, 20}, {127, 127}}},
        {"pre-trigger 20, index 5",
         TRIGGER_RISING_EDGE,
         20,
         5,
         {{0, 113}, {14, 127}, {15, 0}, {20, 5}, {127, 112}}},
        {"pre-trigger 0, index 127", TRIGGER_FALLING_EDGE, 0, 127, {{0, 127}, {1, 0}, {127, 126}}},
        {"external, pre-trigger 127, index 0", TRIGGER_EXTERNAL_IN0, 127, 0, {{0, 1}, {127, 0}}},
        // A pre-trigger count beyond the ring wraps as 16-bit arithmetic does.
        {"pre-trigger 200, index 10", TRIGGER_INTERNAL_C0, 200, 10, {{0, 66}, {62, 0}}},
        // A trigger index beyond the ring (sensor fault) stays inside it.
        {"index 0xFFFF", TRIGGER_RISING_EDGE, 0, 0xFFFF, {{0, 127}, {1, 0}}},
    };
    for (const UnrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Block ring = NumberedRing(c.triggerIndex);
        uint16_t trace[kScopeSamples] = {};
        UnrollBlock(ring.data(), c.mode, c.preTrigger, trace);
        for (const auto& [index, ringWord] : c.expected) {
            EXPECT_EQ(trace[index], 1000 + ringWord) << "trace index " << index;
        }
        // Every ring word appears exactly once.
        std::array<int, kScopeSamples> seen{};
        // Subtracting 1000 turns each value back into its ring index. A count of exactly one per
        // word means the trace is a rotation of the ring with nothing lost or repeated.
        for (uint16_t v : trace) {
            ++seen[v - 1000];
        }
        for (int n : seen) {
            EXPECT_EQ(n, 1);
        }
    }
}

TEST(ScopeBlockCheck, GoodBlockGivesItsWords) {
    const Block ring = NumberedRing(42);
    const std::vector<uint8_t> wire = WireBlock(ring);
    std::vector<uint16_t> dest(kScopeBlockWords, 0);
    // A frame with a good header and checksum returns every block word, the trigger index
    // included.
    ASSERT_EQ(CheckScopeBlock(wire.data(), wire.size(), dest.data(), dest.size()), BLOCK_OK);
    EXPECT_EQ(dest, std::vector<uint16_t>(ring.begin(), ring.end()));
}

// The destination is filled with 0xBEEF first, so a refused block must leave it unchanged. A
// broken header, start byte or empty announcement gives BLOCK_BAD_HEADER, while a flipped payload
// byte or an oversize announcement gives BLOCK_BAD_DATA.
TEST(ScopeBlockCheck, DamagedBlocksAreRefusedWithoutTouchingTheWords) {
    struct Case {
        const char* name;
        void (*damage)(std::vector<uint8_t>&);
        BlockCheck expected;
    };
    const std::vector<Case> cases = {
        {"header checksum", [](std::vector<uint8_t>& f) { f[7] ^= 0x01; }, BLOCK_BAD_HEADER},
        {"start byte", [](std::vector<uint8_t>& f) { f[0] = 0x54; }, BLOCK_BAD_HEADER},
        {"data byte", [](std::vector<uint8_t>& f) { f[100] ^= 0x40; }, BLOCK_BAD_DATA},
        {"no data announced",
         [](std::vector<uint8_t>& f) {
             const uint16_t none[1] = {0};
             // Rewrites the frame's start in place so that its header announces no data words.
             BuildFrameInto(f.data(), f.size(), ORD_SCAN, none, 1, 0, 0, 0);
         },
         BLOCK_BAD_HEADER},
        {"more data than the block holds",
         [](std::vector<uint8_t>& f) {
             // Builds a 200-word frame and copies only the block's length of it over the wire
             // bytes, so the header announces 400 bytes the block cannot hold.
             std::vector<uint16_t> words(200, 7);
             std::vector<uint8_t> big(8 + 400);
             BuildFrameInto(big.data(), big.size(), ORD_SCAN, words.data(), words.size(), 200, 0,
                            400);
             std::copy(big.begin(), big.begin() + static_cast<long>(f.size()), f.begin());
         },
         BLOCK_BAD_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> wire = WireBlock(NumberedRing(3));
        c.damage(wire);
        std::vector<uint16_t> dest(kScopeBlockWords, 0xBEEF);
        EXPECT_EQ(CheckScopeBlock(wire.data(), wire.size(), dest.data(), dest.size()), c.expected);
        EXPECT_EQ(dest, std::vector<uint16_t>(kScopeBlockWords, 0xBEEF));
    }
}

// The cases fit bit0 = 2 + (sample & 1) and bit1 = (sample >> 1) & 1, so the two lines are drawn
// apart. Sample 2 gives 2 and 1, and 0xFFFF gives 3 and 1.
TEST(DigitalLines, BitZeroRunsBetweenTwoAndThreeBitOneBetweenZeroAndOne) {
    uint16_t trace[kScopeSamples] = {};
    const uint16_t samples[4] = {0, 1, 2, 0xFFFF};
    for (int i = 0; i < 4; ++i) {
        trace[i] = samples[i];
    }
    uint16_t bit0[kScopeSamples] = {};
    uint16_t bit1[kScopeSamples] = {};
    DigitalLines(trace, bit0, bit1);
    EXPECT_EQ((std::vector<uint16_t>(bit0, bit0 + 4)), (std::vector<uint16_t>{2, 3, 2, 3}));
    EXPECT_EQ((std::vector<uint16_t>(bit1, bit1 + 4)), (std::vector<uint16_t>{0, 0, 1, 1}));
}

// Only signal 1 with calculation mode 1 or 3 reaches 10000. Signal 0 in any listed mode, and
// signal 1 in mode 0 or 2, stays at 4100.
TEST(ScopeAxes, ColourCoordinatesReachTenThousandOnlyInModesOneAndThree) {
    struct Case {
        uint16_t recordSignal;
        int calculationMode;
        double max;
    };
    for (const Case& c : {Case{1, 1, 10000}, Case{1, 3, 10000}, Case{1, 0, 4100}, Case{1, 2, 4100},
                          Case{0, 0, 4100}, Case{0, 1, 4100}, Case{0, 3, 4100}}) {
        EXPECT_EQ(ScopeYAxisMax(c.recordSignal, c.calculationMode), c.max)
            << "signal " << c.recordSignal << " mode " << c.calculationMode;
    }
}

// A value of 1 means dimmed. Mode 0 dims both fields, modes 1 and 2 dim neither, and modes 3 and 4
// dim only the trigger level.
TEST(TriggerFields, EachModeDimsWhatItDoesNotUse) {
    struct Case {
        uint16_t mode;
        int level;
        int preTrigger;
    };
    for (const Case& c :
         {Case{0, 1, 1}, Case{1, 0, 0}, Case{2, 0, 0}, Case{3, 1, 0}, Case{4, 1, 0}}) {
        const TriggerFieldsDimmed d = TriggerFieldsDimmedFor(c.mode);
        EXPECT_EQ(d.triggerLevel, c.level) << "mode " << c.mode;
        EXPECT_EQ(d.preTrigger, c.preTrigger) << "mode " << c.mode;
    }
}

} // namespace
