#pragma once

// The loop flags of the GO loop. Every measurement loop tests GO running; STOP, page
// changes, the close box and every link failure clear it.

#include <cstdint>

struct GoLoopFlags {
    uint16_t goRunning = 0;
    uint16_t sendRequest = 0;
    uint16_t getRequest = 0;
    // Set from the start of the GO loop until it has returned, its last exchange and the
    // requests served after it included: GO running goes off before that. While it is set
    // a SEND or GET press is only a request, so that no exchange starts inside another.
    uint16_t loopActive = 0;
    // STOP ended the loop: only then are the requests left at its end served.
    uint16_t stopPressed = 0;
    // The close box was pressed: the program ends once the wait it is in has ended. Waits
    // that GO running does not end (a scan, the calibration run) test this as they test
    // their own stop.
    uint16_t quitRequested = 0;
};

GoLoopFlags& GoFlags();

// The close box and the page changes that end GO: the loop stops and whatever SEND or GET
// was asked meanwhile is dropped, even after a STOP.
void EndGoDroppingRequests();
