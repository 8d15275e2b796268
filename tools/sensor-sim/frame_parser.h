#pragma once

// Cuts a byte stream into frames. Bytes may arrive split across reads or several frames
// at once. The parser hunts for the start byte 0x55 followed by a header whose checksum
// holds; anything else is skipped one byte at a time, so a damaged header never swallows
// the frame behind it.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <utility>

#include "sensor-sim/frame.h"

namespace tsim {

enum class FrameStatus {
    Ok,       // header and payload checksums hold
    BadData,  // the header holds, the payload checksum does not
    Oversize, // the header holds but announces more payload than a sensor accepts
};

struct ParsedFrame {
    FrameStatus status = FrameStatus::Ok;
    std::uint8_t order = 0;
    std::uint16_t argument = 0;
    Bytes payload;              // empty unless status is Ok
    std::size_t wireSize = 0;   // bytes the frame took on the line
    double firstByteTime = 0.0; // when its start byte arrived (seconds, caller's clock)
};

class FrameParser {
public:
    // Largest payload a frame may announce; the program sends at most 512 bytes.
    static constexpr std::size_t kMaxPayload = 1024;

    void feed(std::span<const std::uint8_t> bytes, double now);

    // The next complete frame, or nothing until more bytes arrive.
    std::optional<ParsedFrame> next();

    // Forget a partly received frame (the line went quiet in the middle of it).
    void clear();

    bool empty() const { return buffer_.empty(); }
    double lastFeedTime() const { return lastFeed_; }
    // Bytes thrown away while hunting for a valid header, since start.
    std::size_t skippedBytes() const { return skipped_; }

private:
    void consume(std::size_t n);
    double frontTime() const;

    std::deque<std::uint8_t> buffer_;
    // Arrival time of the buffered bytes, one entry per feed: (bytes left, time).
    std::deque<std::pair<std::size_t, double>> arrivals_;
    double lastFeed_ = 0.0;
    std::size_t skipped_ = 0;
};

} // namespace tsim
