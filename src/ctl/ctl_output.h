#pragma once

// The output of a talvexctl command: checked before the sensor is asked anything, then
// written as its kind wants. A regular file or a new path is replaced whole (get, hwinfo)
// or appended to row by row (record); a FIFO, a character device or standard output is
// written through as a stream and never replaced; a symbolic link is followed.

#include <functional>
#include <string>

#include "platform/output_target.h"

struct CtlOutput {
    OutputTarget target;
    int stream = -1;         // the open stream of a stream target, or -1
    bool readerGone = false; // a write found the stream's reader gone
};

// Examines path ("-": standard output) for replacing or appending; prints the reason and
// returns false when it cannot be written.
bool CheckCtlOutput(const std::string& path, bool appending, CtlOutput& output);

// Writes a whole file: writeAt(path) writes it at a path (replacing a file only once
// written whole) and returns true when it did. A stream target gets the text through a
// temporary file. The exit status (CtlExit, or 128 + SIGPIPE when the reader went away).
int WriteWholeOutput(CtlOutput& output, const std::function<bool(const std::string&)>& writeAt);

// Record output: opens a stream target (a FIFO waits for its reader); true when it can be
// written to.
bool OpenCtlStream(CtlOutput& output);
// Writes text to the open stream, or appends it to the file (opened and closed each time);
// false when it was not written (readerGone tells whether the reader went away).
bool EmitCtlOutput(CtlOutput& output, const std::string& text);
void CloseCtlStream(CtlOutput& output);

// The output as messages name it: its path, or "standard output".
std::string OutputName(const CtlOutput& output);

// The exit status of a run whose reader went away.
int ReaderGoneStatus();
