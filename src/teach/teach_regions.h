#pragma once

// The taught regions on the data panel's colour graphs: for every teach row its circle (2D)
// or the three projections of its sphere (3D) in the row's colour, on all four graphs in
// every mode, and the intensity band of the row in No. Drawing also recomputes the taught
// extent that the colour graphs keep in view.

// Draws the regions from the teach-row block; no arguments, no result.
void DrawTeachRegions();
// Draws the band of the row selected in No., from the teach table as shown.
void DrawIntensityBand();
