#pragma once

// Steps of higher folders that the live measurement runs: GO draws the taught regions before
// its loop starts. The program points these at them at start-up (app/wiring.cpp). An empty
// hook is skipped.

// Two points of the GO loop's cycle, told to GoCycle.
enum GoCyclePoint : int {
    // A reply has been accepted and its record taken; the next ORD_MEASURE has not gone out.
    GO_REPLY_TAKEN,
    // The record's numbers are shown, its graphs not yet; the next ORD_MEASURE (when the
    // loop goes on) is on its way.
    GO_SHOWING_RECORD,
};

struct LiveHooks {
    void (*DrawTeachRegions)() = nullptr;
    // Called at each point of the GO loop's cycle. The program leaves it empty; the tests
    // act at these points (STOP pressed while the displays are written, for one).
    void (*GoCycle)(GoCyclePoint point) = nullptr;
};

LiveHooks& LiveCalls();
