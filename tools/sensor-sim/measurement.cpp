/*
 * Turns a light signal into a scan and a scan into a 20-word record. OpticsModel yields either the
 * fixed target or a signal drifting along three sine waves. scanSignal chooses the transmitter
 * power from the parameter block, scales the signal by power and gain above the dark level into
 * clamped 12-bit raw counts, then calibrates each channel. makeRecord derives colour coordinates
 * and the evaluation from the calibrated values and packs them with raw counts, trigger,
 * temperature and the minimum and maximum into the record.
 */
#include "sensor-sim/measurement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tsim {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Gain is clamped to 0 to 8 first: GAIN 7 gives 2, GAIN 0 about 0.18.
double gainFactor(int gain) {
    // Each step of the amplifier is worth a factor of sqrt(2); GAIN 5 is unity.
    return std::pow(2.0, (std::clamp(gain, 0, 8) - 5) / 2.0);
}

// lround returns long, hence the long bounds of the clamp to 0 to 4095.
int clamp12(double v) {
    return static_cast<int>(std::clamp(std::lround(v), 0L, 4095L));
}

// Counts at or below the offset give 0; raw 1034, offset 10 give 1024 with factor 1024 and 2048
// with factor 2048, and integer division truncates.
int calibrate(int raw, int offset, int factor) {
    const int above = std::max(0, raw - offset);
    return std::min(4095, above * factor / 1024);
}

} // namespace

Rgb OpticsModel::signalAt(double t) const {
    if (target_) {
        return *target_;
    }
    Rgb s;
    // At t 0 red is 1900; the periods are 11, 7 and 13 s.
    s.r = static_cast<int>(std::lround(1900.0 + 500.0 * std::sin(kTwoPi * t / 11.0)));
    s.g = static_cast<int>(std::lround(1800.0 + 350.0 * std::sin(kTwoPi * t / 7.0 + 1.0)));
    s.b = static_cast<int>(std::lround(1700.0 + 450.0 * std::sin(kTwoPi * t / 13.0 + 2.0)));
    return s;
}

Scan OpticsModel::scan(double t, const ParameterSet& set, const Calibration& cal) const {
    return scanSignal(signalAt(t), set, cal);
}

Scan OpticsModel::scanSignal(const Rgb& signal, const ParameterSet& set, const Calibration& cal) {
    Scan out;
    const double gain = gainFactor(set.block[kGain]);
    if (set.block[kLedMode] == kLedOff) {
        out.power = 0;
    } else if (set.block[kPowerMode] == 1) {
        // The floor of 1 keeps the division below from being by zero. DYNWIN 3200 to 3300 gives
        // centre 3250; a strongest channel of 4000 at GAIN 5 gives power 812.5, rounded to 813,
        // while one of 2000 would ask for 1625 and is clamped to 1000.
        const int strongest = std::max({signal.r, signal.g, signal.b, 1});
        const double centre = (set.block[kDynWinLo] + set.block[kDynWinHi]) / 2.0;
        out.power = static_cast<int>(
            std::clamp(std::lround(centre / (strongest * gain) * 1000.0), 0L, 1000L));
    } else {
        // POWER above 1000 is capped here as well.
        out.power = std::min<int>(set.block[kPower], 1000);
    }
    // Power 500 at GAIN 5 gives scale 0.5, so a red signal of 2000 reads raw 11 + 1000 = 1011.
    const double scale = out.power / 1000.0 * gain;
    out.raw.r = clamp12(kDarkLevel.r + signal.r * scale);
    out.raw.g = clamp12(kDarkLevel.g + signal.g * scale);
    out.raw.b = clamp12(kDarkLevel.b + signal.b * scale);
    out.calibrated.r = calibrate(out.raw.r, cal.offsets[0], cal.factors[0]);
    out.calibrated.g = calibrate(out.raw.g, cal.offsets[1], cal.factors[1]);
    out.calibrated.b = calibrate(out.raw.b, cal.offsets[2], cal.factors[2]);
    return out;
}

std::uint16_t temperatureAt(double t) {
    // lround of the sine term is -2 to 2, so the word stays within 30 to 34 with a period of 600
    // s.
    return static_cast<std::uint16_t>(32 + std::lround(2.0 * std::sin(kTwoPi * t / 600.0)));
}

Record makeRecord(const Scan& scan, const ParameterSet& set, int rows, std::uint16_t trigger,
                  std::uint16_t temperature, const Rgb& minimum, const Rgb& maximum) {
    // Coordinates and evaluation come from the calibrated values, not the raw counts.
    const Coordinates point = coordinatesFor(set.block[kCalculationMode], scan.calibrated);
    const Evaluation e = evaluate(set, rows, scan.calibrated, point);
    Record rec{};
    rec[kRecRed] = static_cast<std::uint16_t>(scan.calibrated.r);
    rec[kRecGreen] = static_cast<std::uint16_t>(scan.calibrated.g);
    rec[kRecBlue] = static_cast<std::uint16_t>(scan.calibrated.b);
    rec[kRecC1] = static_cast<std::uint16_t>(point.c1);
    rec[kRecC2] = static_cast<std::uint16_t>(point.c2);
    // In POWER MODE DYN the intensity word carries the transmitter power instead.
    const bool dynamic = set.block[kPowerMode] == 1 && set.block[kLedMode] != kLedOff;
    // With LED MODE OFF the coordinate is kept even in DYN, since the power would be 0.
    rec[kRecC3] = static_cast<std::uint16_t>(dynamic ? scan.power : point.c3);
    rec[kRecDeltaC] = static_cast<std::uint16_t>(e.deltaC);
    rec[kRecColor] = e.color;
    rec[kRecGroup] = e.group;
    rec[kRecTrigger] = trigger;
    rec[kRecTemp] = temperature;
    rec[kRecRawRed] = static_cast<std::uint16_t>(scan.raw.r);
    rec[kRecRawGreen] = static_cast<std::uint16_t>(scan.raw.g);
    rec[kRecRawBlue] = static_cast<std::uint16_t>(scan.raw.b);
    rec[kRecMinRed + 0] = static_cast<std::uint16_t>(minimum.r);
    rec[kRecMinRed + 1] = static_cast<std::uint16_t>(maximum.r);
    rec[kRecMinRed + 2] = static_cast<std::uint16_t>(minimum.g);
    rec[kRecMinRed + 3] = static_cast<std::uint16_t>(maximum.g);
    rec[kRecMinRed + 4] = static_cast<std::uint16_t>(minimum.b);
    rec[kRecMinRed + 5] = static_cast<std::uint16_t>(maximum.b);
    return rec;
}

} // namespace tsim
