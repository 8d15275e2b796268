// The status codes of a status reply (order byte 0) as every exchange reports them.

#include "link/link.h"
#include "link/link_texts.h"
#include "link/orders.h"

void ReportStatusCode(uint16_t code) {
    if (code == kStatusInvalidOrder) {
        ReportLinkFailure(kTextInvalidOrder);
    } else if (code == kStatusControlUnitError) {
        ReportLinkFailure(kTextControlUnitError);
    }
}
