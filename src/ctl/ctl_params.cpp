// identify, get and send: the sensor's identification and its parameter sets as files.

#include <cstdio>

#include "ctl/ctl_commands.h"
#include "ctl/ctl_link.h"
#include "ctl/ctl_messages.h"
#include "ctl/ctl_output.h"
#include "link/link.h"
#include "link/link_state.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "params/parameter_file.h"
#include "params/parameter_file_sections.h"
#include "params/set_transfer.h"
#include "platform/stop_signals.h"

namespace {

// Opens the link and identifies the sensor, as every connection of the program begins.
int Connect(const CtlOptions& options) {
    if (OpenCtlLink(options) != 1) {
        return -1;
    }
    return IdentifySensor();
}

// A step that went on after the sensor refused values (plausibility) still fails the run.
int StatusAfter(unsigned failuresBefore) {
    return LinkFailuresSoFar() == failuresBefore ? CTL_EXIT_OK : CTL_EXIT_LINK;
}

} // namespace

int RunIdentify(const CtlOptions& options) {
    if (Connect(options) != 1) {
        return CTL_EXIT_LINK;
    }
    std::printf("%s\n", Connection().firmwareId);
    return CTL_EXIT_OK;
}

int RunGet(const CtlOptions& options) {
    // The output first: --mem eeprom changes the sensor, which a file that cannot be
    // written must not leave behind.
    CtlOutput output;
    if (!CheckCtlOutput(options.output, false, output)) {
        return CTL_EXIT_USAGE;
    }
    if (Connect(options) != 1) {
        return CTL_EXIT_LINK;
    }
    const unsigned failuresBefore = LinkFailuresSoFar();
    if (StopSignalReceived() != 0 ||
        ReadParameterSet(options.parameterSet, options.memory == CtlMemory::Eeprom) != 1) {
        return CTL_EXIT_LINK;
    }
    // Stopped meanwhile: no file.
    if (StopSignalReceived() != 0) {
        return ExitStatusForSignal(StopSignalReceived());
    }
    const int linkStatus = StatusAfter(failuresBefore);
    const int written = WriteWholeOutput(
        output, [](const std::string& path) { return WriteParameterFileAt(path) == 1; });
    return written != CTL_EXIT_OK ? written : linkStatus;
}

int RunSend(const CtlOptions& options) {
    // The file first: one that cannot be read, or that the operator would have refused,
    // leaves the sensor untouched.
    SetCtlSubject(options.input);
    const int read = ReadParameterFileAt(options.input);
    if (read != 1) {
        return CTL_EXIT_USAGE;
    }
    const ParameterBlocks fromFile = Blocks();
    if (Connect(options) != 1) {
        return CTL_EXIT_LINK;
    }
    // The sensor's own set, so that the words no file holds go back as they are.
    if (ReadParameterSet(options.parameterSet, false) != 1) {
        return CTL_EXIT_LINK;
    }
    CopyStoredWords(fromFile, Blocks(), CurrentProfile().teachRows);
    // Stopped before the set goes out: the sensor stays as it was. Once begun, the set goes
    // out whole.
    if (StopSignalReceived() != 0) {
        return ExitStatusForSignal(StopSignalReceived());
    }
    const unsigned failuresBefore = LinkFailuresSoFar();
    if (WriteParameterSet(options.parameterSet, options.memory == CtlMemory::Eeprom) != 1) {
        return CTL_EXIT_LINK;
    }
    return StatusAfter(failuresBefore);
}
