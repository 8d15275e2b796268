// The recorded points: storing them and finding the one under a cursor.

#include "teach/teach_recording.h"

#include <algorithm>
#include <cmath>

// Example: count 59999 writes entry 59999 and returns 60000. A later call with 60000 writes
// nothing and returns 60000 again.
int StoreRecordedPoint(RecordedPoint* points, int count, const RecordedPoint& point) {
    if (points == nullptr || count < 0 || count >= kRecordedPointsMax) {
        return count;
    }
    points[count] = point;
    return count + 1;
}

// Any graph number other than GRAPH_X_INT and GRAPH_Y_INT gives (x, y), not only GRAPH_X_Y.
void PointOnGraph(const RecordedPoint& point, int graph, double& a, double& b) {
    switch (graph) {
    case GRAPH_X_INT:
        a = point.x;
        b = point.intensity;
        break;
    case GRAPH_Y_INT:
        a = point.y;
        b = point.intensity;
        break;
    default:
        a = point.x;
        b = point.y;
        break;
    }
}

int FindRecordedPoint(const RecordedPoint* points, int count, int graph, double a, double b) {
    if (points == nullptr) {
        return 0;
    }
    // The clamp keeps the scan inside the store: a negative count scans nothing, and a count above
    // kRecordedPointsMax scans the whole store.
    count = std::clamp(count, 0, kRecordedPointsMax);
    for (int k = 0; k < count; ++k) {
        double pa = 0.0;
        double pb = 0.0;
        PointOnGraph(points[k], graph, pa, pb);
        if (pa == a && pb == b) {
            return k;
        }
    }
    // A miss also returns 0, so callers get entry 0 both when it matches and when nothing does.
    return 0;
}

uint16_t DisplayedCoordinate(double value) {
    if (!(value > 0.0)) {
        return 0; // negative or NaN
    }
    // Zero falls to the early return; 123.9 gives 123 and 70000 gives 65535.
    return value >= 65535.0 ? 65535 : static_cast<uint16_t>(std::trunc(value));
}
