/*
 * Bounds every read of a received frame by the area size: how many bytes may still arrive, the
 * payload text up to its zero byte, and the payload as little-endian words. The length a reply
 * announces can only shorten a copy, never carry it past the area.
 */
#include "link/reply.h"

#include <algorithm>
#include <climits>

#include "link/frame.h"

namespace {

// Payload bytes that lie inside the area.
std::size_t PayloadInArea(std::size_t areaSize, std::size_t payloadLength) {
    return areaSize <= kHeaderSize ? 0 : std::min(payloadLength, areaSize - kHeaderSize);
}

} // namespace

int ReceiveRoom(int received, std::size_t areaSize) {
    // The cap at INT_MAX keeps the int result from overflowing for very large areas.
    const std::size_t size = std::min<std::size_t>(areaSize, INT_MAX);
    if (received < 0 || static_cast<std::size_t>(received) >= size) {
        return 0;
    }
    return static_cast<int>(size - static_cast<std::size_t>(received));
}

std::size_t CopyReplyText(const uint8_t* area, std::size_t areaSize, std::size_t payloadLength,
                          char* out, std::size_t outSize) {
    if (out == nullptr || outSize == 0) {
        return 0;
    }
    const std::size_t available = area == nullptr ? 0 : PayloadInArea(areaSize, payloadLength);
    std::size_t n = 0;
    // Keeping n + 1 below outSize leaves room for the terminator, so an outSize of 1 gives an
    // empty string.
    while (n + 1 < outSize && n < available && area[kHeaderSize + n] != 0) {
        out[n] = static_cast<char>(area[kHeaderSize + n]);
        ++n;
    }
    out[n] = '\0';
    return n;
}

std::size_t CopyReplyWords(const uint8_t* area, std::size_t areaSize, std::size_t payloadLength,
                           uint16_t* dest, std::size_t destWords) {
    if (area == nullptr || dest == nullptr) {
        return 0;
    }
    // An odd payload length drops its last byte: 7 bytes give 3 words.
    const std::size_t words = std::min(PayloadInArea(areaSize, payloadLength) / 2, destWords);
    const uint8_t* payload = area + kHeaderSize;
    for (std::size_t i = 0; i < words; ++i) {
        dest[i] = static_cast<uint16_t>(payload[2 * i] | (payload[2 * i + 1] << 8));
    }
    return words;
}
