/*
 * Opens a non-blocking, close-on-exec listening socket on the loopback address, records the port
 * actually bound, and hands out accepted clients as non-blocking descriptors with Nagle's delay
 * off. open() closes any earlier socket first, so it may be called again; a failed bind or listen
 * closes the descriptor, leaving fd() at -1.
 */
#include "sensor-sim/tcp_listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tsim {

bool TcpListener::open(int port, std::string& error) {
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 4) != 0) {
        error = std::string("bind/listen on 127.0.0.1:") + std::to_string(port) + ": " +
                std::strerror(errno);
        close();
        return false;
    }
    // With port 0 the kernel picks a free port, so reading the address back makes port() report
    // the one chosen rather than 0.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    return true;
}

void TcpListener::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

int TcpListener::accept() {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // With no client pending, the non-blocking accept fails at once and the caller gets -1.
    if (client < 0) {
        return -1;
    }
    // Small frames go out at once rather than waiting to be merged.
    const int on = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return client;
}

} // namespace tsim
