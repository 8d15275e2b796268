// The frames of a parameter transfer and the plausibility texts, without a panel or a link.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "params/transfer_frames.h"

namespace {

// One frame the plan should hold: the order argument it carries, and whether it carries the
// parameter block instead of teach words. For teach frames it also gives the first word and the
// number of words, and wordCount is compared for both kinds.
struct ExpectedFrame {
    int argument;
    bool parameterBlock;
    int firstWord;
    int wordCount;
};

// name labels the failure trace. set, teachRows and teachRowFrames are the inputs passed to
// ParameterFramePlan, and frames is the expected plan in order.
struct PlanCase {
    const char* name;
    int set;
    int teachRows;
    int teachRowFrames;
    std::vector<ExpectedFrame> frames;
};

// The 17-word parameter block comes first, with argument equal to the set. The teach words follow
// at 8 per row: 64 rows make 512 words, split into two frames of 256 with arguments 2 and 3 for
// set 0, or 4 and 5 for set 1. With 31 rows there is one frame of 248 words, with argument 2 or 3.
TEST(ParameterFramePlan, ArgumentsAndWordsPerVersionAndSet) {
    const PlanCase cases[] = {
        {"64 rows, set 0", 0, 64, 2, {{0, true, 0, 17}, {2, false, 0, 256}, {3, false, 256, 256}}},
        {"64 rows, set 1", 1, 64, 2, {{1, true, 0, 17}, {4, false, 0, 256}, {5, false, 256, 256}}},
        {"31 rows, set 0", 0, 31, 1, {{0, true, 0, 17}, {2, false, 0, 248}}},
        {"31 rows, set 1", 1, 31, 1, {{1, true, 0, 17}, {3, false, 0, 248}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ParameterFrame> plan =
            ParameterFramePlan(static_cast<uint16_t>(c.set), c.teachRows, c.teachRowFrames);
        // ASSERT stops the case when the sizes differ, so the loop never indexes past the end of
        // c.frames.
        ASSERT_EQ(plan.size(), c.frames.size());
        for (std::size_t i = 0; i < plan.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plan[i].argument, c.frames[i].argument);
            EXPECT_EQ(plan[i].parameterBlock, c.frames[i].parameterBlock);
            EXPECT_EQ(plan[i].WordCount(), c.frames[i].wordCount);
            // Only teach frames carry a teachWords range. The block is checked by its argument and
            // WordCount alone.
            if (!plan[i].parameterBlock) {
                EXPECT_EQ(plan[i].teachWords.firstWord, c.frames[i].firstWord);
                EXPECT_EQ(plan[i].teachWords.wordCount, c.frames[i].wordCount);
            }
        }
    }
}

// Zero rows, more than 64 rows, and zero frames all give an empty plan.
TEST(ParameterFramePlan, NoFramesForRowsThatCannotBeSplit) {
    EXPECT_TRUE(ParameterFramePlan(0, 0, 2).empty());
    EXPECT_TRUE(ParameterFramePlan(0, 65, 2).empty());
    EXPECT_TRUE(ParameterFramePlan(0, 64, 0).empty());
    // More frames than rows would leave a frame without words.
    EXPECT_TRUE(ParameterFramePlan(0, 1, 2).empty());
}

// The count is printed in decimal between the fixed texts, including 65535, the largest 16-bit
// count. The messages end without a line break.
TEST(PlausibilityMessage, CountBetweenTheFixedTexts) {
    EXPECT_EQ(RamPlausibilityMessage(3), "INFO!\n3 PARAMETER IN RAM DID NOT PASS PLAUSIBILITY "
                                         "CHECK AND WERE SET TO DEFAULT VALUE!");
    EXPECT_EQ(RamPlausibilityMessage(65535), "INFO!\n65535 PARAMETER IN RAM DID NOT PASS "
                                             "PLAUSIBILITY CHECK AND WERE SET TO DEFAULT VALUE!");
    EXPECT_EQ(EepromPlausibilityMessage(12),
              "INFO!\n12 PARAMETER FROM EEPROM DID NOT PASS PLAUSIBILITY CHECK AND WERE SET TO "
              "DEFAULT VALUE!");
}

} // namespace
