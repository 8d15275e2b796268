#include "live/measurement_record.h"

MeasurementState& Measurement() {
    static MeasurementState state;
    return state;
}
