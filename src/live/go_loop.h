#pragma once

// GO: polling measurements without pause, serving SEND and GET requested meanwhile,
// until STOP, a link failure, a page change or the close box clears GO running.

// Runs until GO running is off.
void RunGoLoop();
// Raw red, green and blue and their spread to the calibration page.
void ShowCalibrationLive();

// Registers GO and STOP.
void RegisterGoCallbacks();
