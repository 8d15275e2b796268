// Teach by capture without panels: counters, means, distances and the teach's cells.

#include "teach/teach_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Indices of X, Y and INT inside a CapturedFrame, whose columns 0 to 2 hold RED, GREEN and BLUE.
enum : int { COL_X = 3, COL_Y = 4, COL_INT = 5 };

// A value field plus a distance, kept within the cell's 16 bits instead of wrapping round
// to a tiny tolerance.
uint16_t SaturatedSum(uint32_t a, uint32_t b) {
    // The sum is taken in 32 bits, so two 16-bit inputs cannot overflow. For example, 60000 plus
    // 10000 gives 65535, not 4464.
    return static_cast<uint16_t>(std::min<uint32_t>(a + b, 0xFFFF));
}

// The default case covers TOL_VALUE and any unknown choice, and both return the value field.
uint16_t Tolerance(int choice, uint16_t value, uint32_t distance, uint16_t kept) {
    switch (choice) {
    case TOL_DISTANCE:
        return static_cast<uint16_t>(std::min<uint32_t>(distance, 0xFFFF));
    case TOL_VALUE_PLUS:
        return SaturatedSum(value, distance);
    case TOL_KEEP:
        return kept;
    default:
        return value;
    }
}

} // namespace

int CounterAfterCapture(int counter) {
    // Counter 0 gives 1 and 42 gives 43. Counter 100 or more gives 100, so the last row is written
    // again, and a negative counter gives 1.
    return std::clamp(counter, 0, kCaptureRows - 1) + 1;
}

UndoStep UndoCapture(int counter) {
    const int n = std::clamp(counter, 0, kCaptureRows);
    UndoStep step{};
    step.counter = n > 0 ? n - 1 : 0;
    // From counter 8, the new counter 7 brings row 2 into view and clears row 8. New counters 0 to
    // 5 keep row 1 in view.
    step.activeRow = step.counter < 6 ? 1 : step.counter - 5;
    step.clearedRow = step.counter + 1;
    return step;
}

uint32_t TruncatedSquareRoot(uint64_t value) {
    // The double root may be one off either way for large values; its square must not
    // overflow, so it stays below 2^32.
    constexpr uint64_t kLargest = 0xFFFFFFFFu;
    uint64_t root =
        std::min<uint64_t>(static_cast<uint64_t>(std::sqrt(static_cast<double>(value))), kLargest);
    // These two loops move the double estimate down, then up, to the exact floor, so 15 gives 3.
    // The kLargest bound keeps (root + 1) squared inside 64 bits.
    while (root * root > value) {
        --root;
    }
    while (root < kLargest && (root + 1) * (root + 1) <= value) {
        ++root;
    }
    return static_cast<uint32_t>(root);
}

CaptureMeans ComputeCaptureMeans(const CapturedFrame* frames, int n, bool threeD) {
    CaptureMeans result;
    n = std::clamp(n, 0, kCaptureRows);
    if (n == 0 || frames == nullptr) {
        return result;
    }
    for (int column = 0; column < kCaptureColumns; ++column) {
        int32_t sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += frames[k][column];
        }
        // Integer division truncates, so the values 3, 4 and 4 give a mean of 3. Summing 100
        // frames of at most 65535 each fits in int32.
        result.means[column] = static_cast<uint16_t>(sum / n);
    }
    for (int k = 0; k < n; ++k) {
        const int64_t dx = int64_t{frames[k][COL_X]} - result.means[COL_X];
        const int64_t dy = int64_t{frames[k][COL_Y]} - result.means[COL_Y];
        const int64_t di = std::llabs(int64_t{frames[k][COL_INT]} - result.means[COL_INT]);
        // Only the 3D modes add INT to the distance. In 2D, dx 3 and dy 4 give 5, whatever di is.
        const uint64_t square = static_cast<uint64_t>(dx * dx + dy * dy + (threeD ? di * di : 0));
        result.colourDistance = std::max(result.colourDistance, TruncatedSquareRoot(square));
        result.intensityDistance = std::max(result.intensityDistance, static_cast<uint32_t>(di));
    }
    return result;
}

std::vector<CellWrite> MeanTeachWrites(const MeanTeachInput& in) {
    const bool threeD = Is3dMode(in.calculationMode);
    const bool minDist = in.evaluationMode == EVAL_MIN_DIST;
    // The kept tolerances: column 3 (2D) or 4 (3D) for colour, column 5 (2D) or 4 (3D)
    // for intensity.
    const uint16_t keptColour = in.row[threeD ? 3 : 2];
    const uint16_t keptIntensity = in.row[threeD ? 3 : 4];
    // Under MIN DIST the colour choice is ignored and 40 is written.
    const uint16_t colour =
        minDist ? kMinDistTolerance
                : Tolerance(in.colourChoice, in.colourValue, in.colourDistance, keptColour);
    const uint16_t intensity =
        Tolerance(in.intensityChoice, in.intensityValue, in.intensityDistance, keptIntensity);
    // Table rows count from 1, so No. 0 writes row 1.
    const int row = in.no + 1;
    // The 3D branch writes four cells (X, Y, INT and TOL), and column 5 stays as it is.
    if (threeD) {
        return {{row, 1, in.means[COL_X]},
                {row, 2, in.means[COL_Y]},
                {row, 3, in.means[COL_INT]},
                {row, 4, colour}};
    }
    return {{row, 1, in.means[COL_X]},
            {row, 2, in.means[COL_Y]},
            {row, 3, colour},
            {row, 4, in.means[COL_INT]},
            {row, 5, intensity}};
}
