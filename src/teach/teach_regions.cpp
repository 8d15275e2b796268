/*
 * Draws the teach table's regions onto the data panel's graphs. DrawTeachRegions redraws the
 * intensity band first and clears the 2D colour graph and the three 3D projection graphs. It then
 * outlines one ellipse per teach row, in the row's colour, on all four graphs, taking the box from
 * RegionOfRow and stopping at the profile's row count or kMaxTeachRows. It ends by storing the
 * taught extent recomputed from the same blocks and row count. DrawIntensityBand reads the
 * selected row from the teach table as shown rather than from the blocks.
 */
#include "teach/teach_regions.h"

#include "live/taught_extent.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "platform/graphs.h"
#include "platform/tables.h"
#include "settings/row_colours.h"
#include "teach/control_access.h"
#include "teach/parameter_layout.h"
#include "teach/region_geometry.h"
#include "teach/teach_rules.h"

namespace {

enum : int { DATA_TAB_2D = 2, DATA_TAB_3D = 3 };
constexpr int kBandColour = 0x408080;
constexpr int kBandHeight = 100;
constexpr int kFullCircle = 3600;

// A full ellipse in the box, outlined in the colour, unfilled.
void Ellipse(int panel, int graph, double x1, double y1, double x2, double y2, int colour) {
    PlotArc(panel, graph, x1, y1, x2, y2, 0, kFullCircle, colour, VAL_TRANSPARENT);
}

} // namespace

void DrawIntensityBand() {
    const int teach = MainPage(PAGE_TEACH);
    const int calculation = ReadParameterWord(PW_CALCULATION_MODE);
    // No. counts teach rows from 0, while the table counts rows from 1.
    const int row = ReadControl(teach, TEACH_NUM_NO) + 1;
    int intensity = 0;
    int tolerance = 0;
    // The tolerance sits right after the intensity: columns 4 and 5 in 2D, and columns 3 and 4
    // (TOL) in 3D.
    GetTableCellVal(teach, TEACH_TABLE, {IntensityColumn(calculation), row}, intensity);
    GetTableCellVal(teach, TEACH_TABLE, {IntensityColumn(calculation) + 1, row}, tolerance);
    const IntensityBandSpan band = IntensityBandOf(intensity, tolerance);
    const int page = DataPage(DATA_TAB_2D);
    // Clearing first leaves a single band on the graph.
    DeleteGraphPlot(page, DATA_2D_GRAPH_INT, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    // The band spans band.bottom to band.top along the first axis and 0 to kBandHeight along the
    // second.
    PlotRectangle(page, DATA_2D_GRAPH_INT, band.bottom, 0, band.top, kBandHeight, kBandColour,
                  kBandColour);
}

void DrawTeachRegions() {
    DrawIntensityBand();
    const int plane = DataPage(DATA_TAB_2D);
    const int space = DataPage(DATA_TAB_3D);
    DeleteGraphPlot(plane, DATA_2D_GRAPH_COLOR, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    for (int graph : {DATA_3D_GRAPH_XY, DATA_3D_GRAPH_XINT, DATA_3D_GRAPH_YINT}) {
        DeleteGraphPlot(space, graph, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    }
    const int calculation = ReadParameterWord(PW_CALCULATION_MODE);
    const ParameterBlocks& blocks = Blocks();
    const int rows = CurrentProfile().teachRows;
    const RowColourArray& colours = RowColours();
    // Every row is drawn, whatever MAX VEC NO says: the operator sees what the table holds.
    for (int row = 0; row < rows && row < kMaxTeachRows; ++row) {
        const RowRegion r = RegionOfRow(blocks, row, calculation);
        const int colour = colours.colours[row];
        Ellipse(space, DATA_3D_GRAPH_XY, r.xLow, r.yLow, r.xHigh, r.yHigh, colour);
        Ellipse(space, DATA_3D_GRAPH_XINT, r.xLow, r.iLow, r.xHigh, r.iHigh, colour);
        Ellipse(space, DATA_3D_GRAPH_YINT, r.yLow, r.iLow, r.yHigh, r.iHigh, colour);
        Ellipse(plane, DATA_2D_GRAPH_COLOR, r.xLow, r.yLow, r.xHigh, r.yHigh, colour);
    }
    Extent() = ComputeTaughtExtent(blocks, rows, calculation);
}
