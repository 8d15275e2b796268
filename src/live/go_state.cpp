/*
 * Gives every caller the same GoLoopFlags, created on first use.
 */
#include "live/go_state.h"

GoLoopFlags& GoFlags() {
    static GoLoopFlags flags;
    return flags;
}
