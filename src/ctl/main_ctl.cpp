// talvexctl: the sensor from the command line, without a display.

#include <cstdio>
#include <string>
#include <vector>

#include "ctl/console_operator.h"
#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
#include "ctl/ctl_options.h"
#include "panels/version_profile.h"
#include "platform/panels.h"

namespace {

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
    case CtlCommand::None:
        break;
    }
    return CTL_EXIT_USAGE;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CtlParse parse = ParseCtlArguments(arguments);
    if (parse.options.version && parse.error.empty()) {
        std::printf("%s", CtlVersionText().c_str());
        return CTL_EXIT_OK;
    }
    if (parse.options.help) {
        std::printf("%s", CtlUsage(parse.options.command).c_str());
        return CTL_EXIT_OK;
    }
    if (!parse.error.empty()) {
        std::fprintf(stderr, "talvexctl: %s\n\n%s", parse.error.c_str(),
                     CtlUsage(parse.options.command).c_str());
        return CTL_EXIT_USAGE;
    }
    SelectProfile(parse.options.version10 ? kVersion10 : kVersion11);
    if (InitPlatformWithoutDisplay(argc, argv) < 0) {
        std::fprintf(stderr, "talvexctl: the run-time layer could not start\n");
        return CTL_EXIT_USAGE;
    }
    UseConsoleOperator(parse.options.force);
    const int status = RunCommand(parse.options);
    CloseCtlLink();
    return status;
}
