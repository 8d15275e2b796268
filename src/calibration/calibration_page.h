#pragma once

// The calibration page's and the service page's callbacks: SEND CF, GET CF, CALCULATE
// CALIBRATION FACTORS, START SELF CALIBRATION, SEND OFFSET, GET OFFSET, DETECT OFFSET.

// Registers them, with the fields and displays that answer only with their help text.
void RegisterCalibrationCallbacks();
