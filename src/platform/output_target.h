#pragma once

// Where a command-line program's output goes: a regular file (or a new path) is replaced
// whole or appended to; a FIFO, a character device or standard output is written through
// as a stream and never replaced; a symbolic link is followed to what it names.

#include <string>

enum class OutputKind {
    StandardOutput, // "-"
    NewFile,        // nothing there yet (a dangling link: its target is created)
    RegularFile,
    Fifo,
    CharacterDevice,
    Folder,
    Other, // a block device, a socket: never written
};

struct OutputTarget {
    OutputKind kind = OutputKind::Other;
    // For NewFile and RegularFile the path with every symbolic link followed, so that a
    // replacement lands on the link's target and the link stays; otherwise the path as given.
    std::string path;
    std::string problem; // why it cannot be written ("" when it can, so far as is known)
};

// Examines path ("-" stands for standard output). For a file that is to be replaced
// (appending = false) the folder must take a new file; for one that is appended to, the
// file itself (or, when new, its folder) must be writable. Nothing is changed.
OutputTarget ExamineOutputTarget(const std::string& path, bool appending);

// True for the kinds written through as a stream.
bool IsStreamTarget(OutputKind kind);

// Opens a stream target for writing (a FIFO waits for its reader; a stop signal cuts the
// wait short): a descriptor, or -1.
int OpenOutputStream(const OutputTarget& target);

enum OutputWriteResult : int {
    OUTPUT_WRITTEN = 0,
    OUTPUT_FAILED = -1,      // an error (the text is lost)
    OUTPUT_READER_GONE = -2, // a pipe or FIFO whose reader has gone
    OUTPUT_INTERRUPTED = -3, // a stop signal came while the write waited
};

// Writes all bytes to the descriptor, waiting while a pipe is full.
int WriteOutputStream(int descriptor, const std::string& bytes);

// Closes what OpenOutputStream opened (standard output stays open).
void CloseOutputStream(int descriptor);

// True when the descriptor is a terminal.
bool OutputIsTerminal(int descriptor);
