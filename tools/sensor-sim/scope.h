#pragma once

// The sensor's fast triggered trace ("scan"): 128 samples of three analog channels and of
// the two digital outputs, stored in ring buffers, sent as four blocks of 129 words
// (128 ring words, then the ring position of the trigger sample).
//
// The simulated trace shows a target change at the trigger: before it the light of the
// scan start, after it a second colour. For the edge modes the blue channel is pushed
// below/above TRIGGER LEVEL around the edge so that the trigger condition really holds;
// for INTERNAL C-No.0 the second colour is taught row 0 (when one is taught).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sensor-sim/evaluation.h"
#include "sensor-sim/params.h"

namespace tsim {

inline constexpr int kScopeSamples = 128;
inline constexpr int kScopeBlockWords = kScopeSamples + 1;

struct ScopeSettings {
    std::uint16_t triggerMode = 0; // 0 single shot, 1 rising, 2 falling, 3 colour 0, 4 IN0
    std::uint16_t preTrigger = 0;
    std::uint16_t level = 0;
    std::uint16_t scanRate = 1;
    std::uint16_t recordSignal = 0; // 0 RGB, 1 colour coordinates
};

// The five settings words; nothing when the payload is not 10 bytes or a mode is unknown.
std::optional<ScopeSettings> parseScopeSettings(std::span<const std::uint8_t> payload);

// Trace index of the trigger sample (pre-trigger values taken modulo the ring size, as
// the reader unrolls them); 0 in single shot.
int triggerSampleIndex(const ScopeSettings& settings);

// The 128 samples in time order (index 0 oldest), as calibrated channels.
std::array<Rgb, kScopeSamples> scopeTrace(const ScopeSettings& settings, const Rgb& before,
                                          const Rgb& after);

// The four blocks as the sensor sends them. ringTrigger is the ring position where the
// trigger sample was stored (ignored in single shot, where the ring starts at 0).
std::array<std::vector<std::uint16_t>, 4> scopeBlocks(const ScopeSettings& settings,
                                                      std::span<const Rgb> trace,
                                                      const ParameterSet& set, int rows,
                                                      std::uint16_t ringTrigger);

} // namespace tsim
