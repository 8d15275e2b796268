// Triggered recording: the sensor sends a frame each time it is triggered, after
// ORD_TRIG_RECORD 1 and until ORD_TRIG_RECORD 0. Every frame it sends becomes a row, or is
// counted as dropped and reported at the end: over TCP the bytes that come with or after a
// frame are kept for the next one, and frames that come faster than they are recorded end
// the recording once the receive backlog is at its limit.

#include <algorithm>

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

// The longest the stop phase may take after ORD_TRIG_RECORD 0 was sent, for a sensor that
// keeps sending and never answers. A full receive backlog is counted in well under this.
constexpr double kStopPhaseMaxSeconds = 60.0;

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

// Stopped while the sensor sends: ORD_TRIG_RECORD 0 goes out without dropping what is on its
// way, and every frame the sensor sent before it read the order is taken up to its reply.
// An exchange would discard them, and cut into the middle of a frame, which would then fail
// its header check. Frames taken until `recordUntil` (a Timer() time) become rows; when more
// came than could be recorded by then, the rest are counted as dropped, so that the end
// message can say so. A status reply in place of the reply is reported as the link reports
// it.
void StopFramesKeepingTheLastOnes(double recordUntil) {
    RecorderState& r = Recorder();
    FrameAreas().currentOrder = ORD_TRIG_RECORD;
    BuildFrame(ORD_TRIG_RECORD, 0, 0, 0);
    SendKeepingInput(static_cast<int>(kHeaderSize));
    const uint16_t waitForTheReply = 1;
    const double giveUp = Timer() + kStopPhaseMaxSeconds;
    for (;;) {
        // Each frame may take the reply's waiting time; the phase as a whole is bounded.
        const double deadline = std::min(Timer() + CurrentLinkTimeouts().headerWaitSeconds, giveUp);
        if (ReceiveUnaskedFrame(waitForTheReply, deadline) != 1) {
            return; // the failure has been shown
        }
        const ReplyFields& reply = FrameAreas().reply;
        if (reply.order == ORD_TRIG_RECORD) {
            return;
        }
        if (reply.order == kStatusReplyOrder) {
            ReportStatusCode(reply.argument);
            return;
        }
        if (Timer() <= recordUntil) {
            TakeFrameAndAppend();
        } else {
            ++r.tally.framesDropped;
        }
        KeepBytesAfterFrame();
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
    StartRecordingTally();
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
            // Frames come faster than they are recorded and the backlog is at its limit:
            // the recording ends, and what is waiting is counted, not recorded.
            if (ReceiveBacklogFull()) {
                r.tally.overloaded = true;
                break;
            }
        }
    }
    go.goRunning = 0;
    if (started && c.failuresShown == failuresBefore) {
        // After a STOP the frames on their way are recorded for the reply's waiting time.
        StopFramesKeepingTheLastOnes(r.tally.overloaded ? 0.0 : Timer() + kHeaderWaitSeconds);
    } else if (c.interfaceType == INTERFACE_RS232 || c.tcpOpen != 0) {
        // The sensor stops sending; over a TCP connection that is gone there is nobody to
        // tell. The failure has been shown: frames that may still stream in, and the stop's
        // reply among them, are dropped without a second message.
        StopTriggerFramesQuietly();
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
