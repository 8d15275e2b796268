#pragma once

// One ORD_MEASURE exchange into the measurement record: the poll that the GO loop, the
// recorder, the teach recording, the calibration run and the command-line tool share.

enum MeasureResult : int {
    MEASURE_FAILED = -1, // the exchange failed (the link has shown it)
    MEASURE_STATUS = 0,  // a status reply (order byte 0) stood in for the measurement: no
                         // record (status 1 and 2 have been shown by the link)
    MEASURE_RECORD = 1,  // the reply's payload became the record
};

// Sends ORD_MEASURE and takes the reply's payload into the record. Any reply with a non-zero
// order byte is the answer, also one whose order byte differs from ORD_MEASURE; only order 0
// marks a status reply. wordsTaken (when given) receives the number of words the reply
// carried (TakeRecordFromReply's count).
int MeasureOnce(int* wordsTaken = nullptr);

// MeasureOnce in its two halves, for a loop that shows the last record while the next
// reply travels. StartMeasurement sends ORD_MEASURE: 1, or MEASURE_FAILED (shown) when
// nothing could be sent. FinishMeasurement waits for that reply and takes it as MeasureOnce
// does. Only after FinishMeasurement has returned may another exchange start.
int StartMeasurement();
int FinishMeasurement(int* wordsTaken = nullptr);
