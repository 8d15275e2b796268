#pragma once

// RS-232 ports, numbered from 1. On Windows port n is COMn; on Linux a fixed table
// maps numbers to devices: 1-16 /dev/ttyS0-15, 17-32 /dev/ttyUSB0-15, 33-48
// /dev/ttyACM0-15. A test (or the demo) can attach any device path, such as a
// pseudo-terminal, to a port number.
//
// Results follow the RS-232 library the program was written for: 0 or a count for
// success, a negative code on failure.

#include <string>

enum ComError : int {
    COM_UNKNOWN_SYSTEM_ERROR = -1,
    COM_INVALID_PORT = -2,
    COM_PORT_NOT_OPEN = -3,
    COM_UNKNOWN_IO_ERROR = -4,
    COM_NO_PORT_FOUND = -6,
    COM_CANNOT_OPEN_PORT = -7,
    COM_INVALID_PARAMETER = -13,
    COM_INVALID_BAUD_RATE = -14,
    COM_TIMEOUT = -99,
};

// Line-error bits of GetComStat.
enum ComStatusBits : int {
    COM_STAT_INPUT_LOST = 0x0001, // input queue overflow
    COM_STAT_PARITY = 0x0010,
    COM_STAT_OVERRUN = 0x0020,
    COM_STAT_FRAMING = 0x0040,
    COM_STAT_BREAK = 0x0080,
    COM_STAT_READ_ERROR = 0x1000, // the device failed (unplugged, far end closed)
};

constexpr int kMaxComPort = 48;

// The device a port number names (after any attachment), or "" for an invalid number.
std::string ComPortDeviceName(int port);
// Port numbers whose devices exist on this machine, for the port selector.
std::string ComPortsPresent(); // e.g. "1 17" (numbers separated by blanks)
// Attaches a device path to a port number (empty path restores the fixed table).
int AttachComPortDevice(int port, const std::string& devicePath);

// Opens a port: parity 0 none / 1 odd / 2 even; dataBits 5-8; stopBits 1 or 2.
// deviceName "" uses the port's own device. Reopening an open port closes it first.
int OpenComConfig(int port, const std::string& deviceName, long baudRate, int parity, int dataBits,
                  int stopBits, int inputQueueSize, int outputQueueSize);
int CloseCom(int port); // closing a port that is not open is harmless (returns 0)
int SetComTime(int port, double timeoutSeconds);
int SetCTSMode(int port, int mode); // 0 off, 1 hardware handshake on
int FlushInQ(int port);
int FlushOutQ(int port);
// Writes count bytes; returns the count written or a negative code.
int ComWrt(int port, const void* data, int count);
// Reads until count bytes have come or the time-out of SetComTime passes; returns the
// number of bytes read (fewer on time-out) or a negative code. Waits sleep.
int ComRd(int port, void* buffer, int count);
// Bytes waiting in the input queue (negative code when the port is not open).
int GetInQLen(int port);
// A wait for `count` bytes in the input queue begins (count 0: it is over). Meanwhile the
// port's input wakes the event processing only once they can all be there, not for every
// piece of a reply; GetInQLen, ComRd and the waits' own bounds work as always.
int ExpectComInput(int port, int count);
// Line-error bits gathered since the last call (0 = none), then cleared.
int GetComStat(int port);
