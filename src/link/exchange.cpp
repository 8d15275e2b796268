// One order/reply exchange: building the frame, sending it, and waiting for the header and
// the payload of the reply. Every wait processes the user interface's events and sleeps in
// the event processing until bytes arrive (or its time is up), so a wait never keeps a core
// busy.

#include <algorithm>
#include <cstring>

#include "link/exchange_halves.h"
#include "link/frame.h"
#include "link/frame_stream.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link/reply.h"
#include "platform/event_wait.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/tcp.h"
#include "platform/timefiles.h"

namespace {

// Longest sleep of a wait between looks at the byte count.
constexpr double kWaitSlice = 0.05;

// How long the line must stay quiet before the rest of a refused reply counts as over.
constexpr double kQuietGapSeconds = 0.05;

} // namespace

// After a header that failed its check the sensor is still sending the rest of that frame
// (its payload, or the frame behind line noise): the bytes are dropped until the line has
// been quiet for a moment, at most for `seconds`. Otherwise the next order would go out
// while the sensor still sends, and the tail, arriving after the next exchange has flushed
// its input, would be taken for the next reply's header.
void DropReplyTail(double seconds) {
    ConnectionState& c = Connection();
    const bool serial = UsesSerial();
    const double start = Timer();
    const double end = start + seconds;
    double lastByte = start;
    for (;;) {
        bool came = false;
        if (serial) {
            if (GetInQLen(c.comPort) > 0) {
                FlushInQ(c.comPort);
                came = true;
            }
        } else {
            if (c.tcpOpen == 0) {
                return;
            }
            // The data callback fills the receive area from the event processing.
            came = c.receivedCount > 0;
            c.receivedCount = 0;
            uint8_t scratch[kReceiveAreaSize];
            while (ClientTCPRead(c.conversationHandle, scratch, sizeof scratch, 0) > 0) {
                came = true;
            }
        }
        const double now = Timer();
        if (came) {
            lastByte = now;
        }
        if (now - lastByte >= kQuietGapSeconds || now >= end) {
            return;
        }
        ProcessSystemEventsFor(std::min(kQuietGapSeconds - (now - lastByte), end - now) + 0.001);
    }
}

namespace {

// Waits until `wanted` bytes are queued or received, or until `seconds` have passed.
// Returns false on a time-out. Serial: polls the input-queue length. TCP: OnTcpEvent fills
// the receive area from inside the event processing. Bytes that are already there end the
// wait before any event processing (which would otherwise sleep for nothing). Bytes that
// reach the count in the round that passes the time limit still count. *connectionLost is
// set when the TCP connection closed during the wait before the bytes were all there (the
// disconnect has been shown).
bool WaitForBytes(int wanted, double seconds, bool* connectionLost) {
    ConnectionState& c = Connection();
    const bool serial = UsesSerial();
    const bool tcpWasOpen = c.tcpOpen != 0;
    const double start = Timer();
    // A reply comes at the line's pace in several pieces; the wait wakes when they can all
    // be there, and after it every byte wakes again.
    struct SerialExpectation {
        int port;
        ~SerialExpectation() {
            if (port != 0) {
                ExpectComInput(port, 0);
            }
        }
    } expectation{serial ? c.comPort : 0};
    if (serial) {
        ExpectComInput(c.comPort, wanted);
    }
    for (;;) {
        if (serial) {
            c.receivedCount = GetInQLen(c.comPort);
        }
        // A reply that came whole before the server closed the connection is taken; the
        // close has been shown when it happened.
        if (c.receivedCount >= wanted) {
            return true;
        }
        if (!serial && tcpWasOpen && c.tcpOpen == 0) {
            *connectionLost = true;
            return false;
        }
        const double left = seconds - (Timer() - start);
        if (left < 0.0) {
            return false;
        }
        // Arriving bytes wake the event processing (the port's and the connection's
        // notifiers), so the sleep can last until the time-out; it is cut into slices so
        // that the byte count is looked at now and then also without any event.
        ProcessSystemEventsFor(std::min(left + 0.001, kWaitSlice));
    }
}

// Serial: the line status, then a blocking read of count bytes to `at` (bounded by the
// port's time-out). A short read counts as a time-out.
bool ReadSerial(uint8_t* at, int count) {
    ConnectionState& c = Connection();
    c.comStatus = GetComStat(c.comPort);
    return ComRd(c.comPort, at, count) == count;
}

} // namespace

uint8_t BuildFrame(uint8_t order, uint16_t wordCount, uint16_t argument, uint16_t byteLength) {
    LinkAreas& a = FrameAreas();
    return BuildFrameInto(a.transmit, sizeof a.transmit, order, a.staging, kStagingWordCount,
                          wordCount, argument, byteLength);
}

int CheckHeader() {
    LinkAreas& a = FrameAreas();
    if (!HeaderValid(a.receive)) {
        ReportLinkFailure(kTextBadHeader);
        return -1;
    }
    a.reply = ReplyFieldsFromHeader(a.receive);
    return 1;
}

int ExchangeFrame(int byteCount) {
    return StartExchange(byteCount) == 1 ? FinishExchange() : -1;
}

int WaitHeader() {
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    bool connectionLost = false;
    bool arrived = WaitForBytes(static_cast<int>(kHeaderSize),
                                CurrentLinkTimeouts().headerWaitSeconds, &connectionLost);
    if (connectionLost) {
        return -1;
    }
    if (UsesSerial()) {
        // Read also after a time-out: whatever came is taken off the line.
        arrived = ReadSerial(a.receive, static_cast<int>(kHeaderSize)) && arrived;
    }
    if (!arrived || c.comStatus > 0) {
        ReportLinkFailure(kTextTimeout);
        return -1;
    }
    const int result = CheckHeader();
    if (result != 1) {
        DropReplyTail(CurrentLinkTimeouts().payloadWaitSeconds);
    } else if (a.reply.order == kStatusReplyOrder) {
        ReportStatusCode(a.reply.argument);
    }
    return result;
}

int ReadDataFrame() {
    ConnectionState& c = Connection();
    LinkAreas& a = FrameAreas();
    const uint16_t length = a.reply.length;
    if (length == 0) {
        return 1;
    }
    // A payload longer than the receive area holds cannot be a reply of this sensor: refuse
    // it before anything is read, so nothing lands past the area.
    if (!PayloadFitsReceiveArea(length)) {
        ReportLinkFailure(kTextBadData);
        return -1;
    }
    const int wanted = UsesSerial() ? length : static_cast<int>(kHeaderSize) + length;
    bool connectionLost = false;
    bool arrived = WaitForBytes(wanted, CurrentLinkTimeouts().payloadWaitSeconds, &connectionLost);
    if (connectionLost) {
        return -1;
    }
    if (UsesSerial()) {
        arrived = ReadSerial(a.receive + kHeaderSize, length) && arrived;
    }
    if (!arrived || c.comStatus > 0) {
        ReportLinkFailure(kTextTimeout);
        return -1;
    }
    if (!PayloadValid(a.receive, sizeof a.receive, a.reply)) {
        ReportLinkFailure(kTextBadData);
        return -1;
    }
    return 1;
}

int CopyReplyToStaging() {
    LinkAreas& a = FrameAreas();
    return static_cast<int>(
        CopyReplyWords(a.receive, sizeof a.receive, a.reply.length, a.staging, kStagingWordCount));
}
