#pragma once

// Puts the program into its start state once the panels are loaded, in its fixed order,
// and shows the main panel. Called once, before the event loop.
void InitUserInterface();
