// SIGTERM as a close of the main panel: the signal handler only writes a byte into a pipe;
// the event loop reads it and delivers EVENT_CLOSE to the panel's callback.

#include "platform/termination.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/registry.h"
#include "platform/ui_types.h"

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

int g_closePanel = 0;

#ifndef _WIN32
int g_pipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    // Nothing to do on failure: the pipe is full, so a request is pending anyway.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}
#endif

// The close box's event, once no modal pop-up holds the input.
void CloseWhenNoPopup() {
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(200, platform_detail::App(), CloseWhenNoPopup);
        return;
    }
    platform_detail::DispatchPanelEvent(g_closePanel, EVENT_CLOSE, 0, 0);
}

} // namespace

int CloseOnTerminationRequest(int panel) {
    if (panel <= 0) {
        return UIE_BAD_PANEL;
    }
    g_closePanel = panel;
#ifndef _WIN32
    if (g_pipe[0] >= 0) {
        return 0; // installed already; the panel is the new one
    }
    if (pipe(g_pipe) != 0) {
        return -1;
    }
    for (const int fd : g_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, platform_detail::App());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        CloseWhenNoPopup();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
#endif
    return 0;
}
