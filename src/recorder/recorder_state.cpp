/*
 * One function-local static RecorderState, created on first call, shared process-wide.
 */
#include "recorder/recorder_state.h"

RecorderState& Recorder() {
    static RecorderState state;
    return state;
}
