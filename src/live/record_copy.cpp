#include "live/record_copy.h"

#include <algorithm>

#include "link/reply.h"

int TakeRecordFromReply(const uint8_t* area, std::size_t areaSize, std::size_t payloadLength,
                        MeasurementState& state) {
    const std::size_t copied = CopyReplyWords(area, areaSize, payloadLength, state.copyArea,
                                              static_cast<std::size_t>(kRecordCopyWordCount));
    // Only the words this reply carried: the copy area may hold words of other replies
    // (hardware information, scope blocks) beyond them, which are no part of a record.
    const std::size_t recordWords = std::min(copied, static_cast<std::size_t>(kRecordWordCount));
    std::copy_n(state.copyArea, recordWords, state.record);
    return static_cast<int>(copied);
}

uint16_t RawSpread(uint16_t red, uint16_t green, uint16_t blue) {
    const uint16_t highest = std::max({red, green, blue});
    const uint16_t lowest = std::min({red, green, blue});
    return static_cast<uint16_t>(highest - lowest);
}
