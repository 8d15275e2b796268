#pragma once

// The TCP side: a listening socket on 127.0.0.1 (loopback only) and non-blocking accepted
// clients. Owns its listening descriptor.

#include <string>

namespace tsim {

class TcpListener {
public:
    TcpListener() = default;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;
    ~TcpListener() { close(); }

    // Bind 127.0.0.1:port (0 = any free port) and listen. On failure returns false and
    // fills error.
    bool open(int port, std::string& error);
    void close();

    int fd() const { return fd_; }
    int port() const { return port_; }

    // A pending client as a non-blocking descriptor, or -1.
    int accept();

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace tsim
