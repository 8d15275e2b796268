#pragma once

// The shell's panel callbacks, registered by name for the resource file.

void RegisterShellCallbacks();

int CBF_MAINP(int panel, int control, int event, void* callbackData, int eventData1,
              int eventData2);
int CBF_COLBIGP(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);
int CBF_GRPBIGP(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);
int CBF_PASSWORDP(int panel, int control, int event, void* callbackData, int eventData1,
                  int eventData2);
// Panels whose own events do nothing beyond help.
int CBF_QuietPanel(int panel, int control, int event, void* callbackData, int eventData1,
                   int eventData2);
