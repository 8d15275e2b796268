// The sensor's cycle time: measured by the sensor over a few seconds, shown with the scan
// frequency, and kept for delta X.

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "scope/scope.h"
#include "scope/scope_arithmetic.h"
#include "scope/scope_settings.h"
#include "scope/scope_state.h"

namespace {

// The two 32-bit counts of the reply.
constexpr uint16_t kCycleTimeReplyBytes = 8;

} // namespace

void GetCycleTime() {
    LinkAreas& a = FrameAreas();
    double cycleTime = 0.0;
    // A refusal (any status) and a reply without the two counts are shown; the cycle time
    // is then 0, the value of a failed measurement.
    if (ExchangeOrder(ORD_CYCLE_TIME, 0, 0, 0) == 1) {
        if (a.reply.length < kCycleTimeReplyBytes) {
            ReportLinkFailure(kTextBadData);
        } else {
            cycleTime = CycleTimeFromReply(a.receive + kHeaderSize, a.reply.length);
        }
    }
    Scope().cycleTime = cycleTime;
    const int page = ScopeSettingsPage();
    SetCtrlAttribute(page, VEDIR_NUM_CYCLE_TIME, ATTR_PRECISION, CycleTimePlaces(cycleTime));
    SetCtrlAttribute(page, VEDIR_NUM_SCAN_FREQ, ATTR_PRECISION, FrequencyPlaces(cycleTime));
    SetCtrlVal(page, VEDIR_NUM_CYCLE_TIME, cycleTime);
    SetCtrlVal(page, VEDIR_NUM_SCAN_FREQ, ScanFrequency(cycleTime));
}
