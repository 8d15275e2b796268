#pragma once

// The program's life: start-up, the event loop and shutdown.

#include "app/version_profile.h"

// Runs the whole program with the given version profile. Returns 0 after a normal
// shutdown, -1 when the layer cannot start or a panel cannot be loaded.
int RunTalvexProgram(const VersionProfile& profile, int argc, char** argv);
