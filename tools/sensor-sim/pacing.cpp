/*
 * Maps baud indices to rates and byte times, decides when a reply may start, and keeps the
 * outgoing byte queue with a due time per byte. enqueue assigns the due times; dueCount
 * binary-searches them, so it relies on them being in order along the queue. peek and drop take
 * written bytes off the front, and nextWake and lineFreeAt read the front and back due times.
 */
#include "sensor-sim/pacing.h"

#include <algorithm>

namespace tsim {

int baudRate(int baudIndex) {
    switch (baudIndex) {
    case 0:
        return 9600;
    case 1:
        return 19200;
    case 2:
        return 38400;
    case 3:
        return 57600;
    default:
        return 115200;
    }
}

double byteTime(int baudIndex) {
    // 9600 baud gives about 1.04 ms per byte, 115200 about 86.8 µs.
    return 10.0 / baudRate(baudIndex);
}

double replyStart(double firstByteTime, std::size_t wireSize, int baudIndex, double now) {
    // A 10-byte order at 9600 baud whose start byte arrived at 0 s lets the reply start at 9 ×
    // 1.04 ms, about 9.4 ms, or at now if that is later.
    const std::size_t stillComing = wireSize > 0 ? wireSize - 1 : 0;
    return std::max(now, firstByteTime + static_cast<double>(stillComing) * byteTime(baudIndex));
}

void Pacer::enqueue(std::span<const std::uint8_t> bytes, double earliest) {
    if (!paced_) {
        // Unpaced, all bytes of one call share a single due time, no earlier than the last byte
        // already queued.
        const double t = due_.empty() ? earliest : std::max(earliest, due_.back());
        for (std::uint8_t b : bytes) {
            bytes_.push_back(b);
            due_.push_back(t);
        }
        return;
    }
    const double step = byteTime(baudIndex_);
    // Each byte is due one byte time after the one before, counting from earliest, or from the
    // last paced due time when the queue is not empty; earliest 0 at 115200 baud gives 86.8 µs,
    // 173.6 µs and so on.
    double t = bytes_.empty() ? earliest : std::max(earliest, lastDue_);
    for (std::uint8_t b : bytes) {
        t += step;
        bytes_.push_back(b);
        due_.push_back(t);
    }
    lastDue_ = t;
}

std::size_t Pacer::dueCount(double now) const {
    // upper_bound counts a byte due exactly at now as due.
    const auto end = std::upper_bound(due_.begin(), due_.end(), now);
    return static_cast<std::size_t>(end - due_.begin());
}

std::size_t Pacer::peek(std::uint8_t* out, std::size_t n) const {
    n = std::min(n, bytes_.size());
    std::copy_n(bytes_.begin(), n, out);
    return n;
}

void Pacer::drop(std::size_t n) {
    n = std::min(n, bytes_.size());
    // Bytes and due times are erased together so that each time stays with its byte.
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
    due_.erase(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Pacer::clear() {
    bytes_.clear();
    due_.clear();
}

double Pacer::nextWake(double now) const {
    if (due_.empty()) {
        return -1.0;
    }
    if (!paced_) {
        return due_.front();
    }
    constexpr double kBurst = 0.001;
    // Front due at 0.010, now 0.010, last due at 0.050: the wake is at 0.011, when several bytes
    // are due at once.
    return std::max(due_.front(), std::min(now + kBurst, due_.back()));
}

double Pacer::lineFreeAt(double now) const {
    return due_.empty() ? now : std::max(now, due_.back());
}

} // namespace tsim
