#pragma once

// The five child panels share one place in the main panel; exactly one is shown there.

// Hides the data, graph, teach 1, teach 2 and scope panels, then shows the one given;
// a handle that is none of the five shows the data panel.
void ShowSubPanel(int panel);
