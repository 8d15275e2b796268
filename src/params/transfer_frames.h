#pragma once

// The frames of a parameter transfer and the operator's texts for the sensor's
// plausibility counts. Pure: no panel, no link.
//
// A parameter set s travels as its parameter block (argument s) followed by the teach
// rows, split over the version's teach frames: two frames with arguments s * 2 + 2 and
// s * 2 + 3 for 64 rows, one frame with argument s + 2 for 31 rows.

#include <cstdint>
#include <string>
#include <vector>

#include "params/parameter_block.h"

struct ParameterFrame {
    uint16_t argument = 0;
    bool parameterBlock = false; // the 17 parameter words; otherwise teachWords
    TeachFrameRange teachWords;  // the part of the teach-row image this frame carries

    int WordCount() const { return parameterBlock ? kParameterWordCount : teachWords.wordCount; }
};

// The frames that carry parameter set `set` in transfer order: the parameter block, then
// the teach rows in teachRowFrames frames. Empty when the teach rows cannot be split that
// way (a row count outside 1..64 or fewer than 1 frame).
std::vector<ParameterFrame> ParameterFramePlan(uint16_t set, int teachRows, int teachRowFrames);

// What the operator is told when the sensor replaced `count` values by their defaults: after
// a write to its RAM, and after loading its EEPROM.
std::string RamPlausibilityMessage(int count);
std::string EepromPlausibilityMessage(int count);
