/*
 * Runs one ORD_MEASURE exchange in two halves: the frame is sent first, and later its reply is
 * taken into the shared measurement record. MeasureOnce simply chains both halves.
 */
#include "live/measure_once.h"

#include "link/exchange_halves.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"

int StartMeasurement() {
    FrameAreas().currentOrder = ORD_MEASURE;
    BuildFrame(ORD_MEASURE, 0, 0, 0);
    return StartExchange(static_cast<int>(kHeaderSize)) == 1 ? 1 : MEASURE_FAILED;
}

int FinishMeasurement(int* wordsTaken) {
    LinkAreas& a = FrameAreas();
    if (FinishExchange() != 1) {
        return MEASURE_FAILED;
    }
    // A status reply leaves the record untouched, so callers still see the previous record's
    // values.
    if (a.reply.order == kStatusReplyOrder) {
        return MEASURE_STATUS;
    }
    const int words =
        TakeRecordFromReply(a.receive, sizeof a.receive, a.reply.length, Measurement());
    if (wordsTaken != nullptr) {
        *wordsTaken = words;
    }
    return MEASURE_RECORD;
}

int MeasureOnce(int* wordsTaken) {
    if (StartMeasurement() != 1) {
        return MEASURE_FAILED;
    }
    return FinishMeasurement(wordsTaken);
}
