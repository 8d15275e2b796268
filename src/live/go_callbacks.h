#pragma once

// The callbacks of GO and STOP in the main panel's command row.

// GO (F11), on commit: the GO busy state, the panels into the blocks, the data panel, then
// the GO loop until something stops it, and the busy state left again.
int CBF_ButtonGo(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);
// STOP (F12), on commit: GO running off; the loop ends after its current exchange.
int CBF_ButtonStop(int panel, int control, int event, void* callbackData, int eventData1,
                   int eventData2);
