#pragma once

// The serial side: a pseudo-terminal whose slave end the program opens as its serial
// port. The simulator keeps a slave descriptor open itself, so the master never sees a
// hang-up while the program has the port closed, and puts the line into raw mode so that
// no byte is echoed or translated before the program sets its own 8N1 raw settings.

#include <string>

namespace tsim {

class PtyPort {
public:
    PtyPort() = default;
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;
    ~PtyPort() { close(); }

    bool open(std::string& error);
    void close();

    int fd() const { return master_; } // non-blocking master
    const std::string& slavePath() const { return path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace tsim
