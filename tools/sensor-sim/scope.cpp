/*
 * Builds the simulated scope capture. parseScopeSettings turns the five-word order payload into
 * settings, scopeTrace lays out 128 samples that switch from one colour to another at the trigger
 * index, and scopeBlocks turns that trace into the four 129-word reply blocks in ring order. Both
 * scopeTrace and scopeBlocks place the trigger sample with triggerSampleIndex, so the edge in the
 * trace and the reported trigger ring position agree.
 */
#include "sensor-sim/scope.h"

#include <algorithm>

#include "sensor-sim/frame.h"

namespace tsim {

std::optional<ScopeSettings> parseScopeSettings(std::span<const std::uint8_t> payload) {
    if (payload.size() != 10) {
        return std::nullopt;
    }
    const std::vector<std::uint16_t> w = bytesToWords(payload);
    ScopeSettings s;
    s.triggerMode = w[0];
    s.preTrigger = w[1];
    s.level = w[2];
    // A scan rate of zero is stored as 1, because the sensor multiplies its capture time by this
    // value.
    s.scanRate = std::max<std::uint16_t>(w[3], 1);
    s.recordSignal = w[4];
    if (s.triggerMode > 4 || s.recordSignal > 1) {
        return std::nullopt;
    }
    return s;
}

int triggerSampleIndex(const ScopeSettings& settings) {
    // Example: preTrigger 300 in a rising mode gives trace index 300 % 128 = 44.
    return settings.triggerMode == 0 ? 0 : settings.preTrigger % kScopeSamples;
}

std::array<Rgb, kScopeSamples> scopeTrace(const ScopeSettings& settings, const Rgb& before,
                                          const Rgb& after) {
    Rgb lo = before;
    Rgb hi = after;
    constexpr int kMargin = 200;
    const int level = settings.level;
    // Example, rising with level 1000: blue before the edge is capped at 800 and blue after it is
    // raised to at least 1200, each kept inside 0..4095.
    if (settings.triggerMode == 1) { // rising: blue below the level, then above it
        lo.b = std::max(0, std::min(lo.b, level - kMargin));
        hi.b = std::min(4095, std::max(hi.b, level + kMargin));
    } else if (settings.triggerMode == 2) { // falling: the reverse
        lo.b = std::min(4095, std::max(lo.b, level + kMargin));
        hi.b = std::max(0, std::min(hi.b, level - kMargin));
    }
    // Single shot starts recording at once: show the change half way through.
    const int edge = settings.triggerMode == 0 ? kScopeSamples / 2 : triggerSampleIndex(settings);
    std::array<Rgb, kScopeSamples> trace{};
    for (int i = 0; i < kScopeSamples; ++i) {
        trace[static_cast<std::size_t>(i)] = i < edge ? lo : hi;
    }
    return trace;
}

std::array<std::vector<std::uint16_t>, 4> scopeBlocks(const ScopeSettings& settings,
                                                      std::span<const Rgb> trace,
                                                      const ParameterSet& set, int rows,
                                                      std::uint16_t ringTrigger) {
    std::array<std::vector<std::uint16_t>, 4> blocks;
    for (auto& block : blocks) {
        block.assign(kScopeBlockWords, 0);
    }
    const bool singleShot = settings.triggerMode == 0;
    // ringStart is the ring slot of trace sample 0, chosen so that the trigger sample lands at
    // ringTrigger; adding 256 keeps the sum non-negative before the modulo. Example: ringTrigger 5
    // and trigger index 44 give 5 - 44 + 256 = 217, and sample 44 goes to (217 + 44) % 128 = 5.
    const int ringStart =
        singleShot ? 0 : (ringTrigger - triggerSampleIndex(settings) + 2 * kScopeSamples);
    const int calc = set.block[kCalculationMode];
    for (int i = 0; i < kScopeSamples && i < static_cast<int>(trace.size()); ++i) {
        const Rgb& rgb = trace[static_cast<std::size_t>(i)];
        // Coordinates are worked out for every sample because the output evaluation needs them
        // even when RGB is recorded.
        const Coordinates point = coordinatesFor(calc, rgb);
        const auto ring = static_cast<std::size_t>((ringStart + i) % kScopeSamples);
        if (settings.recordSignal == 1) {
            blocks[0][ring] = static_cast<std::uint16_t>(point.c1);
            blocks[1][ring] = static_cast<std::uint16_t>(point.c2);
            blocks[2][ring] = static_cast<std::uint16_t>(point.c3);
        } else {
            blocks[0][ring] = static_cast<std::uint16_t>(rgb.r);
            blocks[1][ring] = static_cast<std::uint16_t>(rgb.g);
            blocks[2][ring] = static_cast<std::uint16_t>(rgb.b);
        }
        // The fourth block always holds the output bits evaluated from the sample with the scan's
        // parameter set, whichever signal the first three carry.
        blocks[3][ring] = outputBits(set, evaluate(set, rows, rgb, point));
    }
    // Word 128 of every block carries the trigger ring position; single shot reports 0 because its
    // ring starts there.
    const std::uint16_t trig =
        singleShot ? 0 : static_cast<std::uint16_t>(ringTrigger % kScopeSamples);
    for (auto& block : blocks) {
        block[kScopeSamples] = trig;
    }
    return blocks;
}

} // namespace tsim
