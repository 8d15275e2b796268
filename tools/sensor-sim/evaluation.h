#pragma once

// Colour coordinates and colour evaluation against the teach table.
//
// Coordinates from the calibrated channels R, G, B (12-bit):
//   X Y INT (calculation modes 0 and 2): X = 4095 R / (R+G+B), Y = 4095 G / (R+G+B),
//     INT = (R+G+B) / 3, all on 0 to 4095;
//   s i M (modes 1 and 3): s = hue on 0 to 9999, i = saturation on 0 to 5000,
//     M = (R+G+B) / 3 scaled to 0 to 1200.
// Teach-row cells: 2D modes [c1, c2, colour tolerance, intensity, intensity tolerance],
// 3D modes [c1, c2, intensity, tolerance, unused]; THD modes use cell 0 of rows 0 and 1.

#include <cstdint>

#include "sensor-sim/params.h"

namespace tsim {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Coordinates {
    int c1 = 0; // X or s
    int c2 = 0; // Y or i
    int c3 = 0; // INT or M
};

inline constexpr std::uint16_t kNoColour = 255;

Coordinates coordinatesFor(int calculationMode, const Rgb& calibrated);

struct Evaluation {
    std::uint16_t color = kNoColour; // row number, output bits (modes 3 to 6), or 255
    std::uint16_t group = kNoColour;
    std::int16_t deltaC = -1;
};

// The inverse of coordinatesFor: channels that give these coordinates (up to rounding).
Rgb rgbFor(int calculationMode, const Coordinates& point);

// The taught point of a teach row under the set's calculation mode.
Coordinates taughtPoint(const ParameterSet& set, int row);

// Evaluate one point against the first MAX VEC NO rows of a parameter set.
Evaluation evaluate(const ParameterSet& set, int rows, const Rgb& calibrated,
                    const Coordinates& point);

// States of OUT0 (bit 0) and OUT1 (bit 1) for an evaluation, as DIGITAL OUTMODE drives
// them: BINARY (1) shows the colour (or group) number, both high for none; mode 0 drives
// the detected output low (DIRECT LO), mode 2 high (DIRECT HI).
std::uint16_t outputBits(const ParameterSet& set, const Evaluation& evaluation);

} // namespace tsim
