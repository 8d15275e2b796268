#pragma once

// The signals that ask a command-line program to stop (SIGINT, SIGTERM, SIGHUP) turned
// into a flag, so that it can first tell the sensor to stop; SIGPIPE is ignored, so that a
// reader that has gone shows up as a failed write.

#include <cstdint>

// Installs the handlers. Each stop signal clears *runningFlag (when given) and is kept;
// a second one ends the program at once, as the signal would have without a handler. A
// blocking call that a signal interrupts returns instead of waiting on.
void CatchStopSignals(volatile uint16_t* runningFlag);

// Points the handlers at another flag (nullptr: none).
void SetStopSignalFlag(volatile uint16_t* runningFlag);

// The first stop signal received so far, or 0.
int StopSignalReceived();

// The exit status of a program ended by that signal: 128 + its number.
int ExitStatusForSignal(int signalNumber);

// The signal number of SIGPIPE (a reader that has gone), for the exit status.
int BrokenPipeSignal();
