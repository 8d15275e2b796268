// One order whose answer must come from the sensor's carrying it out: a status reply instead
// is a refusal, never an answer.

#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"

int ExchangeOrder(uint8_t order, uint16_t wordCount, uint16_t argument, uint16_t byteLength) {
    ConnectionState& connection = Connection();
    LinkAreas& areas = FrameAreas();
    const uint32_t failuresBefore = connection.failuresShown;
    areas.currentOrder = order;
    BuildFrame(order, wordCount, argument, byteLength);
    if (ExchangeFrame(static_cast<int>(kHeaderSize) + byteLength) != 1) {
        return -1;
    }
    // The link's rule: only order 0 is a status reply; any other order byte is the answer.
    // The link shows the status codes it knows; any other is shown here, so that an
    // operation never ends silently without its answer.
    if (areas.reply.order == kStatusReplyOrder) {
        if (connection.failuresShown == failuresBefore) {
            ReportLinkFailure(kTextInvalidOrder);
        }
        return -1;
    }
    return 1;
}
