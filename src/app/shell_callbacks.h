#pragma once

// The shell's own callbacks, registered by name for the resource file.

// Registers every callback the shell handles.
void RegisterShellCallbacks();

int CBF_MAINP(int panel, int control, int event, void* callbackData, int eventData1,
              int eventData2);
int CBF_TabMain1(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);
int CBF_COLBIGP(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);
int CBF_GRPBIGP(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);
int CBF_PASSWORDP(int panel, int control, int event, void* callbackData, int eventData1,
                  int eventData2);

// The default size of the main panel, restored by a right double click.
inline constexpr int kMainPanelHeight = 548;
inline constexpr int kMainPanelWidth = 790;
