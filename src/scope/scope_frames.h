#pragma once

// The scope's pure parts: the five settings words of a scan request, the unrolling of a
// block's ring buffer around its trigger, the check of a block received over TCP, and the
// two digital lines. Functions over caller-given memory: no panel, no link.

#include <cstddef>
#include <cstdint>

inline constexpr int kScopeSamples = 128;
// A block: 128 ring words, then the ring position of the trigger sample.
inline constexpr int kScopeBlockWords = kScopeSamples + 1;
inline constexpr int kScopeBlockPayload = kScopeBlockWords * 2; // 258 bytes
inline constexpr int kScopeBlockBytes = 8 + kScopeBlockPayload; // 266 bytes on the wire
inline constexpr int kScopeBlockCount = 4;
inline constexpr int kScopeSettingsWords = 5;

enum TriggerMode : uint16_t {
    TRIGGER_SINGLE_SHOT = 0,
    TRIGGER_RISING_EDGE = 1,
    TRIGGER_FALLING_EDGE = 2,
    TRIGGER_INTERNAL_C0 = 3,
    TRIGGER_EXTERNAL_IN0 = 4,
};

// The settings of the scope page, read at the moment of use.
struct ScopeSettings {
    uint16_t triggerMode = 0;
    uint16_t preTrigger = 0;
    uint16_t triggerLevel = 0;
    uint16_t scanRate = 1;
    uint16_t recordSignal = 0;
};

// The payload of a scan request, in the order the sensor reads it: trigger mode,
// pre-trigger values, trigger level, scan rate, record signal.
void ScanRequestWords(const ScopeSettings& settings, uint16_t words[kScopeSettingsWords]);

// Which of the two trigger fields the mode leaves unused (dimmed).
struct TriggerFieldsDimmed {
    int triggerLevel;
    int preTrigger;
};
TriggerFieldsDimmed TriggerFieldsDimmedFor(uint16_t triggerMode);

// Trace in time order from a block's ring words (words[128] is the trigger index): in
// single shot the ring as stored; otherwise from 128 - preTrigger + trigger index on, so
// the trigger sample lands at trace index preTrigger.
void UnrollBlock(const uint16_t words[kScopeBlockWords], uint16_t triggerMode, uint16_t preTrigger,
                 uint16_t trace[kScopeSamples]);

enum BlockCheck : int {
    BLOCK_OK = 0,
    BLOCK_BAD_HEADER = 1, // invalid header, or one that announces no data
    BLOCK_BAD_DATA = 2,   // the data checksum fails, or the data would reach past the block
};
// Checks one block as received over TCP (header and data within `size` bytes) and, when it
// is good, copies its data words (at most destWords) into dest.
BlockCheck CheckScopeBlock(const uint8_t* block, std::size_t size, uint16_t* dest,
                           std::size_t destWords);

// The two digital lines of the fourth trace: bit 0 lifted by 2, and bit 1.
void DigitalLines(const uint16_t trace[kScopeSamples], uint16_t bit0Line[kScopeSamples],
                  uint16_t bit1Line[kScopeSamples]);

// Upper end of the scope graph's Y axis: 10000 for the colour coordinates in the
// calculation modes whose coordinates reach that far (1 and 3), else 4100.
double ScopeYAxisMax(uint16_t recordSignal, int calculationMode);
