// The blocks' word layout and the teach-row wire image, without panels.

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "params/parameter_block.h"

namespace {

// Every teach word gets a value that tells its row and word: row * 8 + word + 1.
ParameterBlocks NumberedBlocks() {
    // Each teach word gets r·8 + w + 1: row 0 spare gives 8, row 32 cell 0 gives 257, row 63 spare
    // gives 512. Parameter word w gets 0xA000 + w, so word 16 gives 0xA010.
    ParameterBlocks blocks;
    for (int r = 0; r < kMaxTeachRows; ++r) {
        for (int w = 0; w < kTeachRowWordCount; ++w) {
            TeachWord(blocks, r, w) = static_cast<uint16_t>(r * kTeachRowWordCount + w + 1);
        }
    }
    for (int w = 0; w < kParameterWordCount; ++w) {
        blocks.parameters[w] = static_cast<uint16_t>(0xA000 + w);
    }
    return blocks;
}

// The sizes follow from 16-bit words: 17 words · 2 = 34 bytes, and 64 rows · 8 words · 2 = 1024
// bytes. The last enumerators must be the last indexes.
TEST(ParameterBlockTest, SizesMatchTheWire) {
    EXPECT_EQ(sizeof(ParameterBlocks{}.parameters), 34u);
    EXPECT_EQ(sizeof(ParameterBlocks{}.teachRows), 1024u);
    EXPECT_EQ(PW_INTEGRAL, kParameterWordCount - 1);
    EXPECT_EQ(TRW_SPARE, kTeachRowWordCount - 1);
}

// The layout is row-major with 8 words per row. Row 1 GROUP is 1·8 + 5 = 13, row 32 cell 0 is 256,
// row 63 spare is 63·8 + 7 = 511. The const overload reads the same place.
TEST(ParameterBlockTest, TeachWordAddressesRowMajorImage) {
    ParameterBlocks blocks;
    TeachWord(blocks, 0, TRW_CELL0) = 11;
    TeachWord(blocks, 1, TRW_GROUP) = 22;
    TeachWord(blocks, 32, TRW_CELL0) = 33;
    TeachWord(blocks, 63, TRW_SPARE) = 44;
    EXPECT_EQ(blocks.teachRows[0], 11);
    EXPECT_EQ(blocks.teachRows[13], 22);
    EXPECT_EQ(blocks.teachRows[256], 33);
    EXPECT_EQ(blocks.teachRows[511], 44);
    const ParameterBlocks& constant = blocks;
    EXPECT_EQ(TeachWord(constant, 1, TRW_GROUP), 22);
}

// `rows` and `frames` describe the split, and `index` is the frame asked for. `firstWord` and
// `wordCount` are the expected range, in words of the teach image.
struct FrameCase {
    int rows;
    int frames;
    int index;
    int firstWord;
    int wordCount;
};

// Printed as a test parameter by its numbers.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.rows << " rows, " << c.frames << " frames, frame " << c.index;
}

class TeachFrameWordsTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TeachFrameWordsTest, GivesTheFramesWords) {
    const FrameCase c = GetParam();
    const TeachFrameRange range = TeachFrameWords(c.rows, c.frames, c.index);
    EXPECT_EQ(range.firstWord, c.firstWord);
    EXPECT_EQ(range.wordCount, c.wordCount);
}

// For 64 rows there are 512 words, so two frames carry 256 each. For 31 rows there are 248 words:
// frame 1 starts at word 128 (16 rows) and carries 248 − 128 = 120. Every invalid input, and zero
// rows, gives the empty range {0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeachFrameWordsTest,
    ::testing::Values(FrameCase{64, 2, 0, 0, 256},   // rows 0-31
                      FrameCase{64, 2, 1, 256, 256}, // rows 32-63
                      FrameCase{31, 1, 0, 0, 248},   // version 1.0: one frame
                      FrameCase{64, 1, 0, 0, 512},   // whole block at once
                      FrameCase{31, 2, 1, 128, 120}, // odd count: last frame shorter
                      FrameCase{64, 2, 2, 0, 0},     // no third frame
                      FrameCase{64, 2, -1, 0, 0},    // negative index
                      FrameCase{65, 2, 0, 0, 0},     // more rows than the block holds
                      FrameCase{-1, 1, 0, 0, 0},     // negative row count
                      FrameCase{64, 0, 0, 0, 0},     // no frames
                      FrameCase{0, 1, 0, 0, 0}));    // no rows: nothing to carry

