#pragma once

// The parameter block (17 words) and the teach-row block (64 rows of 8 words), held in
// memory exactly as the words travel to and from the sensor, so that a transfer is a
// plain copy of words. One copy of each block serves both parameter sets.
//
// This header and its source touch no panel: the word layout, the wire image of the teach
// rows and its frames, and the copies between the blocks and a word area.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kParameterWordCount = 17;
inline constexpr int kMaxTeachRows = 64;
inline constexpr int kTeachRowWordCount = 8;
inline constexpr int kTeachBlockWordCount = kMaxTeachRows * kTeachRowWordCount; // 512
inline constexpr int kTeachCellCount = 5; // words 0 to 4 of a row

// The words of the parameter block, in wire order.
enum ParameterWord : int {
    PW_POWER = 0,
    PW_POWER_MODE = 1,
    PW_AVERAGE = 2,
    PW_EVALUATION_MODE = 3,
    PW_HOLD_FAIL = 4,
    PW_INTLIM = 5,
    PW_MAX_VEC_NO = 6,
    PW_DIGITAL_OUTMODE = 7,
    PW_TRIGGER = 8,
    PW_EXTERN_TEACH = 9,
    PW_CALCULATION_MODE = 10,
    PW_DYNWIN_LO = 11,
    PW_DYNWIN_HI = 12,
    PW_COLOR_GROUP = 13,
    PW_LED_MODE = 14,
    PW_GAIN = 15,
    PW_INTEGRAL = 16,
};

// The words of one teach row.
enum TeachRowWord : int {
    TRW_CELL0 = 0, // cells 0 to 4: words 0 to 4
    TRW_GROUP = 5,
    TRW_HOLD = 6,
    TRW_SPARE = 7, // never shown nor edited; goes back to the sensor as it came
};

struct ParameterBlocks {
    uint16_t parameters[kParameterWordCount] = {};
    // Row r, word w is teachRows[r * kTeachRowWordCount + w]: the wire image itself.
    uint16_t teachRows[kTeachBlockWordCount] = {};
};

// The program's one copy of the blocks.
ParameterBlocks& Blocks();

// Word w of teach row r. Row and word must lie inside the block.
uint16_t& TeachWord(ParameterBlocks& blocks, int row, int word);
uint16_t TeachWord(const ParameterBlocks& blocks, int row, int word);

// The part of the teach-row image that one frame carries: words firstWord to
// firstWord + wordCount - 1. An empty range (wordCount 0) means no such frame.
struct TeachFrameRange {
    int firstWord = 0;
    int wordCount = 0;
};

// The teach rows split over frameCount frames in row order, each frame but the last
// carrying the same number of whole rows: 64 rows in 2 frames are words 0-255 and
// 256-511; 31 rows in 1 frame are words 0-247. A row count outside 0..64, a frame count
// below 1 or a frame index outside 0..frameCount-1 give an empty range.
TeachFrameRange TeachFrameWords(int teachRows, int frameCount, int frameIndex);

// Copies the words of a frame from the teach-row block into `dest`, from its first word.
// Returns the number of words copied, or -1 (nothing copied) when the range is empty or
// outside the block, or `dest` is too small for it.
int CopyTeachFrameToWords(const ParameterBlocks& blocks, TeachFrameRange range,
                          std::span<uint16_t> dest);

// Copies a frame's words from `source` (from its first word) into the teach-row block.
// Returns the number of words copied, or -1 and leaves the block unchanged when the range
// is empty or outside the block, or `source` holds fewer words than the frame: a short
// reply never mixes with older rows.
int CopyWordsToTeachFrame(ParameterBlocks& blocks, TeachFrameRange range,
                          std::span<const uint16_t> source);

// The 17 parameter words to `dest` / from `source`. Return 17, or -1 with nothing copied
// when the area is shorter than the block.
int CopyParametersToWords(const ParameterBlocks& blocks, std::span<uint16_t> dest);
int CopyWordsToParameters(ParameterBlocks& blocks, std::span<const uint16_t> source);
