#pragma once

// Steps of higher folders that the live measurement runs: GO draws the taught regions before
// its loop starts. The program points these at them at start-up (app/wiring.cpp). An empty
// hook is skipped.

struct LiveHooks {
    void (*DrawTeachRegions)() = nullptr;
};

LiveHooks& LiveCalls();
