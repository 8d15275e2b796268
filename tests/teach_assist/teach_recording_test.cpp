// Teach by recording without panels: the store and the search under a cursor.

#include <vector>

#include <gtest/gtest.h>

#include "teach/teach_recording.h"

namespace {

// The store returns the new counter. At a full counter, a counter of −1 or a null store it returns
// the counter unchanged and writes nothing.
TEST(RecordedPoints, StoreFillsUpwardsAndRefusesTheSixtyThousandFirst) {
    std::vector<RecordedPoint> store(kRecordedPointsMax);
    EXPECT_EQ(StoreRecordedPoint(store.data(), 0, {1, 2, 3}), 1);
    EXPECT_EQ(store[0].intensity, 3.0);
    EXPECT_EQ(StoreRecordedPoint(store.data(), kRecordedPointsMax - 1, {4, 5, 6}),
              kRecordedPointsMax);
    EXPECT_EQ(store[kRecordedPointsMax - 1].x, 4.0);
    // Full: nothing stored, nothing written past the end.
    EXPECT_EQ(StoreRecordedPoint(store.data(), kRecordedPointsMax, {7, 8, 9}), kRecordedPointsMax);
    EXPECT_EQ(StoreRecordedPoint(store.data(), -1, {7, 8, 9}), -1);
    EXPECT_EQ(StoreRecordedPoint(nullptr, 0, {7, 8, 9}), 0);
}

// The search compares the graph's two coordinates exactly with the first count entries and returns
// the first match. With no match it returns 0, which is also entry 0's index. So 205.0001 gives 0,
// and an entry beyond the counter is never found.
TEST(RecordedPoints, CursorSearchMatchesExactlyAndFallsBackToEntryZero) {
    const RecordedPoint points[] = {{100, 200, 900},
                                    {110, 205, 950},
                                    {120, 210, 1000},
                                    {110, 205, 990}}; // same X and Y as entry 1
    struct Case {
        const char* name;
        int count;
        int graph;
        double a, b;
        int found;
    };
    const Case cases[] = {
        {"X-INT onto (110, 950)", 4, GRAPH_X_INT, 110, 950, 1},
        {"Y-INT onto (210, 1000)", 4, GRAPH_Y_INT, 210, 1000, 2},
        {"X-Y: equal X and Y pick the earlier", 4, GRAPH_X_Y, 110, 205, 1},
        {"X-INT: the later by its INT", 4, GRAPH_X_INT, 110, 990, 3},
        {"near but not equal", 4, GRAPH_X_Y, 110, 205.0001, 0},
        {"beyond the counter", 3, GRAPH_X_INT, 110, 990, 0},
        {"empty", 0, GRAPH_X_Y, 100, 200, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindRecordedPoint(points, c.count, c.graph, c.a, c.b), c.found) << c.name;
    }
}

// Values are clamped to 0 to 65535 and truncated: 950.9 gives 950, 70000 gives 65535, and −3 gives
// 0.
TEST(RecordedPoints, DisplayedCoordinatesTruncateIntoSixteenBits) {
    const double in[] = {0.0, 950.9, 65535.0, 70000.0, -3.0};
    const uint16_t out[] = {0, 950, 65535, 65535, 0};
    for (size_t i = 0; i < std::size(in); ++i) {
        EXPECT_EQ(DisplayedCoordinate(in[i]), out[i]) << in[i];
    }
}

} // namespace
