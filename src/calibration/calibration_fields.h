#pragma once

// The fields the calibration orders read and fill: the three factor fields of the
// calibration page, the offset edit fields and offset displays of the service page.

#include <array>
#include <cstdint>

using ChannelValues = std::array<uint16_t, 3>; // red, green, blue

ChannelValues ReadFactorFields();
void ShowFactorFields(const ChannelValues& factors);
// The set value and maximum delta fields of the calibration page.
struct CalculationLimits {
    uint16_t setValue = 0;
    uint16_t maxDelta = 0;
};
CalculationLimits ReadCalculationLimits();
void ShowSelfCalibrationLimits(uint16_t setValue, uint16_t maxDelta);

ChannelValues ReadOffsetFields();
void ShowOffsetFields(const ChannelValues& offsets);
void ShowOffsetDisplays(const ChannelValues& offsets);
