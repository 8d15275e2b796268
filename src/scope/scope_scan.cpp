// The scan: the request with the page's five settings, the wait for the four blocks the
// sensor sends once its trace is complete, their unrolling into the traces, and the break
// of a pending scan. The waits sleep in the event processing, which also runs BREAK SCAN.

#include "link/frame.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "link/orders.h"
#include "link/reply.h"
#include "link/unasked_frames.h"
#include "live/measurement_record.h"
#include "panels/busy_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "platform/controls.h"
#include "platform/event_wait.h"
#include "platform/graphs.h"
#include "scope/scope.h"
#include "scope/scope_settings.h"
#include "scope/scope_state.h"

namespace {

constexpr const char* kTextPortError = "TIMEOUT! \nCOMMUNICATION ERROR! \nCHECK POWER SUPPLY AND "
                                       "COM SETTINGS. \nTRY TO CONNECT AGAIN!";
// Longest sleep between two looks at the flag and the byte count; arriving bytes and the
// operator's input wake the wait earlier.
constexpr double kWaitSlice = 0.05;
// Over TCP the reply header to the scan order stays in front of the four blocks.
constexpr int kTcpScanBytes = static_cast<int>(kHeaderSize) + kScopeBlockCount * kScopeBlockBytes;

int RequestScan(const ScopeSettings& settings) {
    ScanRequestWords(settings, FrameAreas().staging);
    // A status reply means no scan was started: no blocks will come, so there is nothing to
    // wait for (the reply has been shown).
    return ExchangeOrder(ORD_SCAN, kScopeSettingsWords, 1, kScopeSettingsWords * 2);
}

void UnrollCopiedBlock(int block, const ScopeSettings& settings) {
    UnrollBlock(Measurement().copyArea, settings.triggerMode, settings.preTrigger,
                Scope().traces[block]);
}

// A block carries its 128 ring words and the trigger position, no fewer: a shorter one
// would leave words of an earlier block in the trace. Shown when it is not so.
bool BlockLengthRight(const ReplyFields& fields) {
    if (fields.length != kScopeBlockPayload) {
        ReportLinkFailure(kTextBadData);
        return false;
    }
    return true;
}

// TCP: the headers of the blocks that have come so far. A block that announces another
// length than a whole block ends the scan at once (shown): the blocks behind it would not
// lie where they are looked for, and their byte count might never be reached. A position
// that holds no valid header is judged once all bytes are in (bytes may still be missing).
bool TcpBlockLengthsRight(int received) {
    const uint8_t* blocks = FrameAreas().receive + kHeaderSize;
    for (int block = 0; block < kScopeBlockCount; ++block) {
        const int end = static_cast<int>(kHeaderSize) * 2 + block * kScopeBlockBytes;
        const uint8_t* header = blocks + block * kScopeBlockBytes;
        if (received < end || !HeaderValid(header)) {
            return true;
        }
        if (!BlockLengthRight(ReplyFieldsFromHeader(header))) {
            return false;
        }
    }
    return true;
}

// Serial: the blocks come one by one; a block whose checks fail has been reported and is
// skipped, its trace keeps what it held. True when all four were waited for.
bool ReceiveSerialBlocks(const ScopeSettings& settings) {
    for (int block = 0; block < kScopeBlockCount; ++block) {
        for (;;) {
            ProcessSystemEventsFor(kWaitSlice);
            const int queued = PollSerialInput();
            // A port that failed (or closed under the wait) would leave the wait for ever.
            if (Connection().comStatus > 0 || queued < 0) {
                ReportLinkFailure(kTextPortError);
                return false;
            }
            if (Scope().scanning == 0) {
                return false;
            }
            if (queued >= static_cast<int>(kHeaderSize)) {
                break;
            }
        }
        if (ReadQueuedFrame() == 1 && BlockLengthRight(FrameAreas().reply)) {
            const LinkAreas& a = FrameAreas();
            CopyReplyWords(a.receive, sizeof a.receive, a.reply.length, Measurement().copyArea,
                           kRecordCopyWordCount);
            UnrollCopiedBlock(block, settings);
        }
    }
    return true;
}

// TCP: all four blocks have to be there before any is taken; a bad one ends the scan.
bool ReceiveTcpBlocks(const ScopeSettings& settings) {
    const ConnectionState& c = Connection();
    for (;;) {
        ProcessSystemEventsFor(kWaitSlice);
        if (Scope().scanning == 0) {
            return false;
        }
        if (!TcpBlockLengthsRight(c.receivedCount)) {
            return false;
        }
        if (c.receivedCount >= kTcpScanBytes) {
            break;
        }
        // Blocks that came whole before the server closed are taken; otherwise nothing more
        // can come (the disconnect has been shown).
        if (c.tcpOpen == 0) {
            return false;
        }
    }
    const uint8_t* blocks = FrameAreas().receive + kHeaderSize;
    for (int block = 0; block < kScopeBlockCount; ++block) {
        switch (CheckScopeBlock(blocks + block * kScopeBlockBytes, kScopeBlockBytes,
                                Measurement().copyArea, kRecordCopyWordCount)) {
        case BLOCK_BAD_HEADER:
            ReportLinkFailure(kTextBadHeader);
            return false;
        case BLOCK_BAD_DATA:
            ReportLinkFailure(kTextBadData);
            return false;
        case BLOCK_OK:
            UnrollCopiedBlock(block, settings);
            break;
        }
    }
    return true;
}

void ShowScanning(int visible) {
    SetCtrlAttribute(Panels().scope, SCOPEP_TEXT_SCANNING, ATTR_VISIBLE, visible);
}

} // namespace

void PrepareScopeAxes() {
    int calculationMode = 0;
    GetCtrlVal(Panels().pages[PAGE_PARAMETER], PARA_RING_CALC_MODE, calculationMode);
    const ScopeSettings settings = ReadScopeSettings();
    const int scope = Panels().scope;
    SetAxisScalingMode(scope, SCOPEP_GRAPH_SCOPE, VAL_XAXIS, VAL_MANUAL, 0.0, kScopeSamples);
    SetAxisScalingMode(scope, SCOPEP_GRAPH_SCOPE, VAL_LEFT_YAXIS, VAL_MANUAL, 0.0,
                       ScopeYAxisMax(settings.recordSignal, calculationMode));
    UpdateScopeDeltas();
}

void ScopeScan() {
    SetButtonsDimmed(0, 1);
    PrepareScopeAxes();
    ShowScanning(1);
    ShowSubPanel(Panels().scope);
    const ScopeSettings settings = ReadScopeSettings();
    if (RequestScan(settings) == 1) {
        SetCtrlAttribute(ScopeSettingsPage(), VEDIR_BUTTON_BREAK_SCAN, ATTR_DIMMED, 0);
        Scope().scanning = 1;
        const bool complete = Connection().interfaceType == INTERFACE_RS232
                                  ? ReceiveSerialBlocks(settings)
                                  : ReceiveTcpBlocks(settings);
        Scope().scanning = 0;
        if (complete) {
            PlotScopeTraces(0);
            PlotDigitalLines();
        }
    }
    ShowScanning(0);
    SetButtonsDimmed(0, 0);
}

void BreakScan() {
    SetButtonsDimmed(0, 1);
    FrameAreas().currentOrder = ORD_SCAN;
    // Whether the sensor confirms or not, the scan is given up; a refusal (any status) is
    // shown.
    ExchangeOrder(ORD_SCAN, 0, 0, 0);
    Scope().scanning = 0;
    SetButtonsDimmed(0, 0);
}
