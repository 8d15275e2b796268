#pragma once

// A request to end the program from outside (SIGTERM: `kill`, the system shutting down)
// closes the given panel as its close box does, so the program ends the way the operator
// ends it (its settings saved). While a modal pop-up is open the close waits until it is
// gone, as the operator's would. Installed once, after the panel is loaded.
int CloseOnTerminationRequest(int panel);
