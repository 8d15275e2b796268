/*
 * Thin forms of the control calls. ReadControl returns the fallback when the read gives a negative
 * result, LockControl sets the dimmed attribute, and ShowControl sets the visible attribute.
 */
#include "teach/control_access.h"

#include "platform/controls.h"

int ReadControl(int panel, int control, int fallback) {
    int value = fallback;
    if (GetCtrlVal(panel, control, value) < 0) {
        return fallback;
    }
    return value;
}

void LockControl(int panel, int control, bool locked) {
    SetCtrlAttribute(panel, control, ATTR_DIMMED, locked ? 1 : 0);
}

void ShowControl(int panel, int control, bool shown) {
    SetCtrlAttribute(panel, control, ATTR_VISIBLE, shown ? 1 : 0);
}

// The value is written before the control is dimmed.
void ForceAndLock(int panel, int control, int value) {
    SetCtrlVal(panel, control, value);
    LockControl(panel, control, true);
}
