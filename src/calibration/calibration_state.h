#pragma once

// The calibration subsystem's process-wide state: the words of the sensor's last
// calibration replies. The page fields are the working copy the operator edits; these
// keep what the sensor last reported.

#include <array>
#include <cstdint>

struct CalibrationState {
    std::array<uint16_t, 3> factors{1024, 1024, 1024}; // red, green, blue
    std::array<uint16_t, 3> offsets{};
    uint16_t setValue = 0; // of the last self calibration
    uint16_t maxDelta = 0;
};

CalibrationState& CalibrationData();
