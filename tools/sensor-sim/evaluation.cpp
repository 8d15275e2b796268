/*
 * Converts calibrated channels to colour coordinates and back, and matches a point against the
 * teach rows of a parameter set. evaluate takes the threshold path for evaluation modes 4 and up
 * and otherwise scans rows through checkRow. outputBits then maps the Evaluation onto the two
 * output bits. Every function is stateless and reads the set only through block and cell.
 */
#include "sensor-sim/evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tsim {

// Mode 1 with R 4095, G 0, B 0: span 4095 and hue 0 give c1 0, c2 5000 and c3 1365 * 1200 / 4095 =
// 400. Mode 0 with R 1000, G 1000, B 2000: c1 = c2 = lround(1023.75) = 1024 and c3 1333.
Coordinates coordinatesFor(int calculationMode, const Rgb& c) {
    const int sum = c.r + c.g + c.b;
    Coordinates out;
    if (calculationMode == 1 || calculationMode == 3) {
        const int hi = std::max({c.r, c.g, c.b});
        const int lo = std::min({c.r, c.g, c.b});
        const int span = hi - lo;
        double hue = 0.0; // degrees
        if (span > 0) {
            if (hi == c.r) {
                // Adding 6 before fmod keeps the hue non-negative when G is below B; -0.5 becomes
                // 5.5, i.e. 330 degrees.
                hue = 60.0 * std::fmod(static_cast<double>(c.g - c.b) / span + 6.0, 6.0);
            } else if (hi == c.g) {
                hue = 60.0 * (static_cast<double>(c.b - c.r) / span + 2.0);
            } else {
                hue = 60.0 * (static_cast<double>(c.r - c.g) / span + 4.0);
            }
        }
        // A hue just under 360 degrees rounds to 10000, so the cap keeps c1 on 0 to 9999.
        out.c1 = std::min(9999, static_cast<int>(std::lround(hue * 10000.0 / 360.0)));
        out.c2 = hi > 0 ? static_cast<int>(std::lround(5000.0 * span / hi)) : 0;
        out.c3 = static_cast<int>(std::lround(sum / 3.0 * 1200.0 / 4095.0));
        return out;
    }
    // If every channel is zero, c1 and c2 stay 0 instead of dividing by zero.
    if (sum > 0) {
        out.c1 = static_cast<int>(std::lround(4095.0 * c.r / sum));
        out.c2 = static_cast<int>(std::lround(4095.0 * c.g / sum));
    }
    out.c3 = static_cast<int>(std::lround(sum / 3.0));
    return out;
}

Rgb rgbFor(int calculationMode, const Coordinates& p) {
    Rgb out;
    if (calculationMode == 1 || calculationMode == 3) {
        // Hue and saturation give the channels relative to the strongest one (value 1);
        // the intensity then fixes their scale.
        const double hue = p.c1 * 360.0 / 10000.0;
        const double sat = std::clamp(p.c2 / 5000.0, 0.0, 1.0);
        const double h = hue / 60.0;
        const double x = 1.0 - std::abs(std::fmod(h, 2.0) - 1.0);
        double r = 0, g = 0, b = 0;
        // The integer part of h picks a 60-degree sector. For c1 below 10000, h stays below 6, so
        // sector 5 lands in the default case.
        switch (static_cast<int>(h) % 6) {
        case 0:
            r = 1;
            g = x;
            break;
        case 1:
            r = x;
            g = 1;
            break;
        case 2:
            g = 1;
            b = x;
            break;
        case 3:
            g = x;
            b = 1;
            break;
        case 4:
            r = x;
            b = 1;
            break;
        default:
            r = 1;
            b = x;
            break;
        }
        // Channel = lo + (hi - lo) * unit with hi = 1, lo = 1 - sat.
        const double lo = 1.0 - sat;
        r = lo + sat * r;
        g = lo + sat * g;
        b = lo + sat * b;
        // This inverts the c3 scaling. With M 400 the sum is 4095; c1 0 and c2 5000 give r 1 and g
        // = b = 0, so R is 4095, as in the coordinatesFor example.
        const double sum = p.c3 * 3.0 * 4095.0 / 1200.0;
        const double scale = (r + g + b) > 0 ? sum / (r + g + b) : 0.0;
        out.r = static_cast<int>(std::lround(r * scale));
        out.g = static_cast<int>(std::lround(g * scale));
        out.b = static_cast<int>(std::lround(b * scale));
    } else {
        const double sum = 3.0 * p.c3;
        out.r = static_cast<int>(std::lround(p.c1 * sum / 4095.0));
        out.g = static_cast<int>(std::lround(p.c2 * sum / 4095.0));
        // B takes the remainder, so the channels add up to the rounded sum exactly; a negative
        // remainder is caught by the clamp below.
        out.b = static_cast<int>(std::lround(sum)) - out.r - out.g;
    }
    out.r = std::clamp(out.r, 0, 4095);
    out.g = std::clamp(out.g, 0, 4095);
    out.b = std::clamp(out.b, 0, 4095);
    return out;
}

Coordinates taughtPoint(const ParameterSet& set, int row) {
    const int calc = set.block[kCalculationMode];
    const bool threeD = calc == 2 || calc == 3;
    return {set.cell(row, 0), set.cell(row, 1), set.cell(row, threeD ? 2 : 3)};
}

