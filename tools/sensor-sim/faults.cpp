/*
 * Parses fault names and applies the armed fault to outgoing frames. FaultInjector holds one
 * FaultRequest. Its caller asks statusInstead before carrying out an order, and statusInstead acts
 * only for a status fault; shape rewrites each outgoing frame and reports whether to close. Both
 * of them count the request down through spend, which disarms it. ReplyOrderOverride keeps its own
 * order and count and re-encodes replies under that order byte.
 */
#include "sensor-sim/faults.h"

#include <charconv>

namespace tsim {

std::optional<FaultRequest> parseFaultKind(std::string_view name) {
    FaultRequest request;
    if (name == "none") {
        request.kind = FaultKind::None;
    } else if (name == "bad-header") {
        request.kind = FaultKind::BadHeader;
    } else if (name == "bad-data") {
        request.kind = FaultKind::BadData;
    } else if (name == "silence") {
        request.kind = FaultKind::Silence;
    } else if (name == "cut") {
        request.kind = FaultKind::Cut;
    } else if (name == "short") {
        request.kind = FaultKind::Short;
    } else if (name == "close") {
        request.kind = FaultKind::Close;
    } else if (name == "close-after") {
        request.kind = FaultKind::CloseAfter;
    } else if (name == "close-mid") {
        request.kind = FaultKind::CloseMid;
    } else if (name == "garbage") {
        request.kind = FaultKind::Garbage;
    } else if (name.starts_with("status")) {
        // The digits may follow an optional dash and must fill the rest of the name and fit in 16
        // bits. status-12 and status12 give 12; status and status-70000 are rejected. The count
        // stays 1.
        std::string_view digits = name.substr(6);
        if (digits.starts_with('-')) {
            digits.remove_prefix(1);
        }
        unsigned value = 0;
        const auto [end, err] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || err != std::errc{} || end != digits.data() + digits.size() ||
            value > 0xFFFF) {
            return std::nullopt;
        }
        request.kind = FaultKind::Status;
        request.status = static_cast<std::uint16_t>(value);
    } else {
        return std::nullopt;
    }
    return request;
}

std::string faultName(const FaultRequest& request) {
    switch (request.kind) {
    case FaultKind::None:
        return "none";
    case FaultKind::BadHeader:
        return "bad-header";
    case FaultKind::BadData:
        return "bad-data";
    case FaultKind::Silence:
        return "silence";
    case FaultKind::Cut:
        return "cut";
    case FaultKind::Short:
        return "short";
    case FaultKind::Close:
        return "close";
    case FaultKind::CloseAfter:
        return "close-after";
    case FaultKind::CloseMid:
        return "close-mid";
    case FaultKind::Garbage:
        return "garbage";
    case FaultKind::Status:
        // Always writes the dashed form, which parseFaultKind reads back.
        return "status-" + std::to_string(request.status);
    }
    return "none";
}

void FaultInjector::arm(const FaultRequest& request) {
    armed_ = request;
    // A negative count becomes 1; a count of 0 stays and means until cleared.
    if (armed_.count < 0) {
        armed_.count = 1;
    }
}

void FaultInjector::spend() {
    // Count 0 never runs down, so the fault stays until clear() or another arm().
    if (armed_.count == 0) {
        return; // until cleared
    }
    if (--armed_.count == 0) {
        armed_ = {};
    }
}

std::optional<std::uint16_t> FaultInjector::statusInstead() {
    if (armed_.kind != FaultKind::Status) {
        return std::nullopt;
    }
    const std::uint16_t status = armed_.status;
    spend();
    return status;
}

FaultInjector::Outcome FaultInjector::shape(Bytes frame) {
    // A fault that needs a payload leaves a header-only frame as it is and does not spend, so it
    // waits for the next frame that has one.
    const bool hasPayload = frame.size() > kHeaderSize;
    Outcome out;
    switch (armed_.kind) {
    case FaultKind::None:
    case FaultKind::Status: // acts before the order, see statusInstead()
        break;
    case FaultKind::BadHeader:
        frame[7] = static_cast<std::uint8_t>(frame[7] ^ 0xFF);
        spend();
        break;
    case FaultKind::BadData:
        if (hasPayload) {
            frame[kHeaderSize] = static_cast<std::uint8_t>(frame[kHeaderSize] ^ 0xFF);
            spend();
        }
        break;
    case FaultKind::Silence:
        spend();
        return out;
    case FaultKind::Cut:
        if (hasPayload) {
            const std::size_t payload = frame.size() - kHeaderSize;
            // A 10-byte payload is cut to 5 bytes behind the intact header, so the header
            // announces more than arrives.
            frame.resize(kHeaderSize + payload / 2);
            spend();
        }
        break;
    case FaultKind::Short:
        if (hasPayload) {
            // A whole, valid frame of its own: the header announces the shorter payload and
            // both checksums hold. Whole words only, so a record loses its last words.
            const std::size_t words = (frame.size() - kHeaderSize) / 2;
            // Half the payload, rounded down to whole words: 10 bytes (5 words) keep 4 bytes, 12
            // bytes keep 6.
            const std::size_t keptBytes = (words / 2) * 2;
            const std::span<const std::uint8_t> header(frame.data(), kHeaderSize);
            frame =
                encodeFrame(headerOrder(header), headerArgument(header),
                            std::span<const std::uint8_t>(frame.data() + kHeaderSize, keptBytes));
            spend();
        }
        break;
    case FaultKind::Close:
        spend();
        out.close = true;
        // Close sends nothing. close-after and close-mid continue below to send their bytes first.
        return out;
    case FaultKind::CloseAfter:
        spend();
        out.close = true;
        break;
    case FaultKind::CloseMid:
        spend();
        // Halves the whole frame, header included: 20 bytes become 10.
        frame.resize(frame.size() / 2);
        out.close = true;
        break;
    case FaultKind::Garbage: {
        spend();
        // A fixed pattern that never holds 0x55: the frame behind it is intact.
        Bytes burst(kGarbageBurstSize);
        for (std::size_t i = 0; i < burst.size(); ++i) {
            const auto b = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
            // Any byte equal to the start byte is replaced, so a reader looking for a frame start
            // skips the whole burst.
            burst[i] = b == kStartByte ? static_cast<std::uint8_t>(0xAA) : b;
        }
        burst.insert(burst.end(), frame.begin(), frame.end());
        frame = std::move(burst);
        break;
    }
    }
    out.bytes = std::move(frame);
    return out;
}

void ReplyOrderOverride::arm(std::uint8_t order, int count) {
    order_ = order;
    // Arming order 0 leaves replies unchanged, because apply passes them through.
    count_ = count < 0 ? 1 : count;
}

Bytes ReplyOrderOverride::apply(Bytes reply) {
    // When no order is set, or the reply is shorter than a header, the reply passes through and no
    // count is spent.
    if (order_ == 0 || reply.size() < kHeaderSize) {
        return reply;
    }
    const std::span<const std::uint8_t> header(reply.data(), kHeaderSize);
    Bytes out = encodeFrame(
        order_, headerArgument(header),
        std::span<const std::uint8_t>(reply.data() + kHeaderSize, reply.size() - kHeaderSize));
    // A count of 0 keeps the override until cleared; otherwise it clears itself when the count
    // reaches 0.
    if (count_ != 0 && --count_ == 0) {
        order_ = 0;
    }
    return out;
}

} // namespace tsim
