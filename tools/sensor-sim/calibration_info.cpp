/*
 * Formats the simulator's hardware info words as one unbroken run of four lower-case hexadecimal
 * digits per word, and the calibration factors and offsets as blank-separated decimals, each
 * behind its fixed keyword.
 */
#include "sensor-sim/calibration_info.h"

#include <cstdio>

namespace tsim {

std::string hardwareInfoLine(const std::vector<std::uint16_t>& words) {
    std::string line = "HWINFO ";
    char digits[5];
    for (std::uint16_t w : words) {
        // The buffer holds four digits and the terminator, and a 16-bit word never needs more than
        // four hex digits.
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(w));
        line += digits;
    }
    return line;
}

std::string calibrationLine(const Calibration& calibration) {
    std::string line = "CALIBRATION";
    for (std::uint16_t f : calibration.factors) {
        line += " " + std::to_string(f);
    }
    for (std::uint16_t o : calibration.offsets) {
        line += " " + std::to_string(o);
    }
    return line;
}

} // namespace tsim
