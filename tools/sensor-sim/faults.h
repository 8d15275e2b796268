#pragma once

// Faults injected on request into what the sensor sends. One fault is armed at a time;
// it applies to the next COUNT frames it fits (0 = until cleared), then disarms itself.
//
//   bad-header  header checksum broken           any frame
//   bad-data    a payload byte broken             frames with a payload
//   silence     the frame is not sent             any frame
//   cut         header intact, half the payload   frames with a payload
//   short       a valid frame carrying only the first half of the payload (words)
//                                                 frames with a payload
//   close       TCP: the connection is closed instead; pty: as silence
//   close-after TCP: the whole reply, then the connection is closed; pty: the reply only
//   close-mid   TCP: the first half of the frame, then the connection is closed; pty: the
//               first half only                   any frame
//   garbage     a burst of bytes that hold no frame start, then the frame   any frame
//   status-N    a status reply (order 0, argument N) instead of the reply; the order is
//               not carried out                   replies to orders only

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sensor-sim/frame.h"

namespace tsim {

enum class FaultKind {
    None,
    BadHeader,
    BadData,
    Silence,
    Cut,
    Short,
    Close,
    CloseAfter,
    CloseMid,
    Garbage,
    Status
};

// The bytes of the garbage fault: no 0x55 among them, so no reader can take them for the start
// of a frame.
inline constexpr std::size_t kGarbageBurstSize = 96;

struct FaultRequest {
    FaultKind kind = FaultKind::None;
    std::uint16_t status = 0; // for FaultKind::Status
    int count = 1;            // 0 = until cleared
};

// "bad-header", "bad-data", "silence", "cut", "short", "close", "close-after", "close-mid",
// "garbage", "none", "status-N" / "statusN".
std::optional<FaultRequest> parseFaultKind(std::string_view name);
std::string faultName(const FaultRequest& request);

class FaultInjector {
public:
    void arm(const FaultRequest& request);
    void clear() { armed_ = {}; }
    const FaultRequest& armed() const { return armed_; }

    // Before an order is carried out: the status code to answer instead, if armed.
    std::optional<std::uint16_t> statusInstead();

    struct Outcome {
        Bytes bytes;        // what goes on the line (possibly nothing)
        bool close = false; // close the connection (after the bytes, when there are any)
    };
    // Shape one outgoing frame, reply or unasked.
    Outcome shape(Bytes frame);

private:
    void spend();
    FaultRequest armed_;
};

// Replies to orders sent with another, non-zero order byte than the order they answer
// (argument and payload unchanged, checksums made to fit): the next COUNT replies, 0 = until
// cleared. Independent of the fault armed, and not applied to the frames the sensor sends
// on its own.
class ReplyOrderOverride {
public:
    void arm(std::uint8_t order, int count);
    void clear() { order_ = 0; }
    std::uint8_t order() const { return order_; }
    // The reply as it goes out.
    Bytes apply(Bytes reply);

private:
    std::uint8_t order_ = 0; // 0: replies carry the order they answer
    int count_ = 1;
};

} // namespace tsim