// Both areas start at 0xFFFF, so an uncopied word would show. The spare word travels with its row.
TEST(TeachImageTest, TwoHalvesCarryTheRowsInRowOrder) {
    const ParameterBlocks blocks = NumberedBlocks();
    std::vector<uint16_t> first(256, 0xFFFF);
    std::vector<uint16_t> second(256, 0xFFFF);
    ASSERT_EQ(CopyTeachFrameToWords(blocks, TeachFrameWords(64, 2, 0), first), 256);
    ASSERT_EQ(CopyTeachFrameToWords(blocks, TeachFrameWords(64, 2, 1), second), 256);
    for (int i = 0; i < 256; ++i) {
        // word i of the first half is row i / 8, word i % 8; the second half starts at row 32.
        EXPECT_EQ(first[i], TeachWord(blocks, i / 8, i % 8)) << i;
        EXPECT_EQ(second[i], TeachWord(blocks, 32 + i / 8, i % 8)) << i;
    }
    EXPECT_EQ(first[7], 8);      // row 0's spare word travels too
    EXPECT_EQ(second[0], 257);   // row 32, cell 0
    EXPECT_EQ(second[255], 512); // row 63, spare
}

// Staging holds 1024 words, but only its first 256 are handed back each time. Two halves rebuild
// all 512 words.
TEST(TeachImageTest, HalvesReadBackRebuildTheBlock) {
    const ParameterBlocks sent = NumberedBlocks();
    std::vector<uint16_t> staging(1024, 0);
    ParameterBlocks received;
    for (int half = 0; half < 2; ++half) {
        const TeachFrameRange range = TeachFrameWords(64, 2, half);
        ASSERT_EQ(CopyTeachFrameToWords(sent, range, staging), 256);
        ASSERT_EQ(CopyWordsToTeachFrame(received, range, std::span(staging).first(256)), 256);
    }
    EXPECT_TRUE(std::equal(std::begin(sent.teachRows), std::end(sent.teachRows),
                           std::begin(received.teachRows)));
}

// Writing frame 1 touches rows 32 to 63 only. Row 31 spare keeps 31·8 + 7 + 1 = 256.
TEST(TeachImageTest, SecondHalfLeavesFirstRowsAlone) {
    ParameterBlocks blocks = NumberedBlocks();
    const std::vector<uint16_t> words(256, 7);
    ASSERT_EQ(CopyWordsToTeachFrame(blocks, TeachFrameWords(64, 2, 1), words), 256);
    EXPECT_EQ(TeachWord(blocks, 31, TRW_SPARE), 256); // last word of the first half kept
    EXPECT_EQ(TeachWord(blocks, 32, TRW_CELL0), 7);
    EXPECT_EQ(TeachWord(blocks, 63, TRW_SPARE), 7);
}

// The version 1.0 image is 31·8 = 248 words. A longer area is accepted, but only 248 words are
// taken. Row 31 cell 0 (249) and row 63 spare (512) keep their values.
TEST(TeachImageTest, Version10ImageIs31RowsAndLeavesTheRestAlone) {
    ParameterBlocks blocks = NumberedBlocks();
    const TeachFrameRange range = TeachFrameWords(31, 1, 0);
    std::vector<uint16_t> image(248);
    ASSERT_EQ(CopyTeachFrameToWords(blocks, range, image), 248);
    EXPECT_EQ(image.back(), TeachWord(blocks, 30, TRW_SPARE));

    std::vector<uint16_t> incoming(300, 9); // a longer area: only 248 words are taken
    ASSERT_EQ(CopyWordsToTeachFrame(blocks, range, incoming), 248);
    EXPECT_EQ(TeachWord(blocks, 30, TRW_SPARE), 9);
    EXPECT_EQ(TeachWord(blocks, 31, TRW_CELL0), 249); // row 31 is not part of it
    EXPECT_EQ(TeachWord(blocks, 63, TRW_SPARE), 512);
}

