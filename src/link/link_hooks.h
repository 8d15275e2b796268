#pragma once

// Steps of higher folders that the link's sequences end with. The link stands below
// them and cannot call them by name; the program points these at them at start-up
// (app/wiring.cpp). An empty hook is skipped.

struct LinkHooks {
    // An identification ends with GET: the sensor's parameters into the panels.
    void (*GetParameters)() = nullptr;
    // ACCEPT keeps the page's settings in the panel settings file.
    int (*SavePanelSettings)() = nullptr;
    // Every failure ShowLinkError shows, for a program without panels (the command-line
    // tool prints it).
    void (*LinkFailureShown)(const char* message) = nullptr;
    // SAVE HARDWARE INFO FILE: the sensor's values read and written to a file.
    void (*WriteHardwareInfoFile)() = nullptr;
};

LinkHooks& LinkCalls();
