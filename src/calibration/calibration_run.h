#pragma once

// CALCULATE CALIBRATION FACTORS: 100 measurements of a white target, their averages and
// the factors that bring them to the set value.

// Asks for confirmation, polls, checks and, when every check passed, stores the factors
// and shows them in the factor fields: true. False (fields unchanged) when the operator
// declined or a check refused the calibration; the reason has been shown.
bool CalculateCalibrationFactors();