// An area of 255 words is one short of a 256-word frame, so the copy is refused with −1 and
// nothing is copied. Ranges past word 512, ranges with a negative start and the empty range are
// refused as well, leaving the block equal to `before`.
TEST(TeachImageTest, RefusesShortAreasAndBadRangesWithoutCopying) {
    ParameterBlocks blocks = NumberedBlocks();
    const ParameterBlocks before = blocks;
    std::vector<uint16_t> small(255, 0xEEEE);
    EXPECT_EQ(CopyTeachFrameToWords(blocks, TeachFrameWords(64, 2, 0), small), -1);
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](uint16_t w) { return w == 0xEEEE; }));

    EXPECT_EQ(CopyWordsToTeachFrame(blocks, TeachFrameWords(64, 2, 1), small), -1);
    EXPECT_EQ(CopyWordsToTeachFrame(blocks, TeachFrameRange{500, 16}, small), -1);
    EXPECT_EQ(CopyWordsToTeachFrame(blocks, TeachFrameRange{-8, 8}, small), -1);
    EXPECT_EQ(CopyWordsToTeachFrame(blocks, TeachFrameRange{}, small), -1);
    EXPECT_EQ(CopyTeachFrameToWords(blocks, TeachFrameRange{510, 8}, small), -1);
    EXPECT_TRUE(std::equal(std::begin(before.teachRows), std::end(before.teachRows),
                           std::begin(blocks.teachRows)));
}

// Exactly 17 words are copied; staging[17] stays 0. From reply 100 + i, word 4 (HOLD FAIL) gets
// 104 and word 16 (INTEGRAL) gets 116. A 16-word reply or area gives −1, and the target's
// parameters[0] stays 100.
TEST(ParameterWordsTest, CopyBothWaysAndRefuseShortAreas) {
    ParameterBlocks blocks = NumberedBlocks();
    std::vector<uint16_t> staging(20, 0);
    ASSERT_EQ(CopyParametersToWords(blocks, staging), 17);
    EXPECT_EQ(staging[0], 0xA000);
    EXPECT_EQ(staging[16], 0xA010);
    EXPECT_EQ(staging[17], 0); // nothing beyond the block

    std::vector<uint16_t> reply(17);
    for (int i = 0; i < 17; ++i) {
        reply[i] = static_cast<uint16_t>(100 + i);
    }
    ParameterBlocks target;
    ASSERT_EQ(CopyWordsToParameters(target, reply), 17);
    EXPECT_EQ(target.parameters[PW_HOLD_FAIL], 104);
    EXPECT_EQ(target.parameters[PW_INTEGRAL], 116);
    EXPECT_EQ(target.teachRows[0], 0); // teach rows untouched

    const std::vector<uint16_t> shortReply(16, 1);
    EXPECT_EQ(CopyWordsToParameters(target, shortReply), -1);
    EXPECT_EQ(target.parameters[0], 100);
    std::vector<uint16_t> shortArea(16, 0);
    EXPECT_EQ(CopyParametersToWords(target, shortArea), -1);
    EXPECT_EQ(shortArea[0], 0);
}

// Blocks() returns the same object on every call. The test resets it at the end, because other
// tests share it.
TEST(ParameterBlockTest, BlocksIsOneInstance) {
    Blocks().parameters[PW_GAIN] = 6;
    EXPECT_EQ(&Blocks(), &Blocks());
    EXPECT_EQ(Blocks().parameters[PW_GAIN], 6);
    Blocks() = ParameterBlocks{};
}

} // namespace
