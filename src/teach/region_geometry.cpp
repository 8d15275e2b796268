/*
 * Turns the teach cells of each row into signed boxes and folds the taught ones into one common
 * extent, without touching a panel. RegionOfRow reads a row's cells at offsets that depend on the
 * calculation mode. ComputeTaughtExtent calls it for each row, skips reset rows, and repairs any
 * axis that no row reached. IntensityBandOf clamps a single band to 0 and 4096.
 */
#include "teach/region_geometry.h"

#include <algorithm>
#include <utility>

#include "teach/teach_rules.h"

namespace {

constexpr int32_t kExtentStartMin = 10000;
constexpr int32_t kUntaughtLimit = 10;
constexpr int kBandTop = 4096;

} // namespace

RowRegion RegionOfRow(const ParameterBlocks& blocks, int row, int calculationMode) {
    const bool sphere = Is3dMode(calculationMode);
    const int32_t x = TeachWord(blocks, row, TRW_CELL0);
    const int32_t y = TeachWord(blocks, row, TRW_CELL0 + 1);
    // In 3D the radius and the intensity tolerance read the same cell 3 (the one TOL), and INT
    // sits in cell 2. In 2D the order is CTO in cell 2, INT in 3 and ITO in 4.
    const int32_t r = TeachWord(blocks, row, TRW_CELL0 + (sphere ? 3 : 2));
    const int32_t i = TeachWord(blocks, row, TRW_CELL0 + (sphere ? 2 : 3));
    const int32_t t = TeachWord(blocks, row, TRW_CELL0 + (sphere ? 3 : 4));
    RowRegion region;
    region.x = x;
    region.y = y;
    region.xLow = x - r;
    region.xHigh = x + r;
    region.yLow = y - r;
    region.yHigh = y + r;
    region.iLow = i - t;
    region.iHigh = i + t;
    // A row counts as reset only when both X and Y are 10 or less. X 5 with Y 200 is still taught.
    region.taught = !(x <= kUntaughtLimit && y <= kUntaughtLimit);
    return region;
}

TaughtExtent ComputeTaughtExtent(const ParameterBlocks& blocks, int rowCount, int calculationMode) {
    // The minima start at 10000 and the maxima at 0, and each taught row lowers or raises them
    // through min and max.
    TaughtExtent e{kExtentStartMin, 0, kExtentStartMin, 0, kExtentStartMin, 0};
    // A rowCount outside 0 to kMaxTeachRows is clamped, so a negative count reads no row and gives
    // the exchanged empty extent.
    const int rows = std::clamp(rowCount, 0, kMaxTeachRows);
    for (int row = 0; row < rows; ++row) {
        const RowRegion region = RegionOfRow(blocks, row, calculationMode);
        if (!region.taught) {
            continue;
        }
        e.minX = std::min(e.minX, region.xLow);
        e.maxX = std::max(e.maxX, region.xHigh);
        e.minY = std::min(e.minY, region.yLow);
        e.maxY = std::max(e.maxY, region.yHigh);
        e.minInt = std::min(e.minInt, region.iLow);
        e.maxInt = std::max(e.maxInt, region.iHigh);
    }
    // An axis without a taught row keeps 10000 and 0: exchanged, it spans 0 to 10000.
    for (auto [low, high] : {std::pair{&e.minX, &e.maxX}, std::pair{&e.minY, &e.maxY},
                             std::pair{&e.minInt, &e.maxInt}}) {
        if (*high < *low) {
            std::swap(*low, *high);
        }
    }
    return e;
}

IntensityBandSpan IntensityBandOf(int intensity, int tolerance) {
    // Intensity 100 with tolerance 300 gives 0 to 400, and 4000 with 200 gives 3800 to 4096.
    return {std::max(intensity - tolerance, 0), std::min(intensity + tolerance, kBandTop)};
}
