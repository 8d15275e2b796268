/*
 * Keeps one shared set of GO loop flags and ends GO, dropping pending requests.
 */
#include "panels/loop_flags.h"

GoLoopFlags& GoFlags() {
    static GoLoopFlags flags;
    return flags;
}

void EndGoDroppingRequests() {
    GoLoopFlags& flags = GoFlags();
    flags.goRunning = 0;
    flags.stopPressed = 0;
    flags.sendRequest = 0;
    flags.getRequest = 0;
}
