/*
 * Looks at the serial input queue and reads a frame the sensor sent unasked, header first and then
 * its data, into the receive area.
 */
#include "link/unasked_frames.h"

#include <cstring>

#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "platform/serial.h"

int PollSerialInput() {
    ConnectionState& c = Connection();
    c.receivedCount = GetInQLen(c.comPort);
    c.comStatus = GetComStat(c.comPort);
    return c.receivedCount;
}

int ReadQueuedFrame() {
    LinkAreas& a = FrameAreas();
    ConnectionState& c = Connection();
    // Zeroing first keeps bytes left over from an earlier frame from passing as part of this one.
    std::memset(a.receive, 0, sizeof a.receive);
    if (ComRd(c.comPort, a.receive, static_cast<int>(kHeaderSize)) !=
        static_cast<int>(kHeaderSize)) {
        ReportLinkFailure(kTextTimeout);
        return -1;
    }
    if (CheckHeader() != 1) {
        return -1;
    }
    if (a.reply.length == 0) {
        return 0;
    }
    return ReadDataFrame();
}
