/*
 * Locks and unlocks the service page. A right double click on the calibration decoration empties
 * the password field and pops up the password panel. A committed entry that equals
 * kServicePassword makes the service tab visible, switches to it and removes the popup; any other
 * entry gets a warning and an emptied field. The close button hides the service tab again and
 * returns to the parameter page.
 */
#include "app/service_lock.h"

#include <string>

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/popups.h"

int CBF_DecoCalibrate1(int, int, int event, void*, int, int) {
    if (event == EVENT_RIGHT_DOUBLE_CLICK) {
        // Emptied before each showing, so an earlier entry never reaches the next check.
        SetCtrlVal(Panels().password, PASSWORDP_STRING_PASSWORD, "");
        InstallPopup(Panels().password);
    }
    return 0;
}

int CBF_StringEnterPW(int panel, int control, int event, void*, int, int) {
    if (event != EVENT_COMMIT) {
        return 0;
    }
    std::string typed;
    GetCtrlVal(panel, control, typed);
    // The comparison is exact and case-sensitive.
    if (typed == kServicePassword) {
        const int main = Panels().main;
        SetTabPageAttribute(main, MAINP_TAB_MAIN, PAGE_SERVICE, ATTR_TAB_VISIBLE, 1);
        SetActiveTabPage(main, MAINP_TAB_MAIN, PAGE_SERVICE);
        RemovePopup(0);
        return 0;
    }
    MessagePopup("ATTENTION!", "Wrong password. \nPlease try again.");
    SetCtrlVal(panel, control, "");
    return 0;
}

int CBF_ButtonCloseOffsetCompensation(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) {
        const int main = Panels().main;
        SetTabPageAttribute(main, MAINP_TAB_MAIN, PAGE_SERVICE, ATTR_TAB_VISIBLE, 0);
        SetActiveTabPage(main, MAINP_TAB_MAIN, PAGE_PARAMETER);
    }
    return 0;
}
