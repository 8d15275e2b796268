/*
 * Keeps the program's one copy of the parameter and teach-row blocks and copies words between it
 * and caller buffers. Teach rows lie in one flat array of eight-word rows, and TeachFrameWords
 * maps a row count and frame index to the word range that the frame copies check before they copy.
 */
#include "params/parameter_block.h"

#include <algorithm>
#include <cassert>

ParameterBlocks& Blocks() {
    static ParameterBlocks blocks;
    return blocks;
}

uint16_t& TeachWord(ParameterBlocks& blocks, int row, int word) {
    assert(row >= 0 && row < kMaxTeachRows && word >= 0 && word < kTeachRowWordCount);
    // Row-major: row 3, word 6 is teachRows[3 * 8 + 6], index 30.
    return blocks.teachRows[row * kTeachRowWordCount + word];
}

uint16_t TeachWord(const ParameterBlocks& blocks, int row, int word) {
    assert(row >= 0 && row < kMaxTeachRows && word >= 0 && word < kTeachRowWordCount);
    return blocks.teachRows[row * kTeachRowWordCount + word];
}

TeachFrameRange TeachFrameWords(int teachRows, int frameCount, int frameIndex) {
    if (teachRows < 0 || teachRows > kMaxTeachRows || frameCount < 1 || frameIndex < 0 ||
        frameIndex >= frameCount) {
        return {};
    }
    // Rounds up: 31 rows over 2 frames gives 16 rows per frame; 0 rows gives 0 and so an empty
    // range.
    const int rowsPerFrame = (teachRows + frameCount - 1) / frameCount;
    // Frame 1 of that split starts at row 16, word 128, and ends at row 31, carrying 120 words;
    // the min keeps a frame past the last row empty instead of beyond it.
    const int firstRow = std::min(teachRows, frameIndex * rowsPerFrame);
    const int endRow = std::min(teachRows, firstRow + rowsPerFrame);
    return {firstRow * kTeachRowWordCount, (endRow - firstRow) * kTeachRowWordCount};
}

namespace {

bool InsideBlock(TeachFrameRange range) {
    // Comparing with 512 - wordCount avoids overflow in firstWord + wordCount; a zero count fails,
    // so an empty range copies nothing.
    return range.wordCount > 0 && range.firstWord >= 0 &&
           range.firstWord <= kTeachBlockWordCount - range.wordCount;
}

} // namespace

int CopyTeachFrameToWords(const ParameterBlocks& blocks, TeachFrameRange range,
                          std::span<uint16_t> dest) {
    if (!InsideBlock(range) || dest.size() < static_cast<std::size_t>(range.wordCount)) {
        return -1;
    }
    const uint16_t* first = blocks.teachRows + range.firstWord;
    std::copy(first, first + range.wordCount, dest.begin());
    return range.wordCount;
}

int CopyWordsToTeachFrame(ParameterBlocks& blocks, TeachFrameRange range,
                          std::span<const uint16_t> source) {
    if (!InsideBlock(range) || source.size() < static_cast<std::size_t>(range.wordCount)) {
        return -1;
    }
    std::copy(source.begin(), source.begin() + range.wordCount, blocks.teachRows + range.firstWord);
    return range.wordCount;
}

int CopyParametersToWords(const ParameterBlocks& blocks, std::span<uint16_t> dest) {
    if (dest.size() < static_cast<std::size_t>(kParameterWordCount)) {
        return -1;
    }
    std::copy(std::begin(blocks.parameters), std::end(blocks.parameters), dest.begin());
    return kParameterWordCount;
}

int CopyWordsToParameters(ParameterBlocks& blocks, std::span<const uint16_t> source) {
    if (source.size() < static_cast<std::size_t>(kParameterWordCount)) {
        return -1;
    }
    std::copy(source.begin(), source.begin() + kParameterWordCount, blocks.parameters);
    return kParameterWordCount;
}
