// Opening and closing the link: the serial port, the TCP conversation and its callback.

#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/reply.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/tcp.h"

namespace {

// Serial line settings: no parity, 8 data bits, 1 stop bit, the port's own device.
constexpr int kParityNone = 0;
constexpr int kDataBits = 8;
constexpr int kStopBits = 1;

void ForgetTcpConversation() {
    ConnectionState& c = Connection();
    c.conversationHandle = 0;
    c.tcpOpen = 0;
}

} // namespace

int OpenSerialLink() {
    ConnectionState& c = Connection();
    GoFlags().goRunning = 0;
    CloseCom(c.comPort);
    c.openResult = OpenComConfig(c.comPort, "", BaudRateForIndex(c.baudIndex), kParityNone,
                                 kDataBits, kStopBits, kSerialQueueSize, kSerialQueueSize);
    if (c.openResult < 0) {
        // The number stands for a device the operator may not know of: the log names it.
        AppendToConnectionLog(ComPortDeviceLogLine(c.comPort, ComPortDeviceName(c.comPort)));
        ReportLinkFailure(SerialOpenErrorText(c.openResult));
        return c.openResult;
    }
    SetComTime(c.comPort, CurrentLinkTimeouts().serialIoSeconds);
    FlushInQ(c.comPort);
    FlushOutQ(c.comPort);
    SetCTSMode(c.comPort, 0);
    return c.openResult;
}

void CloseTcpLink() {
    ConnectionState& c = Connection();
    if (c.tcpOpen != 0) {
        DisconnectFromTCPServer(c.conversationHandle);
        ForgetTcpConversation();
    }
}

int OpenTcpLink() {
    ConnectionState& c = Connection();
    CloseTcpLink();
    c.receivedCount = 0;
    // A new attempt: what follows a failed one is the connect's own failure, not the close.
    c.closedByServer = 0;
    unsigned handle = 0;
    SetWaitCursor(1);
    c.openResult = ConnectToTCPServer(handle, c.portNumber, c.serverName, OnTcpEvent, nullptr,
                                      CurrentLinkTimeouts().tcpConnectMs);
    SetWaitCursor(0);
    if (c.openResult < 0) {
        ReportLinkFailure(TcpConnectErrorText(c.openResult));
        ForgetTcpConversation();
    } else {
        c.conversationHandle = handle;
        c.tcpOpen = 1;
    }
    return c.openResult;
}

int OnTcpEvent(unsigned handle, int event, int /*error*/, void* /*callbackData*/) {
    ConnectionState& c = Connection();
    // Only the conversation in use may touch the receive area.
    if (c.tcpOpen == 0 || handle != c.conversationHandle) {
        return 0;
    }
    if (event == TCP_DATAREADY) {
        LinkAreas& a = FrameAreas();
        const int room = ReceiveRoom(c.receivedCount, sizeof a.receive);
        if (room > 0) {
            const int got = ClientTCPRead(handle, a.receive + c.receivedCount, room,
                                          CurrentLinkTimeouts().tcpReadMs);
            // A read error leaves the count as it was.
            if (got > 0) {
                c.receivedCount += got;
            }
        }
    } else if (event == TCP_DISCONNECT) {
        ReportLinkFailure(kTextServerClosed);
        ForgetTcpConversation();
        c.closedByServer = 1;
    }
    return 0;
}

void CloseLinkAtShutdown() {
    CloseTcpLink();
    CloseCom(Connection().comPort);
}
