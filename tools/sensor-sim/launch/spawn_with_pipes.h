#pragma once

// Starting the simulator (or any program) as a child process with pipes on its stdin and
// stdout: what the tests, their helpers and the benchmarks share to drive the simulator
// by its control lines.

#include <string>
#include <sys/types.h>
#include <vector>

namespace tsim {

struct ChildPipes {
    pid_t pid = -1;     // -1 when the child could not be started
    int toChild = -1;   // write end of the child's stdin
    int fromChild = -1; // read end of the child's stdout
};

// Starts `program` with `arguments` (argv[0] is the program itself). The child starts with
// no blocked signals and default dispositions, whatever the calling (possibly
// multi-threaded) process has set; both pipe ends kept here are close-on-exec. On failure
// no descriptor is left open.
ChildPipes spawnWithPipes(const std::string& program, const std::vector<std::string>& arguments);

} // namespace tsim
