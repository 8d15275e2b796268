/*
 * Turns an examined OutputTarget into a command's result. CheckCtlOutput runs first and stores the
 * target. Then either WriteWholeOutput writes a whole file, or a recording opens the target with
 * OpenCtlStream, emits each row with EmitCtlOutput and ends with CloseCtlStream. Outcomes become
 * CtlExit codes, or 128 plus a signal when the run was stopped or the reader went away.
 */
#include "ctl/ctl_output.h"

#include "ctl/ctl_messages.h"
#include "ctl/ctl_options.h"
#include "platform/stop_signals.h"
#include "platform/timefiles.h"

bool CheckCtlOutput(const std::string& path, bool appending, CtlOutput& output) {
    output.target = ExamineOutputTarget(path, appending);
    // An empty problem text means the target can be written.
    if (output.target.problem.empty()) {
        return true;
    }
    PrintCtlMessage(OutputName(output), "could not be written: " + output.target.problem);
    return false;
}

std::string OutputName(const CtlOutput& output) {
    return output.target.kind == OutputKind::StandardOutput ? "standard output"
                                                            : output.target.path;
}

int ReaderGoneStatus() {
    return ExitStatusForSignal(BrokenPipeSignal());
}

int WriteWholeOutput(CtlOutput& output, const std::function<bool(const std::string&)>& writeAt) {
    const std::string& path = output.target.path;
    SetCtlSubject(OutputName(output));
    if (!IsStreamTarget(output.target.kind)) {
        return writeAt(path) ? CTL_EXIT_OK : CTL_EXIT_USAGE;
    }
    // The file's writer replaces files; a stream gets its text from a temporary copy.
    const std::string temporary = TemporaryFileName(".ini");
    std::string text;
    // The temporary only captures the text. It is removed whether or not writing worked; an empty
    // name means none could be made.
    const bool made =
        !temporary.empty() && writeAt(temporary) && ReadWholeFile(temporary, text) >= 0;
    if (!temporary.empty()) {
        RemoveFile(temporary);
    }
    if (!made) {
        return CTL_EXIT_USAGE;
    }
    // An open that failed because of a stop signal returns that signal's status rather than a
    // usage error.
    if (!OpenCtlStream(output)) {
        return StopSignalReceived() != 0 ? ExitStatusForSignal(StopSignalReceived())
                                         : CTL_EXIT_USAGE;
    }
    const bool written = EmitCtlOutput(output, text);
    CloseCtlStream(output);
    if (written) {
        return CTL_EXIT_OK;
    }
    // A reader that went away takes precedence over a stop signal; only a failure with neither
    // cause prints a message.
    if (output.readerGone) {
        return ReaderGoneStatus();
    }
    if (StopSignalReceived() != 0) {
        return ExitStatusForSignal(StopSignalReceived());
    }
    PrintCtlMessage(OutputName(output), "could not be written");
    return CTL_EXIT_USAGE;
}

bool OpenCtlStream(CtlOutput& output) {
    if (!IsStreamTarget(output.target.kind)) {
        return true;
    }
    output.stream = OpenOutputStream(output.target);
    // No message when a stop signal caused the failure, such as Ctrl-C while a FIFO waits for its
    // reader.
    if (output.stream < 0 && StopSignalReceived() == 0) {
        PrintCtlMessage(OutputName(output), "could not be opened for writing");
    }
    return output.stream >= 0;
}

bool EmitCtlOutput(CtlOutput& output, const std::string& text) {
    if (!IsStreamTarget(output.target.kind)) {
        return AppendToFile(output.target.path, text) >= 0;
    }
    const int result = WriteOutputStream(output.stream, text);
    // Once set, readerGone stays true for later writes.
    output.readerGone = output.readerGone || result == OUTPUT_READER_GONE;
    return result == OUTPUT_WRITTEN;
}

void CloseCtlStream(CtlOutput& output) {
    if (output.stream >= 0) {
        CloseOutputStream(output.stream);
        // Resetting to -1 makes a second close do nothing.
        output.stream = -1;
    }
}
