/*
 * Gives the handle of the scope settings page and reads its five controls into a fresh
 * ScopeSettings on each call, so every caller gets the values the page holds at that moment.
 */
#include "scope/scope_settings.h"

#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"

int ScopeSettingsPage() {
    return Panels().pages[PAGE_SCOPE_SETTINGS];
}

ScopeSettings ReadScopeSettings() {
    const int page = ScopeSettingsPage();
    ScopeSettings s;
    GetCtrlVal(page, VEDIR_RING_TRIGGER_MODE, s.triggerMode);
    GetCtrlVal(page, VEDIR_NUM_PRE_TRIG, s.preTrigger);
    GetCtrlVal(page, VEDIR_NUM_TRIGGER_LEVEL, s.triggerLevel);
    GetCtrlVal(page, VEDIR_NUM_SCAN_RATE, s.scanRate);
    GetCtrlVal(page, VEDIR_RING_REC_SIGNAL, s.recordSignal);
    return s;
}
