/*
 * Accumulates raw colour samples over a calibration run, averages them and derives one factor per
 * channel. A factor of 1024 stands for 1.0. The result is refused when the spread or any factor is
 * out of bounds.
 */
#include "calibration/calibration_factors.h"

#include "live/record_copy.h"

void AddRawSample(RawSums& sums, uint16_t red, uint16_t green, uint16_t blue) {
    sums.red += red;
    sums.green += green;
    sums.blue += blue;
    sums.spread += RawSpread(red, green, blue);
}

RawAverages AveragesOf(const RawSums& sums) {
    // The averages divide by the full poll count, not by the samples added. For example, 50 good
    // polls of red 800 sum to 40000, and 40000 / 100 gives 400.
    constexpr uint32_t polls = kCalibrationPolls;
    return {static_cast<uint16_t>(sums.red / polls), static_cast<uint16_t>(sums.green / polls),
            static_cast<uint16_t>(sums.blue / polls), static_cast<uint16_t>(sums.spread / polls)};
}

FactorResult ComputeCalibrationFactors(const RawAverages& averages, uint16_t setValue,
                                       uint16_t maxDelta) {
    FactorResult result;
    if (averages.spread > maxDelta) {
        result.check = FactorCheck::SpreadTooHigh;
        return result;
    }
    const uint16_t channels[3] = {averages.red, averages.green, averages.blue};
    std::array<uint16_t, 3> factors{};
    for (int c = 0; c < 3; ++c) {
        // A zero average becomes 1 so there is no division by zero. With a set value of 1000 this
        // gives 1024000, which the range check refuses.
        const uint32_t average = channels[c] == 0 ? 1 : channels[c];
        // For example, set value 1000 and average 800 give 1000 * 1024 / 800 = 1280.
        const uint32_t factor = static_cast<uint32_t>(setValue) * kFactorUnit / average;
        if (factor > kFactorMax) {
            result.check = FactorCheck::FactorOutOfRange;
            return result;
        }
        factors[static_cast<std::size_t>(c)] = static_cast<uint16_t>(factor);
    }
    result.factors = factors;
    return result;
}
