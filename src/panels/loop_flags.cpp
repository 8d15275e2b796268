#include "panels/loop_flags.h"

GoLoopFlags& GoFlags() {
    static GoLoopFlags flags;
    return flags;
}
