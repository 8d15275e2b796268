// record: measurement records in the record file's format, polled or as the sensor sends
// them on its trigger, appended row by row to a file (opened and closed for each row, as
// the recorder does) or written through to a stream (standard output, a FIFO, a device).
// Ctrl-C, SIGTERM and SIGHUP clear the running flag (main has set the handlers); a reader
// of the rows that goes away ends the recording at once. A triggered recording always ends
// with the sensor told to stop.

#include <cstdio>
#include <string>

#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
#include "ctl/ctl_messages.h"
#include "ctl/ctl_output.h"
#include "link/frame_stream.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/orders.h"
#include "live/measure_once.h"
#include "live/measurement_record.h"
#include "live/record_copy.h"
#include "panels/loop_flags.h"
#include "panels/version_profile.h"
#include "platform/console.h"
#include "platform/event_wait.h"
#include "platform/stop_signals.h"
#include "platform/timefiles.h"
#include "recorder/record_text.h"

namespace {

// A sensor that answers nothing but status replies would keep a counted recording going
// for ever: this many in a row end it.
constexpr int kStatusRepliesInARow = 10;

struct RecordRun {
    CtlOutput output;
    bool progress = false;
    long rows = 0;
    long lost = 0;
    long statusReplies = 0;
    std::string row; // capacity kept between rows
    // The row's date and time, from one reading of the clock (capacity kept between rows).
    std::string date;
    std::string time;
};

// The header goes first into a stream and into a file that is new or empty; rows appended
// to an earlier record file carry none, as the recorder's own rows.
bool StartOutput(RecordRun& run) {
    long long size = 0;
    if (!IsStreamTarget(run.output.target.kind) && GetFileInfo(run.output.target.path, size) == 1 &&
        size > 0) {
        return true;
    }
    return EmitCtlOutput(run.output,
                         RecordHeaderText(CurrentProfile().versionText, Connection().sensorId));
}

// The record in hand as a row. False when the reader of the rows has gone: the recording
// ends at once.
bool AppendRow(RecordRun& run) {
    DateTimeStr(run.date, run.time);
    FormatRecordRow(run.date, run.time, Measurement().record, run.row);
    ++run.rows;
    if (!EmitCtlOutput(run.output, run.row)) {
        if (run.output.readerGone) {
            GoFlags().goRunning = 0;
            return false;
        }
        ++run.lost;
    }
    if (run.progress) {
        std::fprintf(stderr, "\rrows: %ld", run.rows);
    }
    return true;
}

// A status reply stood in for a measurement: no row. Status 1 and 2 the link has printed
// (and it has stopped the run); the others are printed here.
void ReportStatusReply(RecordRun& run, unsigned failuresBefore) {
    ++run.statusReplies;
    if (LinkFailuresSoFar() == failuresBefore) {
        PrintCtlMessage(CtlSubject(), "status reply " +
                                          std::to_string(FrameAreas().reply.argument) +
                                          " instead of a measurement");
    }
}

bool IsStatusReply() {
    return FrameAreas().reply.order == kStatusReplyOrder;
}

// Polled records, every interval seconds (0: as fast as the sensor answers), until count
// rows.
int RecordPolled(const CtlOptions& options, RecordRun& run) {
    GoLoopFlags& go = GoFlags();
    int statusInARow = 0;
    while (run.rows < options.count && go.goRunning != 0) {
        const double start = Timer();
        const unsigned failuresBefore = LinkFailuresSoFar();
        const int measured = MeasureOnce();
        if (measured == MEASURE_FAILED) {
            return CTL_EXIT_LINK;
        }
        if (measured == MEASURE_STATUS) {
            ReportStatusReply(run, failuresBefore);
            if (LinkFailuresSoFar() != failuresBefore) {
                return CTL_EXIT_LINK;
            }
            if (++statusInARow >= kStatusRepliesInARow) {
                PrintCtlMessage(CtlSubject(), std::to_string(kStatusRepliesInARow) +
                                                  " status replies in a row: recording ended");
                return CTL_EXIT_LINK;
            }
        } else {
            statusInARow = 0;
            if (!AppendRow(run)) {
                return ReaderGoneStatus();
            }
        }
        // The wait sleeps in the event processing; a stop signal is seen within a second.
        while (go.goRunning != 0 && Timer() - start < options.intervalSeconds) {
            ProcessSystemEventsFor(options.intervalSeconds - (Timer() - start));
        }
    }
    return run.statusReplies > 0 ? CTL_EXIT_LINK : CTL_EXIT_OK;
}

// ORD_TRIG_RECORD 0 while frames may still be on their way: sent without dropping what
// comes in, then the frames sent before the sensor read it are passed over up to its
// reply. After a failure the order only goes out (the frames may be out of step, and over
// a TCP connection that is gone there is nobody to tell). False when a working link did not
// confirm the stop (the failure has been printed).
bool TellSensorToStop(bool linkFailed) {
    ConnectionState& c = Connection();
    if (c.interfaceType != INTERFACE_RS232 && c.tcpOpen == 0) {
        return !linkFailed;
    }
    FrameAreas().currentOrder = ORD_TRIG_RECORD;
    BuildFrame(ORD_TRIG_RECORD, 0, 0, 0);
    SendKeepingInput(static_cast<int>(kHeaderSize));
    if (linkFailed) {
        return false;
    }
    const uint16_t waitForTheReply = 1;
    const double deadline = Timer() + CurrentLinkTimeouts().headerWaitSeconds;
    while (ReceiveUnaskedFrame(waitForTheReply, deadline) == 1) {
        if (FrameAreas().reply.order == ORD_TRIG_RECORD || IsStatusReply()) {
            return true;
        }
        KeepBytesAfterFrame();
        if (Timer() > deadline) {
            // Frames came for the whole wait: the order went out, the sensor is slow to stop.
            return true;
        }
    }
    return false;
}

// Records as the sensor sends them, until count rows (0: until stopped) or a failure.
int RecordTriggered(const CtlOptions& options, RecordRun& run) {
    GoLoopFlags& go = GoFlags();
    const unsigned failuresBefore = LinkFailuresSoFar();
    if (SendTrigRecord(1) != 1 || LinkFailuresSoFar() != failuresBefore) {
        TellSensorToStop(true);
        return CTL_EXIT_LINK;
    }
    if (IsStatusReply()) {
        // The order was not carried out: no frames will come.
        ReportStatusReply(run, failuresBefore);
        TellSensorToStop(true);
        return CTL_EXIT_LINK;
    }
    KeepBytesAfterFrame();
    int status = CTL_EXIT_OK;
    while (go.goRunning != 0) {
        const unsigned failuresBeforeFrame = LinkFailuresSoFar();
        const int received = ReceiveUnaskedFrame(go.goRunning);
        if (received != 1) {
            status = received == 0 ? status : CTL_EXIT_LINK;
            break;
        }
        if (IsStatusReply()) {
            ReportStatusReply(run, failuresBeforeFrame);
            status = CTL_EXIT_LINK;
        } else {
            const LinkAreas& a = FrameAreas();
            TakeRecordFromReply(a.receive, sizeof a.receive, a.reply.length, Measurement());
            if (!AppendRow(run)) {
                status = ReaderGoneStatus();
                break;
            }
        }
        KeepBytesAfterFrame();
        if (options.count > 0 && run.rows >= options.count) {
            break;
        }
    }
    go.goRunning = 0;
    const bool linkFailed = LinkFailuresSoFar() != failuresBefore;
    if (!TellSensorToStop(linkFailed) && status == CTL_EXIT_OK) {
        status = CTL_EXIT_LINK;
    }
    return linkFailed && status == CTL_EXIT_OK ? CTL_EXIT_LINK : status;
}

} // namespace

