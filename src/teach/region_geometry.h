#pragma once

// The geometry of the taught regions, touching no panel: the boxes each teach row is drawn
// in, the extent of the taught rows, and the intensity band of one row.

#include <cstdint>

#include "live/taught_extent.h"
#include "params/parameter_block.h"

// The boxes of one row, in signed arithmetic: a tolerance larger than its centre reaches
// below zero.
struct RowRegion {
    int32_t x = 0, y = 0;        // centre in the colour plane
    int32_t xLow = 0, xHigh = 0; // X -/+ r
    int32_t yLow = 0, yHigh = 0; // Y -/+ r
    int32_t iLow = 0, iHigh = 0; // I -/+ t
    // X and Y both at most 10: a reset row, which does not count for the extent.
    bool taught = false;
};

// The region of teach row `row` of the block under a CALCULATION MODE: in 2D the circle of
// radius CTO around (X, Y) and the band INT -/+ ITO; in 3D the sphere of radius TOL.
RowRegion RegionOfRow(const ParameterBlocks& blocks, int row, int calculationMode);

// The extent of the first rowCount rows' regions. An axis without a taught row spans 0 to
// 10000 (the minimum and maximum start at 10000 and 0 and are exchanged).
TaughtExtent ComputeTaughtExtent(const ParameterBlocks& blocks, int rowCount, int calculationMode);

// The intensity band of a row: intensity -/+ tolerance, cut to 0 and 4096.
struct IntensityBandSpan {
    int bottom = 0;
    int top = 0;
};
IntensityBandSpan IntensityBandOf(int intensity, int tolerance);
