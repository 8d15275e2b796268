#pragma once

// Output queue that lets bytes leave no faster than the serial line would carry them:
// 10 bits per byte (start, 8 data, stop) at the current baud rate. Each byte gets the
// time at which its last bit has left the line; the server writes the bytes whose time
// has come and sleeps until the next ones. Unpaced, every byte is due at once.

#include <cstdint>
#include <deque>
#include <span>

namespace tsim {

// Baud index 0 to 4 = 9600, 19200, 38400, 57600, 115200; anything else 115200.
int baudRate(int baudIndex);
double byteTime(int baudIndex); // seconds per byte at 10 bits per byte

// When the reply to an order may start down the line: once the order's last byte is in.
// The start byte has been received in full when it is read at `firstByteTime`, so only
// the other wireSize - 1 bytes are still on their way; never before `now`.
double replyStart(double firstByteTime, std::size_t wireSize, int baudIndex, double now);

class Pacer {
public:
    void setPaced(bool paced) { paced_ = paced; }
    bool paced() const { return paced_; }
    // Takes effect for bytes queued afterwards.
    void setBaudIndex(int index) { baudIndex_ = index; }
    int baudIndex() const { return baudIndex_; }

    // Queue bytes that may start to leave at `earliest` (and not before the line is free).
    void enqueue(std::span<const std::uint8_t> bytes, double earliest);

    // How many of the front bytes are due at `now`.
    std::size_t dueCount(double now) const;
    // Copy up to n front bytes to out; returns the count.
    std::size_t peek(std::uint8_t* out, std::size_t n) const;
    void drop(std::size_t n);

    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    void clear();

    // When to wake next to write more: the front byte's time, but (paced) no sooner than
    // a millisecond from now unless the queue ends sooner, so the loop writes small bursts
    // rather than one byte per wake-up. A negative value when the queue is empty.
    double nextWake(double now) const;
    // When the last queued byte has left the line (or `now` when the queue is empty).
    double lineFreeAt(double now) const;

private:
    bool paced_ = false;
    int baudIndex_ = 4;
    std::deque<std::uint8_t> bytes_;
    std::deque<double> due_;
    double lastDue_ = 0.0;
};

} // namespace tsim
