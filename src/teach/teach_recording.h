#pragma once

// Teach by recording, the part that touches no panel: the store of recorded points and the
// search that finds the recorded point under a cursor.

#include <cstdint>

// The store holds this many points; the recording ends with the last one.
inline constexpr int kRecordedPointsMax = 60000;

// One recorded measurement: X (s), Y (i), INT (M).
struct RecordedPoint {
    double x = 0.0;
    double y = 0.0;
    double intensity = 0.0;
};

// The three graphs of the recording, by their number in the cursor search.
enum RecordingGraph : int {
    GRAPH_X_Y = 0,
    GRAPH_X_INT = 1,
    GRAPH_Y_INT = 2,
};

// Stores the point as entry `count` and returns the new count; a full store (or a count
// outside it) stores nothing and returns the count unchanged.
int StoreRecordedPoint(RecordedPoint* points, int count, const RecordedPoint& point);

// The first of entries 0 .. count - 1 whose two coordinates on the graph equal (a, b)
// exactly; 0 when none does.
int FindRecordedPoint(const RecordedPoint* points, int count, int graph, double a, double b);

// The two coordinates a point has on a graph.
void PointOnGraph(const RecordedPoint& point, int graph, double& a, double& b);

// A recorded coordinate as the 16-bit display shows it: truncated, kept within 0..65535.
uint16_t DisplayedCoordinate(double value);
