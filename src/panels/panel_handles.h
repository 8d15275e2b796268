#pragma once

// The panel handles of the running program and the pages of its tab controls, set at
// start-up. Every subsystem shows its work on these panels.

constexpr int kMainPageCount = 9;
constexpr int kDataPageCount = 4;

// Pages of the main tab control.
enum MainPage : int {
    PAGE_CONNECTION = 0,
    PAGE_PARAMETER = 1,
    PAGE_GROUPS = 2,
    PAGE_TEACH = 3,
    PAGE_RECORDER = 4,
    PAGE_CALIBRATION = 5,
    PAGE_ROW_COLOURS = 6,
    PAGE_SCOPE_SETTINGS = 7,
    PAGE_SERVICE = 8,
};

struct PanelHandles {
    int main = 0;
    int data = 0;
    int graph = 0;
    int teach1 = 0;
    int teach2 = 0;
    int scope = 0;
    int colourBig = 0;
    int groupBig = 0;
    int password = 0;
    int pages[kMainPageCount] = {};     // panels of the main tab pages
    int dataPages[kDataPageCount] = {}; // panels of the data panel's pages
};

PanelHandles& Panels();
