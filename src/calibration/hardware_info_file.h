#pragma once

// SAVE HARDWARE INFO FILE: the sensor's parameters (from its RAM), calibration factors,
// offsets and hardware information block, with the firmware identification, written to
// a file the operator chooses. Every message goes to the connection log.
void WriteHardwareInfoFile();
