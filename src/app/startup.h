#pragma once

// Puts the program into its start state once the panels are loaded, in its fixed order,
// shows the main panel and makes the first connection attempt with the saved settings.
// Called once, before the event loop.
void InitUserInterface();

// The link's steps of the start-up: the communication settings of the last run, the
// controls of the selected interface, and the first connection attempt inside the busy state.
void StartLinkAtStartup();

// The steps of InitUserInterface up to showing the main panel, without the connection
// attempt (tests start from here).
void PrepareUserInterface();
