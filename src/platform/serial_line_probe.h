#pragma once

// Inside the layer only: what the serial driver knows about an open port beyond what
// Qt tells us (bytes the driver still holds, line-error counters, a vanished device).
// One implementation per system, in serial_line_probe.cpp.

#include <QSerialPort>

#include <utility>

namespace platform_detail {

// The native handle of an open port: a file descriptor on POSIX systems, a HANDLE on
// Windows (QSerialPort keeps the name of that type private).
using SerialHandle = decltype(std::declval<const QSerialPort&>().handle());

class SerialLineProbe {
public:
    // handle is QSerialPort::handle() of an open port (a file descriptor on POSIX
    // systems, a HANDLE on Windows). Line errors that happened before are not reported.
    explicit SerialLineProbe(SerialHandle handle);

    // Bytes received by the driver that Qt has not read yet (0 when unknown).
    qint64 DriverInputBytes();
    // Line-error bits (ComStatusBits) seen since the last call; then forgotten.
    int TakeLineErrors();
    // True when the device has gone away or its far end hung up.
    bool DeviceLost();

private:
    // Reads the driver's error state and adds it to pendingBits_.
    void CollectLineErrors();

    SerialHandle handle_;
    int pendingBits_ = 0;
    // Running line-error counters of the driver where it keeps them (Linux), so that
    // each call reports only what is new.
    struct Counters {
        int frame = 0;
        int overrun = 0;
        int parity = 0;
        int brk = 0;
        int bufOverrun = 0;
    };
    Counters last_;
    bool haveCounters_ = false;
};

} // namespace platform_detail
