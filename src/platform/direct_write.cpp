/*
 * Hands bytes to the system on non-Windows systems, repeating the call only when a signal
 * interrupts it.
 */
#include "platform/direct_write.h"

#ifndef _WIN32

#include <cerrno>
#include <cstddef>
#include <sys/socket.h>
#include <unistd.h>

namespace platform_detail {

bool WriteWhatTheSystemTakes(int descriptor, bool isSocket, const char*& bytes, int& left) {
    const auto size = static_cast<std::size_t>(left);
    ssize_t sent = 0;
    do {
        sent = isSocket ? ::send(descriptor, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT)
                        : ::write(descriptor, bytes, size);
    } while (sent < 0 && errno == EINTR);
    // A failed call, such as one refused because the buffer is full, moves nothing and returns
    // false.
    if (sent > 0) {
        bytes += sent;
        left -= static_cast<int>(sent);
    }
    return left == 0;
}

} // namespace platform_detail

#endif
