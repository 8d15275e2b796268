#include "platform/stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_received = 0;
volatile uint16_t* volatile g_flag = nullptr;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a FIFO's open or a full pipe's write returns, so the stop is seen.
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

void OnStopSignal(int signalNumber) {
    if (g_received != 0) {
        // Asked twice: the default action, at once.
        Install(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_received = signalNumber;
    if (g_flag != nullptr) {
        *g_flag = 0;
    }
}

} // namespace

void CatchStopSignals(volatile uint16_t* runningFlag) {
    g_flag = runningFlag;
    for (const int signalNumber : kStopSignals) {
        Install(signalNumber, OnStopSignal);
    }
    Install(SIGPIPE, SIG_IGN);
}

void SetStopSignalFlag(volatile uint16_t* runningFlag) {
    g_flag = runningFlag;
}

int StopSignalReceived() {
    return g_received;
}

int ExitStatusForSignal(int signalNumber) {
    return 128 + signalNumber;
}

int BrokenPipeSignal() {
    return SIGPIPE;
}
