// Receiving the frames the sensor sends on its own. The waits sleep in the event processing
// until bytes arrive (serial and TCP input wake it) or a slice passes, so they never keep a
// core busy, and the operator's STOP is seen within the slice.

#include "link/frame_stream.h"

#include <algorithm>
#include <cstring>

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link/reply.h"
#include "link/unasked_frames.h"
#include "platform/event_wait.h"
#include "platform/serial.h"
#include "platform/tcp.h"
#include "platform/timefiles.h"

namespace {

constexpr double kWaitSlice = 0.05;

// Takes what the connection holds into the room of the receive area without waiting. The
// data callback does the same from the event processing; reading here as well keeps frames
// moving when the area was full at the callback's turn.
void PullTcpBytes() {
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    const int room = ReceiveRoom(c.receivedCount, sizeof a.receive);
    if (c.tcpOpen == 0 || room <= 0) {
        return;
    }
    const int got = ClientTCPRead(c.conversationHandle, a.receive + c.receivedCount, room, 0);
    if (got > 0) {
        c.receivedCount += got;
    }
}

// True when the deadline (if any) has passed: the time-out has then been shown.
bool TimedOut(double deadline) {
    if (deadline > 0.0 && Timer() > deadline) {
        ReportLinkFailure(kTextTimeout);
        return true;
    }
    return false;
}

// 1 when 8 bytes are in, 0 when keepWaiting went off, -1 when the connection was lost
// (shown by the data callback) or the deadline passed. Pending events are handled first in every
// round, also when the frames come faster than they are recorded: the operator's STOP is seen at
// once and ends the recording even with frames waiting.
int WaitTcpHeader(const uint16_t& keepWaiting, double deadline) {
    ConnectionState& c = Connection();
    for (double sleep = 0.0;; sleep = kWaitSlice) {
        ProcessSystemEventsFor(sleep);
        if (c.tcpOpen == 0) {
            return -1;
        }
        if (keepWaiting == 0) {
            return 0;
        }
        PullTcpBytes();
        if (c.receivedCount >= static_cast<int>(kHeaderSize)) {
            return 1;
        }
        if (TimedOut(deadline)) {
            return -1;
        }
    }
}

// 1 with the 8 header bytes read into the receive area, 0 when keepWaiting went off, -1
// on a line error or when the deadline passed (shown).
int WaitSerialHeader(const uint16_t& keepWaiting, double deadline) {
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    for (double sleep = 0.0;; sleep = kWaitSlice) {
        ProcessSystemEventsFor(sleep);
        PollSerialInput();
        // A port that is no longer open counts as a line error.
        if (c.comStatus > 0 || c.receivedCount < 0) {
            ReportLinkFailure(kTextLineError);
            return -1;
        }
        if (keepWaiting == 0) {
            return 0;
        }
        if (c.receivedCount >= static_cast<int>(kHeaderSize)) {
            break;
        }
        if (TimedOut(deadline)) {
            return -1;
        }
    }
    if (ComRd(c.comPort, a.receive, static_cast<int>(kHeaderSize)) !=
        static_cast<int>(kHeaderSize)) {
        ReportLinkFailure(kTextLineError);
        return -1;
    }
    return 1;
}

} // namespace

void KeepBytesAfterFrame() {
    if (UsesSerial()) {
        return;
    }
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    const std::size_t frameSize = kHeaderSize + a.reply.length;
    const std::size_t received =
        c.receivedCount > 0 ? static_cast<std::size_t>(c.receivedCount) : 0;
    c.receivedCount =
        static_cast<int32_t>(DropFrontFrame(a.receive, sizeof a.receive, received, frameSize));
}

int ReceiveUnaskedFrame(const uint16_t& keepWaiting, double deadline) {
    const int waited = UsesSerial() ? WaitSerialHeader(keepWaiting, deadline)
                                    : WaitTcpHeader(keepWaiting, deadline);
    if (waited != 1) {
        return waited;
    }
    if (CheckHeader() != 1) {
        return -1;
    }
    return ReadDataFrame();
}

bool ReceiveBacklogFull() {
    const ConnectionState& c = Connection();
    return !UsesSerial() && c.tcpOpen != 0 && ClientTCPBacklogFull(c.conversationHandle);
}

void SendKeepingInput(int byteCount) {
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    byteCount = std::clamp(byteCount, 0, static_cast<int>(sizeof a.transmit));
    if (UsesSerial()) {
        ComWrt(c.comPort, a.transmit, byteCount);
    } else {
        ClientTCPWrite(c.conversationHandle, a.transmit, byteCount,
                       CurrentLinkTimeouts().tcpWriteMs);
    }
}

void StopTriggerFramesQuietly() {
    FrameAreas().currentOrder = ORD_TRIG_RECORD;
    BuildFrame(ORD_TRIG_RECORD, 0, 0, 0);
    SendKeepingInput(static_cast<int>(kHeaderSize));
    // The frames queued before the sensor reads the stop come first: as long as a reply
    // may take.
    const LinkTimeouts& times = CurrentLinkTimeouts();
    DropReplyTail(times.headerWaitSeconds + times.payloadWaitSeconds);
}

int SendTrigRecord(uint16_t on) {
    return ExchangeOrder(ORD_TRIG_RECORD, 0, on, 0);
}
