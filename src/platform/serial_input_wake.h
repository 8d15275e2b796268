#pragma once

// Inside the layer only: how many received bytes it takes for a port's input to wake the
// event processing. One implementation per system, in serial_input_wake.cpp.

#include "platform/serial_line_probe.h"

#ifndef _WIN32
#include <termios.h>
#endif

namespace platform_detail {

// A reply comes in several pieces at the line's pace; a wait for the whole of it need not
// wake for each. The threshold wanted is only handed to the driver when the event
// processing is about to sleep (ApplyWanted), so a wait that ends and the next that begins
// before any sleep change nothing at the driver: in GO, two changes per exchange.
class SerialInputWake {
public:
    // handle is an open port configured as the program uses it (no inter-byte timer).
    explicit SerialInputWake(SerialHandle handle);

    // Input is to wake the event processing only once the driver holds `bytes` (1 to 255;
    // 1 = every byte, the usual). Bytes that come, and a vanished device, are still seen
    // by the driver's queue count and by every wait's bound.
    void Want(int bytes);
    // Hands the wanted threshold to the driver if it differs from the one there.
    void ApplyWanted();
    // The threshold at the driver now.
    int Applied() const { return applied_; }
    // Every byte wakes, at once.
    void WakeOnEveryByteNow() {
        Want(1);
        ApplyWanted();
    }
    // The port's settings were changed by someone else (Qt): take them up again; that
    // change left every byte waking.
    void Reload();

private:
    SerialHandle handle_;
    int wanted_ = 1;
    int applied_ = 1;
    bool usable_ = false;
#ifndef _WIN32
    // The port's settings as last written, so that a change is one call to the driver.
    termios settings_{};
#endif
};

} // namespace platform_detail
