#include "ctl/ctl_link.h"

#include <string>

#include "ctl/ctl_messages.h"
#include "link/link.h"
#include "link/link_hooks.h"
#include "link/link_state.h"
#include "platform/serial.h"

namespace {

// A device path given on the command line is attached to this port number.
constexpr int kDevicePort = 1;

// The link's texts are short lines that end with breaks of their own: one line, naming
// the link.
void PrintLinkFailure(const char* message) {
    PrintCtlMessage(CtlSubject(), OneLine(message));
}

} // namespace

int OpenCtlLink(const CtlOptions& options) {
    LinkCalls().LinkFailureShown = PrintLinkFailure;
    SetCtlSubject(CtlLinkName(options));
    ConnectionState& c = Connection();
    c.baudIndex = options.baudIndex;
    if (options.useTcp) {
        c.interfaceType = INTERFACE_TCP;
        c.serverName = options.host;
        c.portText = std::to_string(options.tcpPort);
        c.portNumber = options.tcpPort;
        return OpenTcpLink() >= 0 ? 1 : -1;
    }
    c.interfaceType = INTERFACE_RS232;
    c.comPort = static_cast<uint16_t>(options.comPort > 0 ? options.comPort : kDevicePort);
    if (!options.serialDevice.empty()) {
        AttachComPortDevice(c.comPort, options.serialDevice);
    }
    return OpenSerialLink() >= 0 ? 1 : -1;
}

void CloseCtlLink() {
    CloseLinkAtShutdown();
}

unsigned LinkFailuresSoFar() {
    return Connection().failuresShown;
}
