// The wake threshold of a port's input. On POSIX systems it is the terminal's minimum
// read count (VMIN, with no inter-byte timer): poll reports a port readable only once that
// many bytes are queued, while a non-blocking read (Qt opens ports non-blocking) still
// returns whatever is there. Windows has no such threshold: there nothing changes.

#include "platform/serial_input_wake.h"

#include <algorithm>

namespace platform_detail {

SerialInputWake::SerialInputWake(SerialHandle handle) : handle_(handle) {
    Reload();
}

void SerialInputWake::Reload() {
    wanted_ = 1;
    applied_ = 1;
#ifndef _WIN32
    usable_ = tcgetattr(handle_, &settings_) == 0 && settings_.c_cc[VTIME] == 0 &&
              settings_.c_cc[VMIN] <= 1;
#endif
}

void SerialInputWake::Want(int bytes) {
    wanted_ = std::clamp(bytes, 1, 255);
}

void SerialInputWake::ApplyWanted() {
    // Never usable on Windows: there every byte wakes.
    if (wanted_ == applied_ || !usable_) {
        return;
    }
#ifndef _WIN32
    termios settings = settings_;
    // One byte is the port's setting as opened: VMIN 0 (a non-blocking read takes what is
    // there either way).
    settings.c_cc[VMIN] = static_cast<cc_t>(wanted_ == 1 ? 0 : wanted_);
    if (tcsetattr(handle_, TCSANOW, &settings) == 0) {
        settings_ = settings;
        applied_ = wanted_;
    } else {
        usable_ = false; // the port refuses: leave it waking on every byte
    }
#endif
}

} // namespace platform_detail
