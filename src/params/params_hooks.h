#pragma once

// Steps of higher folders that a parameter load ends with (GET and a parameter file
// read). Parameters stand below them and cannot call them by name; the program points
// these at them at start-up (app/wiring.cpp). An empty hook is skipped.

struct ParamsHooks {
    // The teach layout rules follow the new parameters.
    void (*ApplyParameterLayout)() = nullptr;
    // The taught regions are drawn from the new teach rows.
    void (*DrawTeachRegions)() = nullptr;
    // The colour graphs rescale to the new parameters.
    void (*PlotLiveGraphs)() = nullptr;
};

ParamsHooks& ParamsCalls();
