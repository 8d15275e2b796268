/*
 * Implements the scope's pure arithmetic. It derives the cycle time from two little-endian signed
 * counts and picks display precisions from fixed thresholds. It also computes cursor deltas from
 * values truncated within a clamped range.
 */
#include "scope/scope_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

int32_t SignedWord32(const uint8_t* bytes) {
    const uint32_t u = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                       (static_cast<uint32_t>(bytes[2]) << 16) |
                       (static_cast<uint32_t>(bytes[3]) << 24);
    // Bytes FF FF FF FF give -1, so a count with its top bit set comes out negative.
    return static_cast<int32_t>(u);
}

// Truncation toward zero into the integer range, so a huge cursor position cannot overflow.
long long TruncateToInteger(double value) {
    // The limit lies below 2^53, so every clamped double is a whole number that converts to long
    // long without overflow.
    constexpr double kLimit = 9.0e15;
    // Only NaN compares unequal to itself.
    if (!(value == value)) { // NaN
        return 0;
    }
    if (value > kLimit) {
        return static_cast<long long>(kLimit);
    }
    if (value < -kLimit) {
        return static_cast<long long>(-kLimit);
    }
    return static_cast<long long>(std::trunc(value));
}

} // namespace

double CycleTimeFromReply(const uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 8) {
        return 0.0;
    }
    const double a = SignedWord32(data);
    const double b = SignedWord32(data + 4);
    if (b == 0.0) {
        return 0.0;
    }
    // For example, A = 500 and B = 200 give 500 / 2.0 = 250 ms.
    return a / (b * 0.01);
}

int CycleTimePlaces(double cycleTime) {
    if (cycleTime > 1000.0) {
        return 0;
    }
    return cycleTime > 1.0 ? 1 : 2;
}

int FrequencyPlaces(double cycleTime) {
    if (cycleTime > 10000.0) {
        return 6;
    }
    return cycleTime > 1.0 ? 3 : 0;
}

double ScanFrequency(double cycleTime) {
    // A cycle time of 250 ms gives 4. Zero or negative values are returned unchanged rather than
    // divided.
    return cycleTime > 0.0 ? 1000.0 / cycleTime : cycleTime;
}

int DeltaXPlaces(double deltaX) {
    if (deltaX > 1000.0) {
        return 0;
    }
    return deltaX > 1.0 ? 3 : 6;
}

ScopeDeltas ComputeScopeDeltas(double x1, double y1, double x2, double y2, double cycleTime,
                               uint16_t scanRate) {
    // For example, x1 = 10.7 and x2 = 3.2 give trunc(7.5) = 7 samples; at a cycle time of 0.5 and
    // scan rate 2, delta X is 7 ms.
    const long long samples = std::llabs(TruncateToInteger(x1 - x2));
    ScopeDeltas d{};
    d.deltaX = static_cast<double>(samples) * cycleTime * scanRate;
    const long long dy = std::llabs(TruncateToInteger(y1) - TruncateToInteger(y2));
    // The difference of two clamped values fits in long long but may exceed int, so it is capped
    // at the int maximum.
    d.deltaY = static_cast<int>(std::min<long long>(dy, std::numeric_limits<int>::max()));
    d.placesX = DeltaXPlaces(d.deltaX);
    return d;
}
