// What the serial driver knows about an open port: queued input bytes, line-error
// counters and a vanished device. Windows asks ClearCommError; POSIX systems ask the
// tty driver with ioctl and poll.

#include "platform/serial_line_probe.h"

#include "platform/serial.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#ifdef __linux__
#include <linux/serial.h>
#endif
#endif

namespace platform_detail {

#ifdef _WIN32

namespace {

// ClearCommError both reports and clears the driver's error flags, so every caller
// collects them; none is lost between GetInQLen and GetComStat.
bool ReadCommState(HANDLE handle, DWORD& errors, DWORD& queuedInput) {
    COMSTAT stat{};
    errors = 0;
    if (!ClearCommError(handle, &errors, &stat)) {
        queuedInput = 0;
        return false;
    }
    queuedInput = stat.cbInQue;
    return true;
}

int BitsFromCommErrors(DWORD errors) {
    int bits = 0;
    if (errors & CE_RXOVER) {
        bits |= COM_STAT_INPUT_LOST;
    }
    if (errors & CE_OVERRUN) {
        bits |= COM_STAT_OVERRUN;
    }
    if (errors & CE_RXPARITY) {
        bits |= COM_STAT_PARITY;
    }
    if (errors & CE_FRAME) {
        bits |= COM_STAT_FRAMING;
    }
    if (errors & CE_BREAK) {
        bits |= COM_STAT_BREAK;
    }
    return bits;
}

} // namespace

SerialLineProbe::SerialLineProbe(SerialHandle handle) : handle_(handle) {
    DWORD errors = 0;
    DWORD queued = 0;
    ReadCommState(handle_, errors, queued); // forget errors from before the open
}

qint64 SerialLineProbe::DriverInputBytes() {
    DWORD errors = 0;
    DWORD queued = 0;
    if (!ReadCommState(handle_, errors, queued)) {
        return 0;
    }
    pendingBits_ |= BitsFromCommErrors(errors);
    return static_cast<qint64>(queued);
}

void SerialLineProbe::CollectLineErrors() {
    DWORD errors = 0;
    DWORD queued = 0;
    if (ReadCommState(handle_, errors, queued)) {
        pendingBits_ |= BitsFromCommErrors(errors);
    }
}

bool SerialLineProbe::DeviceLost() {
    DWORD errors = 0;
    DWORD queued = 0;
    if (ReadCommState(handle_, errors, queued)) {
        pendingBits_ |= BitsFromCommErrors(errors);
        return false;
    }
    // An unplugged USB adapter leaves a handle on which every request fails.
    return true;
}

#else // POSIX

namespace {

#if defined(__linux__) && defined(TIOCGICOUNT)
// Real UARTs keep running counters of line errors; pseudo-terminals and some USB
// adapters do not support the request, which is then simply not used.
bool ReadIcount(int handle, serial_icounter_struct& counters) {
    return ::ioctl(handle, TIOCGICOUNT, &counters) == 0;
}
#endif

} // namespace

SerialLineProbe::SerialLineProbe(SerialHandle handle) : handle_(handle) {
#if defined(__linux__) && defined(TIOCGICOUNT)
    serial_icounter_struct counters{};
    if (ReadIcount(handle_, counters)) {
        last_ = {counters.frame, counters.overrun, counters.parity, counters.brk,
                 counters.buf_overrun};
        haveCounters_ = true;
    }
#endif
}

qint64 SerialLineProbe::DriverInputBytes() {
    int queued = 0;
    if (::ioctl(handle_, FIONREAD, &queued) != 0 || queued < 0) {
        return 0;
    }
    return queued;
}

void SerialLineProbe::CollectLineErrors() {
#if defined(__linux__) && defined(TIOCGICOUNT)
    if (!haveCounters_) {
        return;
    }
    serial_icounter_struct counters{};
    if (!ReadIcount(handle_, counters)) {
        return;
    }
    if (counters.frame != last_.frame) {
        pendingBits_ |= COM_STAT_FRAMING;
    }
    if (counters.overrun != last_.overrun) {
        pendingBits_ |= COM_STAT_OVERRUN;
    }
    if (counters.parity != last_.parity) {
        pendingBits_ |= COM_STAT_PARITY;
    }
    if (counters.brk != last_.brk) {
        pendingBits_ |= COM_STAT_BREAK;
    }
    if (counters.buf_overrun != last_.bufOverrun) {
        pendingBits_ |= COM_STAT_INPUT_LOST;
    }
    last_ = {counters.frame, counters.overrun, counters.parity, counters.brk, counters.buf_overrun};
#endif
}

bool SerialLineProbe::DeviceLost() {
    // Hang-up and error conditions are reported by poll without asking for them.
    pollfd entry{};
    entry.fd = handle_;
    entry.events = 0;
    if (::poll(&entry, 1, 0) < 0) {
        return false;
    }
    return (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

#endif

int SerialLineProbe::TakeLineErrors() {
    CollectLineErrors();
    const int bits = pendingBits_;
    pendingBits_ = 0;
    return bits;
}

} // namespace platform_detail
