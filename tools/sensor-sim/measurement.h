#pragma once

// The simulated optics and the 20-word measurement record.
//
// The target's light, as raw counts at POWER 1000 and GAIN 5, drifts smoothly along
// three sine waves of different periods, unless a fixed target is set. The transmitter
// power (POWER, or in POWER MODE DYN a power chosen so that the strongest channel sits
// in the middle of DYNWIN LO..HI) and GAIN scale it; LED MODE OFF leaves only the dark
// level. raw = dark + signal * scale, at most 4095;
// calibrated = (raw - offset) * factor / 1024, on 0 to 4095.

#include <array>
#include <cstdint>
#include <optional>

#include "sensor-sim/evaluation.h"
#include "sensor-sim/params.h"

namespace tsim {

inline constexpr int kRecordWords = 20;
using Record = std::array<std::uint16_t, kRecordWords>;

// Record word indices.
enum RecordWord : int {
    kRecRed = 0,
    kRecGreen = 1,
    kRecBlue = 2,
    kRecC1 = 3,
    kRecC2 = 4,
    kRecC3 = 5,
    kRecDeltaC = 6,
    kRecColor = 7,
    kRecGroup = 8,
    kRecTrigger = 9,
    kRecTemp = 10,
    kRecRawRed = 11,
    kRecRawGreen = 12,
    kRecRawBlue = 13,
    kRecMinRed = 14, // then max red, min green, max green, min blue, max blue
};

struct Calibration {
    std::array<std::uint16_t, 3> factors{1024, 1024, 1024};
    std::array<std::uint16_t, 3> offsets{11, 14, 9};
};

inline constexpr Rgb kDarkLevel{11, 14, 9};

// Optical state of one scan.
struct Scan {
    Rgb raw;
    Rgb calibrated;
    int power = 0; // transmitter power used, 0 to 1000
};

class OpticsModel {
public:
    // Light at full power, before dark level and scaling, at time t (seconds).
    Rgb signalAt(double t) const;
    void setTarget(std::optional<Rgb> target) { target_ = target; }
    const std::optional<Rgb>& target() const { return target_; }

    Scan scan(double t, const ParameterSet& set, const Calibration& cal) const;
    // The same for a given light signal.
    static Scan scanSignal(const Rgb& signal, const ParameterSet& set, const Calibration& cal);

private:
    std::optional<Rgb> target_;
};

// Temperature word: about 32, drifting by up to 2 over ten minutes.
std::uint16_t temperatureAt(double t);

// A record from one scan, the evaluation of it, and the range seen since the last record
// (minimum and maximum of the calibrated channels).
Record makeRecord(const Scan& scan, const ParameterSet& set, int rows, std::uint16_t trigger,
                  std::uint16_t temperature, const Rgb& minimum, const Rgb& maximum);

} // namespace tsim
