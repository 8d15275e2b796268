// The busy state: which command controls are dimmed while the program talks to the sensor.

#include "panels/busy_state.h"

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"

namespace {

void Dim(int panel, int control, int dim) {
    SetCtrlAttribute(panel, control, ATTR_DIMMED, dim);
}

} // namespace

void SetButtonsDimmed(int goMode, int dim) {
    const PanelHandles& p = Panels();
    // Page panels are read from the shared handles on every call, so start-up must have filled the
    // handles before the first busy state is entered.
    const int connection = p.pages[PAGE_CONNECTION];
    const int calibration = p.pages[PAGE_CALIBRATION];
    const int service = p.pages[PAGE_SERVICE];
    const int recorder = p.pages[PAGE_RECORDER];
    const int scopeSettings = p.pages[PAGE_SCOPE_SETTINGS];

    // goMode 0 also dims SEND, GET and the memory target radios; with goMode 1 they keep whatever
    // dimmed state they had.
    if (goMode == 0) {
        for (int control : {MAINP_BUTTON_GET, MAINP_BUTTON_SEND, MAINP_RADIO_RAM,
                            MAINP_RADIO_EEPROM, MAINP_RADIO_FILE}) {
            Dim(p.main, control, dim);
        }
    }
    // GO is dimmed in both modes, and BusyStateOn reads exactly this attribute, so this line must
    // stay unconditional.
    Dim(p.main, MAINP_BUTTON_GO, dim);
    Dim(connection, CONN_BUTTON_TRY_TO_CONNECT, dim);
    Dim(connection, CONN_RING_BAUDRATE, dim);
    // Leaving the busy state does not undim these two: SetButtonsDimmed(0, 0) restores TRY TO
    // CONNECT and the baud rate ring but leaves CHANGE BAUDRATE dimmed.
    if (dim != 0) {
        // Only a successful identification makes these two usable again.
        Dim(connection, CONN_BUTTON_CHANGE_BAUDRATE, 1);
        Dim(connection, CONN_BUTTON_HW_INFO_FILE, 1);
    }
    for (int control :
         {CAL_BUTTON_SEND_CF, CAL_BUTTON_GET_CF, CAL_BUTTON_CALC_CF, CAL_BUTTON_SELF_CAL}) {
        Dim(calibration, control, dim);
    }
    for (int control :
         {SERVICE_BUTTON_SEND_OFFSET, SERVICE_BUTTON_GET_OFFSET, SERVICE_BUTTON_CALC_OFFSET}) {
        Dim(service, control, dim);
    }
    for (int control : {REC_BUTTON_SEL_REC_FILE, REC_RING_MODE, REC_BUTTON_START_RECORD,
                        REC_BUTTON_START_TRIG_REC}) {
        Dim(recorder, control, dim);
    }
    for (int control : {VEDIR_BUTTON_SCAN, VEDIR_BUTTON_GET_CYCLE_TIME, VEDIR_BUTTON_BREAK_SCAN}) {
        Dim(scopeSettings, control, dim);
    }
    Dim(p.teach2, TP2_BUTTON_START, dim);
    // Let the change show before the caller's long operation begins.
    ProcessSystemEvents();
}

// Reads GO's dimmed attribute instead of a separate flag, so any non-zero value set by
// SetButtonsDimmed counts as busy.
bool BusyStateOn() {
    int dimmed = 0;
    GetCtrlAttribute(Panels().main, MAINP_BUTTON_GO, ATTR_DIMMED, dimmed);
    return dimmed != 0;
}
