#pragma once

// Runs the talvexctl program of the build as an operator's script would, with its
// standard output and standard error caught in files of a temporary folder.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/temp_folder.h"

struct CtlRun {
    int status = -1; // exit status, -1 when it did not end normally
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// arguments are passed to the shell as they stand (quote paths with blanks yourself).
inline CtlRun RunCtl(const TempFolder& folder, const std::string& arguments) {
    const std::string out = folder.file("ctl.out");
    const std::string err = folder.file("ctl.err");
    const std::string command = std::string(TALVEX_BIN_DIR) + "/talvexctl " + arguments + " >" +
                                out + " 2>" + err + " </dev/null";
    const int raw = std::system(command.c_str());
    CtlRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
    return run;
}

// The link options of a simulator serving TCP or a pseudo-terminal.
inline std::string TcpLink(int port) {
    return "--tcp 127.0.0.1:" + std::to_string(port);
}
inline std::string SerialLink(const std::string& device) {
    return "--serial " + device;
}

// The text with one line replaced: the first line that begins with `start`.
inline std::string ReplaceLine(const std::string& text, const std::string& start,
                               const std::string& line) {
    const std::size_t at = text.find("\r\n" + start);
    if (at == std::string::npos) {
        return text;
    }
    const std::size_t end = text.find("\r\n", at + 2);
    return text.substr(0, at + 2) + line + text.substr(end);
}
