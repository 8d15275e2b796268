// Triggered recording: the sensor sends a frame each time it is triggered, after
// ORD_TRIG_RECORD 1 and until ORD_TRIG_RECORD 0. Every frame it sends becomes a row, at any
// rate: over TCP the bytes that come with or after a frame are kept for the next one.

#include "link/frame_stream.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/live_displays.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/timefiles.h"
#include "platform/ui_types.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace {

// The frame at the front of the receive area is taken as a measurement record whatever
// its order byte; one without data leaves the record as it was.
void TakeFrameAndAppend() {
    const LinkAreas& a = FrameAreas();
    RecorderState& r = Recorder();
    TakeRecordFromReply(a.receive, sizeof a.receive, a.reply.length, Measurement());
    PlotRecordGraphs();
    UpdateLiveDisplays();
    PlotLiveGraphs();
    AppendRecordRow();
    r.openEndedCounter += 1.0;
    SetCtrlVal(Panels().pages[PAGE_RECORDER], REC_NUM_ROWS, r.openEndedCounter);
}

// Stopped by the operator while the sensor sends: ORD_TRIG_RECORD 0 goes out without
// dropping what is on its way, and the frames the sensor sent before it read the order
// become rows too, up to its reply. An exchange would discard them, and cut into the
// middle of a frame, which would then fail its header check. When frames came faster than
// they could be recorded, the backlog is recorded for the reply's waiting time at most;
// the next exchange drops the rest.
void StopFramesKeepingTheLastOnes() {
    FrameAreas().currentOrder = ORD_TRIG_RECORD;
    BuildFrame(ORD_TRIG_RECORD, 0, 0, 0);
    SendKeepingInput(static_cast<int>(kHeaderSize));
    const uint16_t waitForTheReply = 1;
    const double deadline = Timer() + kHeaderWaitSeconds;
    while (ReceiveUnaskedFrame(waitForTheReply, deadline) == 1) {
        const uint8_t order = FrameAreas().reply.order;
        if (order == ORD_TRIG_RECORD || order == kStatusReplyOrder) {
            return;
        }
        TakeFrameAndAppend();
        KeepBytesAfterFrame();
        if (Timer() > deadline) {
            return;
        }
    }
}

void ShowTrigButtonRunning(bool running) {
    SetCtrlAttribute(Panels().pages[PAGE_RECORDER], REC_BUTTON_START_TRIG_REC,
                     ATTR_CMD_BUTTON_COLOR, running ? kButtonRunningColour : kButtonIdleColour);
}

} // namespace

void RecordByTrigger() {
    RecorderState& r = Recorder();
    GoLoopFlags& go = GoFlags();
    ConnectionState& c = Connection();
    r.rowsTried = 0;
    r.rowsLost = 0;
    const uint32_t failuresBefore = c.failuresShown;
    // A status reply is an answer too, but one that the link has reported as a failure:
    // the sensor is not sending, so there is nothing to wait for.
    const bool started = SendTrigRecord(1) == 1 && c.failuresShown == failuresBefore;
    if (started) {
        r.openEndedCounter = 0.0;
        c.comStatus = 0;
        go.goRunning = 1;
        SetCtrlVal(Panels().pages[PAGE_RECORDER], REC_NUM_ROWS, r.openEndedCounter);
        // The reply that started the frames, then each frame taken, leaves the area.
        KeepBytesAfterFrame();
        while (go.goRunning != 0 && ReceiveUnaskedFrame(go.goRunning) == 1) {
            TakeFrameAndAppend();
            KeepBytesAfterFrame();
        }
    }
    go.goRunning = 0;
    if (started && c.failuresShown == failuresBefore) {
        StopFramesKeepingTheLastOnes();
    } else if (c.interfaceType == INTERFACE_RS232 || c.tcpOpen != 0) {
        // The sensor stops sending; over a TCP connection that is gone there is nobody to
        // tell.
        SendTrigRecord(0);
    }
}

void RecordTriggeredSeries() {
    if (!ConfirmRecordFileName()) {
        return;
    }
    SetButtonsDimmed(0, 1);
    ShowOtherProgramsWarning();
    ShowTrigButtonRunning(true);
    RecordByTrigger();
    ShowRecordingEnd();
    ShowTrigButtonRunning(false);
    SetButtonsDimmed(0, 0);
}
