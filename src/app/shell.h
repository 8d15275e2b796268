#pragma once

// The program's life: start-up, the event loop and shutdown.

#include "panels/version_profile.h"

// Runs the whole program with the given version profile. Returns 0 after a normal
// shutdown, -1 when the layer cannot start or a panel cannot be loaded.
int RunTalvexProgram(const VersionProfile& profile, int argc, char** argv);

// The first steps of the start-up: the layer, the roles and callbacks, the nine panels
// from the resource file beside the program, the title, the child panels in their place
// and the handles of the tab pages. False when the layer or a panel is missing.
// Tests use it to drive the program's panels without running its event loop.
bool LoadProgramPanels(const VersionProfile& profile, int argc, char** argv);
// Discards the panels loaded by LoadProgramPanels.
void DiscardProgramPanels();