namespace {

bool is3d(int calculationMode) {
    return calculationMode == 2 || calculationMode == 3;
}

struct RowCheck {
    bool hit = false;
    bool intensityInBand = false;
    double distance = 0.0;
};

// 2D example: point (1000, 1000, 2000) against cells [1003, 1004, 5, 2050, 100] gives distance
// sqrt(9 + 16) = 5, which is within tolerance 5, and an intensity difference of 50, within 100, so
// it is a hit.
RowCheck checkRow(const ParameterSet& set, int row, const Coordinates& p) {
    const double d1 = p.c1 - static_cast<double>(set.cell(row, 0));
    const double d2 = p.c2 - static_cast<double>(set.cell(row, 1));
    RowCheck check;
    if (is3d(set.block[kCalculationMode])) {
        const double d3 = p.c3 - static_cast<double>(set.cell(row, 2));
        check.distance = std::sqrt(d1 * d1 + d2 * d2 + d3 * d3);
        check.intensityInBand = true;
        check.hit = check.distance <= set.cell(row, 3);
    } else {
        check.distance = std::sqrt(d1 * d1 + d2 * d2);
        check.intensityInBand = std::abs(p.c3 - set.cell(row, 3)) <= set.cell(row, 4);
        check.hit = check.intensityInBand && check.distance <= set.cell(row, 2);
    }
    return check;
}

// The distance is rounded and capped at the int16 maximum, so a large distance does not turn
// negative.
std::int16_t toDelta(double distance) {
    return static_cast<std::int16_t>(std::min(32767L, std::lround(distance)));
}

// Mode 6 compares G and B, mode 4 R and G, other modes R and B. The colour is always 0 to 3, never
// kNoColour, and deltaC stays -1.
Evaluation thresholds(const ParameterSet& set, int rows, const Rgb& c) {
    const int mode = set.block[kEvaluationMode];
    const int a = mode == 6 ? c.g : c.r;
    const int b = mode == 4 ? c.g : c.b;
    Evaluation e;
    e.color = 0;
    if (rows > 0 && a > set.cell(0, 0)) {
        e.color |= 1u;
    }
    if (rows > 1 && b > set.cell(1, 0)) {
        e.color |= 2u;
    }
    return e;
}

} // namespace

Evaluation evaluate(const ParameterSet& set, int rows, const Rgb& calibrated,
                    const Coordinates& point) {
    const int mode = set.block[kEvaluationMode];
    if (mode >= 4) {
        return thresholds(set, rows, calibrated);
    }
    Evaluation e;
    // A point below the intensity limit gets the default Evaluation: no colour, no group and
    // deltaC -1.
    if (point.c3 < set.block[kIntLim]) {
        return e;
    }
    const int n = std::min<int>(set.block[kMaxVecNo], rows);
    int found = -1;
    double foundDistance = std::numeric_limits<double>::max();
    if (mode == 3) { // COL2: rows 0 and 1 drive OUT0 and OUT1 independently
        e.color = 0;
        for (int r = 0; r < std::min(n, 2); ++r) {
            const RowCheck check = checkRow(set, r, point);
            if (check.hit) {
                e.color |= static_cast<std::uint16_t>(1u << r);
                if (check.distance < foundDistance) {
                    foundDistance = check.distance;
                    found = r;
                }
            }
        }
        // deltaC is the distance of the nearer hitting row and stays -1 when neither row hits.
        if (found >= 0) {
            e.deltaC = toDelta(foundDistance);
        }
        return e;
    }
    double lastDistance = -1.0;
    for (int r = 0; r < n; ++r) {
        const RowCheck check = checkRow(set, r, point);
        lastDistance = check.distance;
        // Mode 2 keeps the nearest row whose intensity is in band and ignores the colour
        // tolerance.
        const bool candidate = mode == 2 ? check.intensityInBand : check.hit;
        if (!candidate) {
            continue;
        }
        if (mode == 0) { // FIRST HIT
            found = r;
            foundDistance = check.distance;
            break;
        }
        if (check.distance < foundDistance) { // BEST HIT, MIN DIST
            found = r;
            foundDistance = check.distance;
        }
    }
    if (found < 0) {
        // FIRST HIT reports the distance to the last row it looked at.
        if (mode == 0 && lastDistance >= 0.0) {
            e.deltaC = toDelta(lastDistance);
        }
        return e;
    }
    // The colour is the row index. The group is taken from the row only when colour groups are on;
    // otherwise it stays kNoColour.
    e.color = static_cast<std::uint16_t>(found);
    e.deltaC = toDelta(foundDistance);
    if (set.block[kColorGroup] == 1) {
        e.group = set.cell(found, kGroup);
    }
    return e;
}

// With DIGITAL OUTMODE 0, colour 1 gives active 2 and returns ~2 & 3 = 1, so OUT1 is low; no
// colour returns 3. Mode 2 returns 2 and 0 for the same cases.
std::uint16_t outputBits(const ParameterSet& set, const Evaluation& evaluation) {
    const int mode = set.block[kEvaluationMode];
    if (mode >= 3) {
        return evaluation.color == kNoColour ? 3
                                             : static_cast<std::uint16_t>(evaluation.color & 3u);
    }
    const std::uint16_t shown = set.block[kColorGroup] == 1 ? evaluation.group : evaluation.color;
    const int outMode = set.block[kDigitalOutMode];
    if (outMode == 1) {
        return shown <= 2 ? shown : 3;
    }
    std::uint16_t active = 0; // outputs that signal the detected colour
    // Only numbers 0 and 1 have an output of their own; larger numbers and none leave both outputs
    // inactive.
    if (shown <= 1) {
        active = static_cast<std::uint16_t>(1u << shown);
    }
    return outMode == 0 ? static_cast<std::uint16_t>(~active & 3u) : active;
}

} // namespace tsim
