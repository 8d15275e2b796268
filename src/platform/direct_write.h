#pragma once

// Bytes handed to the system at once, past Qt's write queue.

namespace platform_detail {

#ifndef _WIN32
// Writes as much of `left` bytes at `bytes` as the system takes without waiting (a socket
// is sent to without blocking and without SIGPIPE; any other descriptor is written as
// opened, which Qt does without blocking) and moves `bytes` and `left` past what went.
// True when everything went. For a port or connection with nothing in Qt's queue: Qt's own
// write would switch its write notifier on and off around the bytes, waking the event
// processing twice more for each order, hundreds of times a second in GO. What the system
// does not take goes Qt's way, after what went here.
bool WriteWhatTheSystemTakes(int descriptor, bool isSocket, const char*& bytes, int& left);
#endif

} // namespace platform_detail
