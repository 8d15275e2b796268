/*
 * Buffers bytes from the line and cuts them into frames, keeping track of when each buffered byte
 * arrived. feed appends bytes and records one (count, time) entry per non-empty read. next skips
 * to a start byte, validates the header and, once the whole payload is buffered, removes the frame
 * and returns it. Bytes leave through consume (or all at once through clear), which trims buffer_
 * and arrivals_ together so that the front entry gives the arrival time of the first buffered
 * byte.
 */
#include "sensor-sim/frame_parser.h"

#include <algorithm>
#include <array>

#include "sensor-sim/crc8.h"

namespace tsim {

void FrameParser::feed(std::span<const std::uint8_t> bytes, double now) {
    // Updated even for an empty read, so frontTime falls back to the time of the latest call.
    lastFeed_ = now;
    if (bytes.empty()) {
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    arrivals_.emplace_back(bytes.size(), now);
}

void FrameParser::clear() {
    buffer_.clear();
    arrivals_.clear();
}

// Subtracts the removed bytes from the arrival entries front first: entries (3, t0), (5, t1) with
// n 4 leave (4, t1).
void FrameParser::consume(std::size_t n) {
    // Clamped, so a request beyond the buffer just empties it.
    n = std::min(n, buffer_.size());
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    while (n > 0 && !arrivals_.empty()) {
        auto& front = arrivals_.front();
        const std::size_t take = std::min(n, front.first);
        front.first -= take;
        n -= take;
        if (front.first == 0) {
            arrivals_.pop_front();
        }
    }
}

double FrameParser::frontTime() const {
    return arrivals_.empty() ? lastFeed_ : arrivals_.front().second;
}

std::optional<ParsedFrame> FrameParser::next() {
    for (;;) {
        // Skip to the next start byte.
        const auto start = std::find(buffer_.begin(), buffer_.end(), kStartByte);
        const auto skip = static_cast<std::size_t>(start - buffer_.begin());
        skipped_ += skip;
        consume(skip);
        // A start byte with fewer than 8 bytes behind it stays buffered for the next feed.
        if (buffer_.size() < kHeaderSize) {
            return std::nullopt;
        }
        std::array<std::uint8_t, kHeaderSize> header{};
        std::copy_n(buffer_.begin(), kHeaderSize, header.begin());
        if (!headerValid(header)) {
            // Not a header after all: drop this start byte and hunt again.
            ++skipped_;
            consume(1);
            continue;
        }
        ParsedFrame frame;
        frame.order = headerOrder(header);
        frame.argument = headerArgument(header);
        // Read before anything is consumed, while the start byte is still the front byte.
        frame.firstByteTime = frontTime();
        const std::size_t length = headerLength(header);
        // Only the header is consumed; the announced payload stays buffered and is hunted through
        // as ordinary bytes on the next call.
        if (length > kMaxPayload) {
            frame.status = FrameStatus::Oversize;
            frame.wireSize = kHeaderSize;
            consume(kHeaderSize);
            return frame;
        }
        // Waits for the whole payload; the header stays in the buffer and is checked again on the
        // next call.
        if (buffer_.size() < kHeaderSize + length) {
            return std::nullopt;
        }
        const auto payloadBegin = buffer_.begin() + static_cast<std::ptrdiff_t>(kHeaderSize);
        Bytes payload(payloadBegin, payloadBegin + static_cast<std::ptrdiff_t>(length));
        frame.wireSize = kHeaderSize + length;
        // The frame is consumed before its payload is checked, so a BadData frame is dropped whole
        // rather than searched for start bytes.
        consume(frame.wireSize);
        // As on the program's side, byte 6 of a frame without payload is not looked at.
        if (length > 0 && crc8(payload) != header[6]) {
            frame.status = FrameStatus::BadData;
            return frame;
        }
        frame.payload = std::move(payload);
        return frame;
    }
}

} // namespace tsim
