#pragma once

// The calibration and offset orders: each talks to the sensor once (DetectOffsets twice)
// and returns 1 on success or -1 on a failure that has already been shown through the
// link's message area.

// The three factor fields to the sensor (ORD_CAL_WRITE 0). -1 also when the sensor
// replaced values by defaults: its plausibility message has been shown.
int SendCalibrationFactors();
// The three offset edit fields to the sensor (ORD_CAL_WRITE 1), as SendCalibrationFactors.
int SendOffsets();
// ORD_CAL_READ: the factors to the calibration page's fields and the offsets to the
// service page's edit fields. A failure changes no field.
int GetCalibrationData();
// ORD_SELF_CAL: the factors the sensor computed, its set value and maximum delta to the
// calibration page, then the reminder to confirm them with SEND CF. Nothing is sent.
int SelfCalibrate();
// ORD_OFFSET_DETECT 1, then GetCalibrationData, then the offsets to the service page's
// displays. A failed read leaves the displays as they were.
int DetectOffsets();
