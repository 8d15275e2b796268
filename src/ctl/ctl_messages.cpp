/*
 * Builds talvexctl's standard-error lines: the link's name, a process-wide subject put before
 * messages, and a collapser that turns multi-line texts into one line.
 */
#include "ctl/ctl_messages.h"

#include <cstdio>

#include "platform/serial.h"

namespace {

std::string g_subject;

} // namespace

std::string CtlLinkName(const CtlOptions& options) {
    if (options.useTcp) {
        // Any colon marks an IPv6 address, bracketed so the port's colon stays apart: host ::1
        // with port 10001 gives [::1]:10001.
        const bool v6 = options.host.find(':') != std::string::npos;
        return (v6 ? "[" + options.host + "]" : options.host) + ":" +
               std::to_string(options.tcpPort);
    }
    if (!options.serialDevice.empty()) {
        return options.serialDevice;
    }
    return ComPortDeviceName(options.comPort);
}

void SetCtlSubject(const std::string& subject) {
    g_subject = subject;
}

const std::string& CtlSubject() {
    return g_subject;
}

void PrintCtlMessage(const std::string& subject, const std::string& text) {
    if (subject.empty()) {
        std::fprintf(stderr, "talvexctl: %s\n", text.c_str());
    } else {
        std::fprintf(stderr, "talvexctl: %s: %s\n", subject.c_str(), text.c_str());
    }
}

std::string OneLine(const std::string& text) {
    std::string line;
    bool blank = false;
    for (const char ch : text) {
        if (ch == '\n' || ch == '\r' || ch == ' ' || ch == '\t') {
            // Whitespace runs become one space only between words; leading and trailing runs
            // vanish.
            blank = !line.empty();
            continue;
        }
        if (blank) {
            line += ' ';
            blank = false;
        }
        line += ch;
    }
    return line;
}
