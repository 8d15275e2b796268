#pragma once

// Short forms of the control operations the teach procedures repeat: read a control as an
// int, lock or enable it, show or hide it, force a value into it.

#include "panels/panel_handles.h"

// The control's value, or `fallback` when it cannot be read.
int ReadControl(int panel, int control, int fallback = 0);
// Dimmed (locked) or undimmed (enabled).
void LockControl(int panel, int control, bool locked);
void ShowControl(int panel, int control, bool shown);
// Writes the value and locks the control.
void ForceAndLock(int panel, int control, int value);

// The panels of the main tab pages and of the data pages.
inline int MainPage(int page) {
    return Panels().pages[page];
}
inline int DataPage(int page) {
    return Panels().dataPages[page];
}
