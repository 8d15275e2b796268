#pragma once

// The main() of the Google Benchmark programs that draw: the layer started offscreen, then
// the benchmarks given on the command line.

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "platform/panels.h"

inline int RunBenchmarksOffscreen(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (InitPlatform(0, nullptr) < 0) {
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
