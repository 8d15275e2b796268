#pragma once

// The scope's arithmetic: the cycle time from the sensor's two counts, the decimal places
// of its displays, and the deltas between the two cursors. Pure functions.

#include <cstddef>
#include <cstdint>

// The cycle time in milliseconds from the reply of a cycle-time order: A / (B * 0.01),
// with A the signed 32-bit value in bytes 0-3 and B the one in bytes 4-7 (little-endian).
// A count B of 0 (no scan counted) or a reply shorter than 8 bytes gives 0, the value of a
// failed measurement, instead of a division by zero.
double CycleTimeFromReply(const uint8_t* data, std::size_t size);

// Decimal places of the cycle-time display: 2, 1 above 1 ms, 0 above 1000 ms.
int CycleTimePlaces(double cycleTime);
// Decimal places of the scan-frequency display: 0, 3 above 1 ms, 6 above 10000 ms.
int FrequencyPlaces(double cycleTime);
// What the frequency display shows: 1000 / cycle time, or the cycle time itself when it is
// not above 0.
double ScanFrequency(double cycleTime);

struct ScopeDeltas {
    double deltaX; // ms
    int deltaY;    // digits
    int placesX;   // decimal places of delta X
};
// Samples between the cursors = |trunc(x1 - x2)|; delta X = samples x cycle time x scan
// rate; delta Y = |trunc(y1) - trunc(y2)|.
ScopeDeltas ComputeScopeDeltas(double x1, double y1, double x2, double y2, double cycleTime,
                               uint16_t scanRate);
// Decimal places of delta X: 6, 3 above 1 ms, 0 above 1000 ms.
int DeltaXPlaces(double deltaX);
