#pragma once

// The scope: the sensor's fast triggered trace, from the settings page to the scope panel
// and its printed report. Operations that talk to the sensor enter and leave the busy state
// themselves.

// The settings page became the active page: GO stops and the scope panel is shown.
void ShowScopePage();

// Measures the sensor's cycle time and shows it with the scan frequency; 0 after a failed
// exchange. The caller refreshes the deltas.
void GetCycleTime();
// Requests a scan with the page's settings, waits for the four blocks (only BREAK SCAN or a
// port error ends the wait), unrolls them and plots the traces.
void ScopeScan();
// Breaks a pending scan: tells the sensor and clears the scanning flag, so the waiting scan
// ends without plotting.
void BreakScan();
// Fixed axes of the scope graph for the record signal and calculation mode, then the deltas.
void PrepareScopeAxes();

// Draws the analog traces anew: signal 0 all three, 1 to 3 only trace 0, 1 or 2.
void PlotScopeTraces(int signal);
// The two digital lines of the fourth trace in the digital graph.
void PlotDigitalLines();
// Delta X and delta Y from the two cursors of the scope graph; the digital graph's cursors
// follow them.
void UpdateScopeDeltas();

// The report: title, program, sensor ID, comment and a picture of the scope panel, printed
// on the printer (or into the PDF file) the operator chooses.
void PrintScopeReport();

// Binds the scope page's and the scope panel's callbacks.
void RegisterScopeCallbacks();
