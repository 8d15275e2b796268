/*
 * Holds one CalibrationState for the whole process, created on first use.
 */
#include "calibration/calibration_state.h"

CalibrationState& CalibrationData() {
    static CalibrationState state;
    return state;
}
