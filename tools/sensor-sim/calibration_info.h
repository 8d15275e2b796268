#pragma once

// What the control lines `hwinfo` and `calibration` print, so that an operator can check a
// hardware info file or the calibration page against what the sensor holds.

#include <cstdint>
#include <string>
#include <vector>

#include "sensor-sim/measurement.h"

namespace tsim {

// "HWINFO " and every word as four lower-case hexadecimal digits, without separators: the
// DATA text of a hardware info file.
std::string hardwareInfoLine(const std::vector<std::uint16_t>& words);
// "CALIBRATION" and the three factors, then the three offsets, in decimal.
std::string calibrationLine(const Calibration& calibration);

} // namespace tsim
