// talvexctl: the sensor from the command line, without a display.

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "ctl/console_operator.h"
#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
#include "ctl/ctl_options.h"
#include "ctl/ctl_output.h"
#include "panels/loop_flags.h"
#include "panels/version_profile.h"
#include "platform/console_messages.h"
#include "platform/panels.h"
#include "platform/stop_signals.h"

namespace {

// Runs the runner of the named command and passes its exit status back unchanged.
int RunCommand(const CtlOptions& options) {
    // The command line has named a command by now (the parser refuses one without).
    switch (options.command) {
    case CtlCommand::Identify:
        return RunIdentify(options);
    case CtlCommand::Get:
        return RunGet(options);
    case CtlCommand::Send:
        return RunSend(options);
    case CtlCommand::Record:
        return RunRecord(options);
    case CtlCommand::HwInfo:
        return RunHwInfo(options);
    // No command falls through to the usage exit status.
    case CtlCommand::None:
        break;
    }
    return CTL_EXIT_USAGE;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CtlParse parse = ParseCtlArguments(arguments);
    // Version is printed only for a command line without errors, while help (below) is printed
    // even when the parse reported an error.
    if (parse.options.version && parse.error.empty()) {
        std::printf("%s", CtlVersionText().c_str());
        return CTL_EXIT_OK;
    }
    if (parse.options.help) {
        std::printf("%s", CtlUsage(parse.options.command).c_str());
        return CTL_EXIT_OK;
    }
    if (!parse.error.empty()) {
        std::fprintf(stderr, "talvexctl: %s\n%s\n", parse.error.c_str(),
                     CtlUsageHint(parse.options.command).c_str());
        return CTL_EXIT_USAGE;
    }
    // The profile is selected before the run-time layer starts, so every command works with the
    // chosen version.
    SelectProfile(parse.options.version10 ? kVersion10 : kVersion11);
    QuietLayerMessages("talvexctl: ");
    if (InitPlatformWithoutDisplay(argc, argv) < 0) {
        std::fprintf(stderr, "talvexctl: the run-time layer could not start\n");
        return CTL_EXIT_USAGE;
    }
    UseConsoleOperator(parse.options.force);
    // From here a stop signal lets the command finish its step and tell the sensor to stop.
    CatchStopSignals(&GoFlags().goRunning);
    int status = RunCommand(parse.options);
    // The link is closed after every command, whatever status the command returned.
    CloseCtlLink();
    // A failed flush changes only a successful status: a closed pipe counts as the reader gone,
    // any other failure as a usage error.
    if (std::fflush(stdout) != 0 && status == CTL_EXIT_OK) {
        status = errno == EPIPE ? ReaderGoneStatus() : CTL_EXIT_USAGE;
    }
    // A received stop signal overrides every other status.
    if (StopSignalReceived() != 0) {
        status = ExitStatusForSignal(StopSignalReceived());
    }
    return status;
}
