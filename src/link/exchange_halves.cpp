// The two halves of one order/reply exchange: sending the order, and waiting for and
// checking its reply.

#include "link/exchange_halves.h"

#include <cstring>

#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "platform/serial.h"
#include "platform/tcp.h"

namespace {

// Bytes of an earlier reply that came after its exchange ended (or that did not fit the
// receive area) would otherwise be taken as the start of the next reply: drop what is
// pending before sending, as the serial side flushes its input queue. Only bytes already
// received are taken, so this ends.
void DiscardStaleTcpBytes() {
    const ConnectionState& c = Connection();
    if (c.tcpOpen == 0) {
        return;
    }
    uint8_t scratch[kReceiveAreaSize];
    while (ClientTCPRead(c.conversationHandle, scratch, sizeof scratch, 0) > 0) {
    }
}

// The loop's work for the exchange in flight (DoWhileReplyTravels), or nullptr.
void (*g_workWhileReplyTravels)() = nullptr;

// Does the waiting work if the payload of a serial reply whose header has come is still
// on its way.
void WorkWhilePayloadTravels() {
    void (*work)() = g_workWhileReplyTravels;
    g_workWhileReplyTravels = nullptr;
    if (work != nullptr && UsesSerial() &&
        GetInQLen(Connection().comPort) < static_cast<int>(FrameAreas().reply.length)) {
        work();
    }
}

} // namespace

int StartExchange(int byteCount) {
    LinkAreas& a = FrameAreas();
    ConnectionState& c = Connection();
    if (byteCount < 0) {
        byteCount = 0;
    } else if (byteCount > static_cast<int>(kTransmitAreaSize)) {
        byteCount = static_cast<int>(kTransmitAreaSize);
    }
    if (!UsesSerial()) {
        // Nothing can answer on a conversation the server has closed: say so at once rather
        // than after the reply's time-outs.
        if (c.tcpOpen == 0 && c.closedByServer != 0) {
            ReportLinkFailure(kTextServerClosed);
            return -1;
        }
        DiscardStaleTcpBytes();
    }
    std::memset(a.receive, 0, sizeof a.receive);
    c.comStatus = 0;
    // Write results are not evaluated: a failed write shows up as a time-out.
    if (UsesSerial()) {
        FlushInQ(c.comPort);
        FlushOutQ(c.comPort);
        ComWrt(c.comPort, a.transmit, byteCount);
    } else {
        c.receivedCount = 0;
        ClientTCPWrite(c.conversationHandle, a.transmit, byteCount,
                       CurrentLinkTimeouts().tcpWriteMs);
    }
    return 1;
}

int FinishExchange() {
    int result = WaitHeader();
    if (result == 1 && FrameAreas().reply.length > 0) {
        WorkWhilePayloadTravels();
        result = ReadDataFrame();
    }
    g_workWhileReplyTravels = nullptr;
    return result;
}

void DoWhileReplyTravels(void (*work)()) {
    g_workWhileReplyTravels = work;
}
