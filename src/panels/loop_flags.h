#pragma once

// The loop flags of the GO loop. Every measurement loop tests GO running; STOP, page
// changes, the close box and every link failure clear it.

#include <cstdint>

struct GoLoopFlags {
    uint16_t goRunning = 0;
    uint16_t sendRequest = 0;
    uint16_t getRequest = 0;
};

GoLoopFlags& GoFlags();
