#pragma once

// The service page (offset compensation) stays hidden until the service password is given.

inline constexpr const char* kServicePassword = "tindle";

int CBF_DecoCalibrate1(int panel, int control, int event, void* callbackData, int eventData1,
                       int eventData2);
int CBF_StringEnterPW(int panel, int control, int event, void* callbackData, int eventData1,
                      int eventData2);
int CBF_ButtonCloseOffsetCompensation(int panel, int control, int event, void* callbackData,
                                      int eventData1, int eventData2);
