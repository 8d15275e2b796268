#pragma once

// The benchmark process's resident memory, in MB, as the kernel counts it now.

#include <fstream>

#include <unistd.h>

inline double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}