int RunRecord(const CtlOptions& options) {
    RecordRun run;
    // The rows' target is checked before the sensor is asked anything.
    if (!CheckCtlOutput(options.output.empty() ? "-" : options.output, true, run.output)) {
        return CTL_EXIT_USAGE;
    }
    if (OpenCtlLink(options) != 1 || IdentifySensor() != 1) {
        return CTL_EXIT_LINK;
    }
    if (!OpenCtlStream(run.output)) {
        return CTL_EXIT_USAGE;
    }
    run.progress = StandardErrorIsTerminal() && !OutputIsTerminal(run.output.stream);
    if (!StartOutput(run)) {
        CloseCtlStream(run.output);
        if (run.output.readerGone) {
            return ReaderGoneStatus();
        }
        PrintCtlMessage(OutputName(run.output), "could not be written");
        return CTL_EXIT_USAGE;
    }
    // A stop signal before this point ends the run before the sensor is asked to record.
    if (StopSignalReceived() != 0) {
        CloseCtlStream(run.output);
        return ExitStatusForSignal(StopSignalReceived());
    }
    GoFlags().goRunning = 1;
    const int status =
        options.triggered ? RecordTriggered(options, run) : RecordPolled(options, run);
    GoFlags().goRunning = 0;
    CloseCtlStream(run.output);
    if (run.progress) {
        std::fprintf(stderr, "\n");
    }
    if (run.lost > 0) {
        PrintCtlMessage(OutputName(run.output), std::to_string(run.lost) + " of " +
                                                    std::to_string(run.rows) +
                                                    " rows could not be written");
        return status == CTL_EXIT_OK ? CTL_EXIT_USAGE : status;
    }
    return status;
}
