// The scope's arithmetic: cycle time and its decimal places, and the deltas between the
// cursors with their truncations.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "scope/scope_arithmetic.h"

namespace {

// Builds the 8-byte reply, A's four bytes then B's, least significant byte first. A negative count
// is cast to uint32_t so its two's-complement bytes are kept.
std::vector<uint8_t> CycleReply(int32_t a, int32_t b) {
    std::vector<uint8_t> data;
    for (int32_t v : {a, b}) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<uint8_t>(u >> (8 * i)));
        }
    }
    return data;
}

// The cases fit cycle time = 100 * A / B. For example 200 * 100 / 1000 = 20 and 80 * 100 / 16000 =
// 0.5. A negative A keeps its sign, and B = 0 gives 0.0 instead of a division by zero.
TEST(CycleTime, FromTheTwoCounts) {
    struct Case {
        int32_t a;
        int32_t b;
        double cycleTime;
    };
    for (const Case& c : {Case{200, 1000, 20.0}, Case{80, 16000, 0.5}, Case{80, 1, 8000.0},
                          Case{-200, 1000, -20.0}, Case{200, 0, 0.0}}) {
        const std::vector<uint8_t> reply = CycleReply(c.a, c.b);
        EXPECT_DOUBLE_EQ(CycleTimeFromReply(reply.data(), reply.size()), c.cycleTime)
            << "A " << c.a << " B " << c.b;
    }
}

// Fewer than the 8 bytes of two counts, or a null pointer, gives 0.0, the same value as an
// unmeasured cycle time.
TEST(CycleTime, AShortReplyIsAFailedMeasurement) {
    const std::vector<uint8_t> reply = CycleReply(200, 1000);
    EXPECT_EQ(CycleTimeFromReply(reply.data(), 7), 0.0);
    EXPECT_EQ(CycleTimeFromReply(nullptr, 8), 0.0);
}

TEST(CycleTime, DisplaysTakeTheirDecimalPlacesFromTheCycleTime) {
    struct Case {
        double cycleTime;
        int cyclePlaces;
        int frequencyPlaces;
        double frequency;
    };
    // The frequency is 1000 / cycle time, for example 20 gives 50 and 1500 gives about 0.667. A
    // zero cycle time gives 0 frequency with 2 and 0 places.
    for (const Case& c : {Case{20.0, 1, 3, 50.0}, Case{0.5, 2, 0, 2000.0}, Case{1.0, 2, 0, 1000.0},
                          Case{1000.0, 1, 3, 1.0}, Case{1500.0, 0, 3, 1000.0 / 1500.0},
                          Case{20000.0, 0, 6, 0.05}, Case{0.0, 2, 0, 0.0}}) {
        EXPECT_EQ(CycleTimePlaces(c.cycleTime), c.cyclePlaces) << c.cycleTime;
        EXPECT_EQ(FrequencyPlaces(c.cycleTime), c.frequencyPlaces) << c.cycleTime;
        EXPECT_DOUBLE_EQ(ScanFrequency(c.cycleTime), c.frequency) << c.cycleTime;
    }
}

// Each cursor is truncated before subtracting, and the absolute difference is taken. For example
// trunc(10.7) - trunc(3.2) = 7, scaled by cycle time 2 and scan rate 5, gives 70. Y gives 100 - 40
// = 60, and swapping the cursors changes nothing.
TEST(ScopeDeltas, TruncationsAndAbsoluteValues) {
    struct Case {
        double x1, y1, x2, y2, cycleTime;
        uint16_t scanRate;
        double deltaX;
        int deltaY;
        int places;
    };
    const std::vector<Case> cases = {
        {10.7, 100.9, 3.2, 40.2, 2.0, 5, 70.0, 60, 3},
        {3.2, 40.2, 10.7, 100.9, 2.0, 5, 70.0, 60, 3},
        // trunc(-0.9) is 0 before subtracting: -0.9 and 0.9 are the same digit.
        {0.0, -0.9, 0.9, 0.9, 2.0, 5, 0.0, 0, 6},
        {5.0, 10.0, 4.0, 10.0, 0.5, 1, 0.5, 0, 6},
        {100.0, 0.0, 0.0, 0.0, 3.0, 5, 1500.0, 0, 0},
        {12.0, 0.0, 2.0, 0.0, 0.0, 5, 0.0, 0, 6}, // cycle time not measured yet
    };
    for (const Case& c : cases) {
        const ScopeDeltas d = ComputeScopeDeltas(c.x1, c.y1, c.x2, c.y2, c.cycleTime, c.scanRate);
        EXPECT_DOUBLE_EQ(d.deltaX, c.deltaX) << c.x1 << " " << c.x2;
        EXPECT_EQ(d.deltaY, c.deltaY) << c.y1 << " " << c.y2;
        EXPECT_EQ(d.placesX, c.places) << d.deltaX;
    }
}

// 1.0 still takes 6 places and anything above it 3. 1000.0 still takes 3 and anything above it 0.
TEST(ScopeDeltas, DeltaXPlacesAtTheLimits) {
    EXPECT_EQ(DeltaXPlaces(1.0), 6);
    EXPECT_EQ(DeltaXPlaces(1.0001), 3);
    EXPECT_EQ(DeltaXPlaces(1000.0), 3);
    EXPECT_EQ(DeltaXPlaces(1000.5), 0);
}

// Cursors at plus and minus 1e300 must still give positive deltas, so neither difference wraps
// negative.
TEST(ScopeDeltas, CursorsFarOutsideTheGraphStayInRange) {
    const ScopeDeltas d = ComputeScopeDeltas(1e300, 1e300, -1e300, -1e300, 1.0, 1);
    EXPECT_GT(d.deltaX, 0.0);
    EXPECT_GT(d.deltaY, 0);
}

} // namespace
