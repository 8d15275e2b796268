#pragma once

// TCP client connections. The callback runs from event processing on the UI thread
// (inside RunUserInterface or ProcessSystemEvents) for data ready and disconnect.

#include <string>

enum TcpEvent : int {
    TCP_CONNECT = 1,
    TCP_DISCONNECT = 2,
    TCP_DATAREADY = 3,
};

enum TcpError : int {
    TCP_UNABLE_TO_ESTABLISH_CONNECTION = -2, // refused
    TCP_FAILED_TO_CONNECT = -4,              // host not found, network unreachable
    TCP_READ_FAILED = -7,
    TCP_WRITE_FAILED = -8,
    TCP_INVALID_PARAMETER = -9,
    TCP_TIMEOUT = -11,
    TCP_NO_CONNECTION_ESTABLISHED = -12, // unknown handle
    TCP_GENERAL_IO_ERROR = -13,
    TCP_CONNECTION_CLOSED = -14,
};

// handle, event (TcpEvent), error code, callback data; returns 0.
using TcpCallbackPtr = int (*)(unsigned handle, int event, int error, void* callbackData);

// Connects within timeoutMs, keeping the user interface alive meanwhile. 0 and a
// positive handle, or a TcpError.
int ConnectToTCPServer(unsigned& handle, unsigned port, const std::string& serverName,
                       TcpCallbackPtr callback, void* callbackData, int timeoutMs);
int DisconnectFromTCPServer(unsigned handle);
// Writes all bytes within timeoutMs: the count written or a TcpError.
int ClientTCPWrite(unsigned handle, const void* data, int count, int timeoutMs);
// Reads what is available, at most count bytes, waiting up to timeoutMs for the first
// byte: the count read (0 when nothing came) or a TcpError.
int ClientTCPRead(unsigned handle, void* buffer, int count, int timeoutMs);

// The receive backlog: bytes a connection has received and ClientTCPRead has not yet taken.
// It is held to a limit (for every connection): at the limit the connection takes no more
// bytes from the system until reads make room, so the sender is held back and nothing is
// discarded. A reader that cannot keep up learns of it from ClientTCPBacklogFull.
inline constexpr long long kTcpBacklogLimitDefault = 64LL * 1024 * 1024;
// Sets the limit (at least 1 byte); tests lower it.
void SetTcpBacklogLimit(long long bytes);
long long TcpBacklogLimit();
// True while the connection's backlog is at the limit (false for an unknown handle).
bool ClientTCPBacklogFull(unsigned handle);
