#pragma once

// The panel handles of the running program, set at start-up.

struct ShellPanels {
    int main = 0;
    int data = 0;
    int graph = 0;
    int teach1 = 0;
    int teach2 = 0;
    int scope = 0;
    int colourBig = 0;
    int groupBig = 0;
    int password = 0;
};

ShellPanels& Panels();
