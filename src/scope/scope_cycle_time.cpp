// The sensor's cycle time: measured by the sensor over a few seconds, shown with the scan
// frequency, and kept for delta X.

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "scope/scope.h"
#include "scope/scope_arithmetic.h"
#include "scope/scope_settings.h"
#include "scope/scope_state.h"

void GetCycleTime() {
    LinkAreas& a = FrameAreas();
    a.currentOrder = ORD_CYCLE_TIME;
    BuildFrame(ORD_CYCLE_TIME, 0, 0, 0);
    double cycleTime = 0.0;
    if (ExchangeFrame(static_cast<int>(kHeaderSize)) == 1) {
        cycleTime = CycleTimeFromReply(a.receive + kHeaderSize, a.reply.length);
    }
    Scope().cycleTime = cycleTime;
    const int page = ScopeSettingsPage();
    SetCtrlAttribute(page, VEDIR_NUM_CYCLE_TIME, ATTR_PRECISION, CycleTimePlaces(cycleTime));
    SetCtrlAttribute(page, VEDIR_NUM_SCAN_FREQ, ATTR_PRECISION, FrequencyPlaces(cycleTime));
    SetCtrlVal(page, VEDIR_NUM_CYCLE_TIME, cycleTime);
    SetCtrlVal(page, VEDIR_NUM_SCAN_FREQ, ScanFrequency(cycleTime));
}
