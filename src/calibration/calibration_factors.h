#pragma once

// The white calibration's arithmetic without panels or link: the sums of a calculation
// run, their averages, and the factors that bring the averages to the set value, with the
// two checks that refuse a calibration.

#include <array>
#include <cstdint>

// A calibration run polls this many measurements; the averages always divide by it, so a
// failed poll counts as one that measured nothing.
inline constexpr int kCalibrationPolls = 100;
// A factor of 1024 stands for 1.0; the sensor takes factors up to 4096.
inline constexpr uint32_t kFactorUnit = 1024;
inline constexpr uint32_t kFactorMax = 4096;

// Sums of raw red, green, blue and the raw spread over the polls of one run.
struct RawSums {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t spread = 0;
};

struct RawAverages {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t spread = 0;
};

// Adds one record's raw values and their spread.
void AddRawSample(RawSums& sums, uint16_t red, uint16_t green, uint16_t blue);
// Each sum divided by the number of polls of a run (integer division).
RawAverages AveragesOf(const RawSums& sums);

enum class FactorCheck {
    Passed,
    SpreadTooHigh,    // the average raw spread is above the maximum delta
    FactorOutOfRange, // a factor would be above 4096
};

struct FactorResult {
    FactorCheck check = FactorCheck::Passed;
    std::array<uint16_t, 3> factors{}; // red, green, blue; set only when the check passed
};

// The factors set value * 1024 / average for red, green and blue, an average of 0 taken as
// 1. The spread check comes first; the range check looks at the whole quotient, so one
// that would wrap to a small 16-bit number is refused too.
FactorResult ComputeCalibrationFactors(const RawAverages& averages, uint16_t setValue,
                                       uint16_t maxDelta);
