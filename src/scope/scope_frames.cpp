/*
 * Builds the five scan request words and picks which trigger fields a mode dims. Unrolls a block's
 * ring buffer around its trigger index, checks blocks received over TCP, and splits the fourth
 * trace into two digital lines. Every function works only on memory the caller passes. The ring
 * wrap in UnrollBlock relies on kScopeSamples being a power of two.
 */
#include "scope/scope_frames.h"

#include "link/frame.h"
#include "link/reply.h"

void ScanRequestWords(const ScopeSettings& settings, uint16_t words[kScopeSettingsWords]) {
    words[0] = settings.triggerMode;
    words[1] = settings.preTrigger;
    words[2] = settings.triggerLevel;
    words[3] = settings.scanRate;
    words[4] = settings.recordSignal;
}

TriggerFieldsDimmed TriggerFieldsDimmedFor(uint16_t triggerMode) {
    switch (triggerMode) {
    case TRIGGER_SINGLE_SHOT:
        return {1, 1};
    case TRIGGER_RISING_EDGE:
    case TRIGGER_FALLING_EDGE:
        return {0, 0};
    default: // internal colour 0, external IN0: no level, but samples before the trigger
        return {1, 0};
    }
}

void UnrollBlock(const uint16_t words[kScopeBlockWords], uint16_t triggerMode, uint16_t preTrigger,
                 uint16_t trace[kScopeSamples]) {
    const uint16_t triggerIndex = words[kScopeSamples];
    uint16_t start = 0;
    if (triggerMode != TRIGGER_SINGLE_SHOT) {
        // For example, with preTrigger 20 and trigger index 5, start is 113; trace[20] reads
        // words[(113 + 20) & 127] = words[5], the trigger sample.
        start = static_cast<uint16_t>(kScopeSamples - preTrigger + triggerIndex);
    }
    for (int i = 0; i < kScopeSamples; ++i) {
        // The mask is applied before each read, so a start of 128 or more folds back into the
        // ring.
        start &= kScopeSamples - 1;
        trace[i] = words[start];
        ++start;
    }
}

BlockCheck CheckScopeBlock(const uint8_t* block, std::size_t size, uint16_t* dest,
                           std::size_t destWords) {
    if (size < kHeaderSize || !HeaderValid(block)) {
        return BLOCK_BAD_HEADER;
    }
    const ReplyFields fields = ReplyFieldsFromHeader(block);
    // A header that announces no data is treated as a bad header, not as an empty block.
    if (fields.length == 0) {
        return BLOCK_BAD_HEADER;
    }
    // A length beyond the block would take the next block's bytes as this one's data.
    if (!PayloadValid(block, size, fields)) {
        return BLOCK_BAD_DATA;
    }
    CopyReplyWords(block, size, fields.length, dest, destWords);
    return BLOCK_OK;
}

void DigitalLines(const uint16_t trace[kScopeSamples], uint16_t bit0Line[kScopeSamples],
                  uint16_t bit1Line[kScopeSamples]) {
    for (int i = 0; i < kScopeSamples; ++i) {
        // The lift keeps the lines apart: bit 0 lies at 2 or 3, bit 1 at 0 or 1. For example, a
        // sample of 3 gives 3 and 1.
        bit0Line[i] = static_cast<uint16_t>((trace[i] & 1U) + 2U);
        bit1Line[i] = static_cast<uint16_t>((trace[i] >> 1) & 1U);
    }
}

double ScopeYAxisMax(uint16_t recordSignal, int calculationMode) {
    // For example, record signal 1 in calculation mode 3 gives 10000; signal 0 in any mode gives
    // 4100.
    return recordSignal == 1 && (calculationMode == 1 || calculationMode == 3) ? 10000.0 : 4100.0;
}
