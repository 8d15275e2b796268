// The regions' boxes, the taught extent and the intensity band.

#include <gtest/gtest.h>

#include "teach/region_geometry.h"

namespace {

// A block with every cell of every row at 1 (a reset table), then the given rows.
ParameterBlocks ResetBlocks() {
    ParameterBlocks b;
    for (int row = 0; row < kMaxTeachRows; ++row) {
        for (int cell = 0; cell < kTeachCellCount; ++cell) {
            // Every cell at 1 keeps X and Y at or below 10, so no row of the reset table counts
            // toward the extent.
            TeachWord(b, row, cell) = 1;
        }
    }
    return b;
}

// Writes only the first five cells of the row, so any further cell keeps the 1 from ResetBlocks.
void SetRow(ParameterBlocks& b, int row, std::array<uint16_t, 5> cells) {
    for (int cell = 0; cell < 5; ++cell) {
        TeachWord(b, row, cell) = cells[static_cast<std::size_t>(cell)];
    }
}

// A row of -1 leaves the table reset, and calculationMode goes to ComputeTaughtExtent with a row
// count of 64.
struct ExtentCase {
    const char* name;
    int row;
    std::array<uint16_t, 5> cells;
    int calculationMode;
    TaughtExtent expected;
};

TEST(TaughtExtent, CasesOfOneTaughtRowAmongResetRows) {
    // Each bound is centre ± tolerance: in the 2D circle, X 500±120 gives 380..620, Y 600±120
    // gives 480..720 and intensity 900±80 gives 820..980. Under mode 2 the third cell is the
    // intensity and the fourth is the one tolerance of all three axes, so 900±120 gives 780..1020.
    // With no counting row each axis falls back to 0..10000, and a low bound is not cut at zero:
    // 5−20 gives −15.
    const ExtentCase cases[] = {
        {"reset table", -1, {}, 0, {0, 10000, 0, 10000, 0, 10000}},
        {"2D circle and band", 0, {500, 600, 120, 900, 80}, 0, {380, 620, 480, 720, 820, 980}},
        {"3D sphere", 5, {500, 600, 900, 120, 1}, 2, {380, 620, 480, 720, 780, 1020}},
        {"X 5 with Y 500 counts", 3, {5, 500, 20, 700, 30}, 0, {-15, 25, 480, 520, 670, 730}},
        {"tolerance beyond the centre",
         63,
         {50, 600, 100, 900, 80},
         1,
         {-50, 150, 500, 700, 820, 980}},
        {"X and Y at most 10 do not count",
         9,
         {10, 10, 500, 900, 80},
         0,
         {0, 10000, 0, 10000, 0, 10000}},
    };
    for (const auto& c : cases) {
        ParameterBlocks b = ResetBlocks();
        if (c.row >= 0) {
            SetRow(b, c.row, c.cells);
        }
        const TaughtExtent e = ComputeTaughtExtent(b, 64, c.calculationMode);
        EXPECT_EQ(std::vector<int>({e.minX, e.maxX, e.minY, e.maxY, e.minInt, e.maxInt}),
                  std::vector<int>({c.expected.minX, c.expected.maxX, c.expected.minY,
                                    c.expected.maxY, c.expected.minInt, c.expected.maxInt}))
            << c.name;
    }
}

TEST(TaughtExtent, RowsBeyondTheVersionDoNotCount) {
    ParameterBlocks b = ResetBlocks();
    SetRow(b, 40, {500, 600, 120, 900, 80});
    // With 31 rows, row 40 is never read, so the extent keeps its 0..10000 fallback.
    const TaughtExtent e = ComputeTaughtExtent(b, 31, 0);
    EXPECT_EQ(e.minX, 0);
    EXPECT_EQ(e.maxX, 10000);
}

TEST(TaughtExtent, SeveralRowsSpanTheirUnion) {
    ParameterBlocks b = ResetBlocks();
    SetRow(b, 0, {500, 600, 120, 900, 80});
    SetRow(b, 1, {2000, 300, 50, 3000, 500});
    // Row 1 adds X 1950..2050, Y 250..350 and intensity 2500..3500 to row 0's box, so each bound
    // is the wider of the two rows.
    const TaughtExtent e = ComputeTaughtExtent(b, 64, 0);
    EXPECT_EQ(std::vector<int>({e.minX, e.maxX, e.minY, e.maxY, e.minInt, e.maxInt}),
              std::vector<int>({380, 2050, 250, 720, 820, 3500}));
}

TEST(RowRegion, RolesOfTheCellsIn2dAnd3d) {
    ParameterBlocks b = ResetBlocks();
    SetRow(b, 2, {1000, 2000, 30, 400, 50});
    const RowRegion flat = RegionOfRow(b, 2, 1);
    EXPECT_EQ(
        std::vector<int>({flat.xLow, flat.xHigh, flat.yLow, flat.yHigh, flat.iLow, flat.iHigh}),
        std::vector<int>({970, 1030, 1970, 2030, 350, 450}));
    // Mode 3 takes the fourth cell, 400, as the radius on every axis and the third, 30, as the
    // intensity, whose low end of −370 is not cut at zero.
    const RowRegion sphere = RegionOfRow(b, 2, 3);
    EXPECT_EQ(std::vector<int>({sphere.xLow, sphere.xHigh, sphere.yLow, sphere.yHigh, sphere.iLow,
                                sphere.iHigh}),
              std::vector<int>({600, 1400, 1600, 2400, -370, 430}));
}

TEST(IntensityBand, CutToZeroAndFullScale) {
    const struct {
        int intensity, tolerance, bottom, top;
    } cases[] = {{4050, 100, 3950, 4096},
                 {30, 100, 0, 130},
                 {900, 80, 820, 980},
                 {0, 0, 0, 0},
                 {65535, 65535, 0, 4096}};
    for (const auto& c : cases) {
        // The band is intensity ± tolerance cut to 0..4096, so 4050+100 stops at 4096 and 30−100
        // stops at 0.
        const IntensityBandSpan band = IntensityBandOf(c.intensity, c.tolerance);
        EXPECT_EQ(band.bottom, c.bottom) << c.intensity << "/" << c.tolerance;
        EXPECT_EQ(band.top, c.top) << c.intensity << "/" << c.tolerance;
    }
}

} // namespace
