// record: measurement records in the record file's format, polled or as the sensor sends
// them on its trigger, appended row by row to a file (opened and closed for each row, as
// the recorder does) or written to standard output.

#include <csignal>
#include <cstdio>
#include <string>

#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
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
#include "platform/timefiles.h"
#include "recorder/record_text.h"

namespace {

// Ctrl-C ends a recording after the row in hand, and a triggered one with ORD_TRIG_RECORD 0.
void StopOnInterrupt(int) {
    GoFlags().goRunning = 0;
}

struct RecordOutput {
    std::string path; // "" = standard output
    bool progress = false;
    long rows = 0;
    long lost = 0;
    std::string row; // capacity kept between rows
};

// Writes text to the file (created when missing) or to standard output; false when it
// could not be written.
bool Emit(const RecordOutput& out, const std::string& text) {
    if (out.path.empty()) {
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
               std::fflush(stdout) == 0;
    }
    return AppendToFile(out.path, text) >= 0;
}

// The header goes first into standard output and into a file that is new or empty; rows
// appended to an earlier record file carry none, as the recorder's own rows.
bool StartOutput(const RecordOutput& out) {
    long long size = 0;
    if (!out.path.empty() && GetFileInfo(out.path, size) == 1 && size > 0) {
        return true;
    }
    return Emit(out, RecordHeaderText(CurrentProfile().versionText, Connection().sensorId));
}

void AppendRow(RecordOutput& out) {
    FormatRecordRow(DateStr(), TimeStr(), Measurement().record, out.row);
    ++out.rows;
    if (!Emit(out, out.row)) {
        ++out.lost;
    }
    if (out.progress) {
        std::fprintf(stderr, "\rrows: %ld", out.rows);
    }
}

// Polled records, every interval seconds (0: as fast as the sensor answers).
int RecordPolled(const CtlOptions& options, RecordOutput& out) {
    GoLoopFlags& go = GoFlags();
    for (long i = 0; i < options.count && go.goRunning != 0; ++i) {
        const double start = Timer();
        const int measured = MeasureOnce();
        if (measured == MEASURE_FAILED) {
            return CTL_EXIT_LINK;
        }
        if (measured == MEASURE_RECORD) {
            AppendRow(out);
        }
        // The wait sleeps in the event processing; Ctrl-C cuts it short.
        while (go.goRunning != 0 && Timer() - start < options.intervalSeconds) {
            ProcessSystemEventsFor(options.intervalSeconds - (Timer() - start));
        }
    }
    return CTL_EXIT_OK;
}

// Records as the sensor sends them, until count rows (0: until Ctrl-C) or a failure.
int RecordTriggered(const CtlOptions& options, RecordOutput& out) {
    GoLoopFlags& go = GoFlags();
    const unsigned failuresBefore = LinkFailuresSoFar();
    if (SendTrigRecord(1) != 1 || LinkFailuresSoFar() != failuresBefore) {
        return CTL_EXIT_LINK;
    }
    KeepBytesAfterFrame();
    while (go.goRunning != 0 && ReceiveUnaskedFrame(go.goRunning) == 1) {
        const LinkAreas& a = FrameAreas();
        TakeRecordFromReply(a.receive, sizeof a.receive, a.reply.length, Measurement());
        AppendRow(out);
        KeepBytesAfterFrame();
        if (options.count > 0 && out.rows >= options.count) {
            go.goRunning = 0;
        }
    }
    const bool failed = LinkFailuresSoFar() != failuresBefore;
    go.goRunning = 0;
    // The sensor stops sending; what it sent before it read the order is dropped by the
    // exchange.
    if ((Connection().interfaceType == INTERFACE_RS232 || Connection().tcpOpen != 0) &&
        SendTrigRecord(0) != 1) {
        return CTL_EXIT_LINK;
    }
    return failed ? CTL_EXIT_LINK : CTL_EXIT_OK;
}

} // namespace

int RunRecord(const CtlOptions& options) {
    if (OpenCtlLink(options) != 1 || IdentifySensor() != 1) {
        return CTL_EXIT_LINK;
    }
    RecordOutput out;
    out.path = options.output;
    out.progress = StandardErrorIsTerminal();
    if (!StartOutput(out)) {
        std::fprintf(stderr, "talvexctl: %s could not be written\n", out.path.c_str());
        return CTL_EXIT_USAGE;
    }
    GoFlags().goRunning = 1;
    std::signal(SIGINT, StopOnInterrupt);
    const int status =
        options.triggered ? RecordTriggered(options, out) : RecordPolled(options, out);
    std::signal(SIGINT, SIG_DFL);
    GoFlags().goRunning = 0;
    if (out.progress) {
        std::fprintf(stderr, "\n");
    }
    if (out.lost > 0) {
        std::fprintf(stderr, "talvexctl: %ld of %ld rows could not be written to %s\n", out.lost,
                     out.rows, out.path.empty() ? "standard output" : out.path.c_str());
        return status == CTL_EXIT_OK ? CTL_EXIT_USAGE : status;
    }
    return status;
}
