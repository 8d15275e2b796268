#pragma once

// Everything that shows an accepted measurement record: numbers, indicators, the colour
// swatch, the strip charts of the last 100 frames, the 2D/3D colour graphs, the big
// displays and the graph panel.

#include <cstdint>

// Writes the record to every display, then shifts the histories.
void UpdateLiveDisplays();
// RED, GREEN and BLUE of the record (the sensor calibrates them) to the calibration page's
// calibrated-values bars.
void ShowCalibratedValues();
// Redraws the strip charts from the histories and rescales the 2D or 3D graphs.
void PlotLiveGraphs();

// The graph panel: the graph of the selected SIGNAL; a fresh start of the recorded lines;
// one more segment per recorded row.
void SelectRecordGraph();
void ResetRecordGraphs();
void PlotRecordGraphs();

// The current colour (0xRRGGBB from RED/16, GREEN/16, BLUE/16 of the last record).
uint32_t CurrentColour();

// Registers the callbacks of the data panel, the graph panel and the big displays.
void RegisterLiveDisplayCallbacks();
