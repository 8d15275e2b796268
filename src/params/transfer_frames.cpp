/*
 * Builds the frame list of a parameter set and the operator's plausibility texts.
 * ParameterFramePlan puts the parameter block first and then one frame per teach-row part,
 * numbering their arguments on from the set. The two message functions share one formatter and
 * differ only in their tail.
 */
#include "params/transfer_frames.h"

#include <cstdio>

namespace {

constexpr const char* kPlausibilityHead = "INFO!\n";
constexpr const char* kRamPlausibilityTail =
    " PARAMETER IN RAM DID NOT PASS PLAUSIBILITY CHECK AND WERE SET TO DEFAULT VALUE!";
constexpr const char* kEepromPlausibilityTail =
    " PARAMETER FROM EEPROM DID NOT PASS PLAUSIBILITY CHECK AND WERE SET TO DEFAULT VALUE!";

std::string PlausibilityMessage(int count, const char* tail) {
    char text[160];
    std::snprintf(text, sizeof text, "%s%d%s", kPlausibilityHead, count, tail);
    return text;
}

} // namespace

std::vector<ParameterFrame> ParameterFramePlan(uint16_t set, int teachRows, int teachRowFrames) {
    std::vector<ParameterFrame> frames;
    if (teachRows < 1 || teachRowFrames < 1) {
        return frames;
    }
    ParameterFrame block;
    block.argument = set;
    block.parameterBlock = true;
    frames.push_back(block);
    for (int i = 0; i < teachRowFrames; ++i) {
        ParameterFrame rows;
        // Teach frames of set s start at s * frames + 2: with two frames, set 0 uses 2 and 3 and
        // set 1 uses 4 and 5; with one frame, set 1 uses 3.
        rows.argument = static_cast<uint16_t>(set * teachRowFrames + 2 + i);
        rows.teachWords = TeachFrameWords(teachRows, teachRowFrames, i);
        // One part without words voids the whole plan, so a caller never gets the block without
        // its teach rows.
        if (rows.teachWords.wordCount <= 0) {
            return {};
        }
        frames.push_back(rows);
    }
    return frames;
}

std::string RamPlausibilityMessage(int count) {
    return PlausibilityMessage(count, kRamPlausibilityTail);
}

std::string EepromPlausibilityMessage(int count) {
    return PlausibilityMessage(count, kEepromPlausibilityTail);
}
