// PanelsToBlock and BlockToPanels against the program's own panels, for both versions.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/tables.h"
#include "support/version_profile_print.h"

namespace {

// Where each parameter word is shown, written out here on its own so that a wrong
// control in the program's map shows up. HOLD FAIL (word 4) is the first hold cell.
struct WordCase {
    // `word` is the PW_ index, `page` indexes Panels().pages and `control` is the control on that
    // page. HOLD FAIL has no entry because it sits in a table cell, not in its own control.
    int word;
    int page;
    int control;
    uint16_t value; // differs from the resource file's start value
};

constexpr WordCase kWordCases[] = {
    {PW_POWER, PAGE_PARAMETER, PARA_NUM_POWER, 777},
    {PW_POWER_MODE, PAGE_PARAMETER, PARA_RING_POWER_MODE, 1},
    {PW_AVERAGE, PAGE_PARAMETER, PARA_NUM_AVERAGE, 12345},
    {PW_EVALUATION_MODE, PAGE_PARAMETER, PARA_RING_EVAL_MODE, 5},
    {PW_INTLIM, PAGE_PARAMETER, PARA_NUM_INTLIM, 2222},
    {PW_MAX_VEC_NO, PAGE_PARAMETER, PARA_NUM_MAX_VEC_NO, 29},
    {PW_DIGITAL_OUTMODE, PAGE_PARAMETER, PARA_RING_DIG_OUTMODE, 2},
    {PW_TRIGGER, PAGE_PARAMETER, PARA_RING_TRIGGER, 4},
    {PW_EXTERN_TEACH, PAGE_PARAMETER, PARA_RING_EXTEACH, 0},
    {PW_CALCULATION_MODE, PAGE_PARAMETER, PARA_RING_CALC_MODE, 3},
    {PW_DYNWIN_LO, PAGE_PARAMETER, PARA_NUM_DYNWIN_LO, 1234},
    {PW_DYNWIN_HI, PAGE_PARAMETER, PARA_NUM_DYNWIN_HI, 3456},
    {PW_COLOR_GROUP, PAGE_GROUPS, GROUPS_RING_COLOR_GROUP, 1},
    {PW_LED_MODE, PAGE_PARAMETER, PARA_RING_LED_MODE, 3},
    {PW_GAIN, PAGE_PARAMETER, PARA_RING_GAIN, 7},
    {PW_INTEGRAL, PAGE_PARAMETER, PARA_NUM_INTEGRAL, 199},
};
// Expected in row 1 of the hold table, which comes before the teach rows' hold values.
constexpr uint16_t kHoldFailValue = 4321;

int Page(int page) {
    return Panels().pages[page];
}

uint16_t Control(int page, int control) {
    // 0xDEAD is the start value, so a read that fails is not mistaken for a stored zero.
    uint16_t v = 0xDEAD;
    EXPECT_GE(GetCtrlVal(Page(page), control, v), 0) << "control " << control;
    return v;
}

uint16_t Cell(int control, int column, int row) {
    // Chosen by control: the teach table lives on the teach page, and the group and hold tables
    // live on the groups page.
    const int page = control == TEACH_TABLE ? PAGE_TEACH : PAGE_GROUPS;
    uint16_t v = 0xDEAD;
    EXPECT_GE(GetTableCellVal(Page(page), control, TablePoint{column, row}, v), 0)
        << "control " << control << " cell " << column << "," << row;
    return v;
}

int TableRows(int page, int control) {
    // Counting rows through the first cell of each: the layer has no row-count query.
    int rows = 0;
    uint16_t v = 0;
    // Table points are 1-based, column first. Counting stops at the first row whose cell cannot be
    // read.
    while (GetTableCellVal(Page(page), control, TablePoint{1, rows + 1}, v) >= 0) {
        ++rows;
    }
    return rows;
}

// Distinct values for every word of every row: cells 1000 + 8r + c, group 100 + r,
// hold 5000 + r, spare 60000 + r.
uint16_t RowValue(int r, int w) {
    switch (w) {
    case TRW_GROUP:
        return static_cast<uint16_t>(100 + r);
    case TRW_HOLD:
        return static_cast<uint16_t>(5000 + r);
    case TRW_SPARE:
        return static_cast<uint16_t>(60000 + r);
    default:
        return static_cast<uint16_t>(1000 + 8 * r + w);
    }
}

// The parameter words take the kWordCases values plus kHoldFailValue. Every teach word takes
// RowValue.
ParameterBlocks DistinctBlocks() {
    ParameterBlocks blocks;
    for (const WordCase& c : kWordCases) {
        blocks.parameters[c.word] = c.value;
    }
    blocks.parameters[PW_HOLD_FAIL] = kHoldFailValue;
    for (int r = 0; r < kMaxTeachRows; ++r) {
        for (int w = 0; w < kTeachRowWordCount; ++w) {
            TeachWord(blocks, r, w) = RowValue(r, w);
        }
    }
    return blocks;
}

// Parameterized by version profile. Rows() is that profile's teach-row count, 64 or 31. SetUp
// zeroes the shared blocks, so rows a version lacks start at 0.
class BlockPanelsTest : public ::testing::TestWithParam<const VersionProfile*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramPanels(*GetParam(), 0, nullptr));
        Blocks() = ParameterBlocks{};
    }
    void TearDown() override {
        DiscardProgramPanels();
        Blocks() = ParameterBlocks{};
    }
    int Rows() const { return GetParam()->teachRows; }
};

TEST_P(BlockPanelsTest, TablesHaveTheVersionsRowCounts) {
    EXPECT_EQ(TableRows(PAGE_TEACH, TEACH_TABLE), Rows());
    EXPECT_EQ(TableRows(PAGE_GROUPS, GROUPS_TABLE_GROUP), Rows());
    // The hold table has one row more than the teach rows, because its row 1 is HOLD FAIL.
    EXPECT_EQ(TableRows(PAGE_GROUPS, GROUPS_TABLE_HOLD), Rows() + 1); // + HOLD FAIL
}

// PanelsToBlock copies the panels' start values into Blocks(). The spare words are preset to 900 +
// r beforehand to show they are left as they were.
TEST_P(BlockPanelsTest, PanelsToBlockTakesTheResourceFilesStartValues) {
    for (int r = 0; r < kMaxTeachRows; ++r) {
        TeachWord(Blocks(), r, TRW_SPARE) = static_cast<uint16_t>(900 + r);
    }
    PanelsToBlock();
    const ParameterBlocks& b = Blocks();
    EXPECT_EQ(b.parameters[PW_POWER], 500);
    EXPECT_EQ(b.parameters[PW_AVERAGE], 1);
    EXPECT_EQ(b.parameters[PW_EVALUATION_MODE], 1); // BEST HIT
    EXPECT_EQ(b.parameters[PW_HOLD_FAIL], 10);
    EXPECT_EQ(b.parameters[PW_MAX_VEC_NO], 1);
    EXPECT_EQ(b.parameters[PW_DYNWIN_LO], 3200);
    EXPECT_EQ(b.parameters[PW_DYNWIN_HI], 3300);
    EXPECT_EQ(b.parameters[PW_GAIN], 5); // AMP5
    EXPECT_EQ(b.parameters[PW_INTEGRAL], 1);
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < kTeachCellCount; ++c) {
            EXPECT_EQ(TeachWord(b, r, c), 1) << "row " << r << " cell " << c;
        }
        EXPECT_EQ(TeachWord(b, r, TRW_GROUP), 0) << r;
        EXPECT_EQ(TeachWord(b, r, TRW_HOLD), 10) << r;
        EXPECT_EQ(TeachWord(b, r, TRW_SPARE), 900 + r) << r; // spare not touched
    }
    // Rows the version does not have stay as they were.
    for (int r = Rows(); r < kMaxTeachRows; ++r) {
        EXPECT_EQ(TeachWord(b, r, TRW_CELL0), 0) << r;
        EXPECT_EQ(TeachWord(b, r, TRW_HOLD), 0) << r;
    }
}

TEST_P(BlockPanelsTest, BlockToPanelsPutsEveryWordInItsControl) {
    Blocks() = DistinctBlocks();
    BlockToPanels();
    for (const WordCase& c : kWordCases) {
        EXPECT_EQ(Control(c.page, c.control), c.value) << "word " << c.word;
    }
    // The hold table is offset by one: HOLD FAIL in row 1, then teach row r's HOLD in row r + 2.
    EXPECT_EQ(Cell(GROUPS_TABLE_HOLD, 1, 1), kHoldFailValue); // HOLD FAIL is hold row 1
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < kTeachCellCount; ++c) {
            // Table cells are 1-based, so teach cell c of row r sits at column c + 1, row r + 1.
            EXPECT_EQ(Cell(TEACH_TABLE, c + 1, r + 1), RowValue(r, c)) << r << "," << c;
        }
        EXPECT_EQ(Cell(GROUPS_TABLE_GROUP, 1, r + 1), RowValue(r, TRW_GROUP)) << r;
        EXPECT_EQ(Cell(GROUPS_TABLE_HOLD, 1, r + 2), RowValue(r, TRW_HOLD)) << r;
    }
}

// The round trip sends distinct blocks to the panels, then reads the panels back into different
// blocks whose spares are 30000 + r. Shown words must match what was sent; spares must stay 30000
// + r, not the sent 60000 + r.
TEST_P(BlockPanelsTest, RoundTripKeepsEveryWordAndTheSpareWords) {
    const ParameterBlocks sent = DistinctBlocks();
    Blocks() = sent;
    BlockToPanels();
    // A different block in memory: every shown word must come back from the panels, and
    // every spare word must stay what memory holds, never what was sent to the panels.
    ParameterBlocks other;
    for (int r = 0; r < kMaxTeachRows; ++r) {
        TeachWord(other, r, TRW_SPARE) = static_cast<uint16_t>(30000 + r);
    }
    Blocks() = other;
    PanelsToBlock();
    const ParameterBlocks& got = Blocks();
    for (int w = 0; w < kParameterWordCount; ++w) {
        EXPECT_EQ(got.parameters[w], sent.parameters[w]) << "word " << w;
    }
    for (int r = 0; r < Rows(); ++r) {
        for (int w = 0; w < TRW_SPARE; ++w) {
            EXPECT_EQ(TeachWord(got, r, w), RowValue(r, w)) << "row " << r << " word " << w;
        }
        EXPECT_EQ(TeachWord(got, r, TRW_SPARE), 30000 + r) << r;
    }
    for (int r = Rows(); r < kMaxTeachRows; ++r) {
        EXPECT_EQ(TeachWord(got, r, TRW_CELL0), 0) << r;
    }
}

// A spare value of 54321 must appear in no cell of the three tables, and the block must still hold
// it afterwards.
TEST_P(BlockPanelsTest, SpareWordsAreShownNowhere) {
    ParameterBlocks blocks;
    for (int r = 0; r < kMaxTeachRows; ++r) {
        TeachWord(blocks, r, TRW_SPARE) = 54321;
    }
    Blocks() = blocks;
    BlockToPanels();
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 1; c <= kTeachCellCount; ++c) {
            EXPECT_NE(Cell(TEACH_TABLE, c, r + 1), 54321);
        }
        EXPECT_NE(Cell(GROUPS_TABLE_GROUP, 1, r + 1), 54321);
    }
    for (int row = 1; row <= Rows() + 1; ++row) {
        EXPECT_NE(Cell(GROUPS_TABLE_HOLD, 1, row), 54321);
    }
    EXPECT_EQ(TeachWord(Blocks(), Rows() - 1, TRW_SPARE), 54321);
}

// The trigger list is set up as the existing comment says, with EXTERN TEACH ON. The blocks then
// ask for EXTERN TEACH OFF and TRIGGER 5. BlockToPanels must restore all seven entries before
// setting TRIGGER, since value 5 is not in a two-entry list. Afterwards each value i sits at index
// i with its label.
TEST_P(BlockPanelsTest, TriggerListIsRebuiltBeforeTriggerIsShown) {
    // The list as the layout rules leave it under EXTERN TEACH ON: CONT and SELF only.
    const int para = Page(PAGE_PARAMETER);
    ASSERT_GE(SetCtrlVal(para, PARA_RING_TRIGGER, 0), 0);
    ASSERT_GE(DeleteListItem(para, PARA_RING_TRIGGER, 2, -1), 0);
    ASSERT_GE(SetCtrlVal(para, PARA_RING_EXTEACH, 1), 0);

    Blocks().parameters[PW_EXTERN_TEACH] = 0;
    Blocks().parameters[PW_TRIGGER] = 5; // TRANS
    Blocks().parameters[PW_GAIN] = 5;
    BlockToPanels();

    EXPECT_EQ(Control(PAGE_PARAMETER, PARA_RING_EXTEACH), 0);
    EXPECT_EQ(Control(PAGE_PARAMETER, PARA_RING_TRIGGER), 5);
    std::string label;
    int index = -1;
    ASSERT_GE(GetCtrlIndex(para, PARA_RING_TRIGGER, index), 0);
    ASSERT_GE(GetLabelFromIndex(para, PARA_RING_TRIGGER, index, label), 0);
    EXPECT_EQ(label, "TRANS");
    int count = 0;
    ASSERT_GE(GetNumListItems(para, PARA_RING_TRIGGER, count), 0);
    EXPECT_EQ(count, 7);
    const char* labels[] = {"CONT", "SELF", "EXT1", "EXT2", "EXT3", "TRANS", "PARA"};
    for (int i = 0; i < 7; ++i) {
        ASSERT_GE(GetIndexFromValue(para, PARA_RING_TRIGGER, index, i), 0);
        EXPECT_EQ(index, i);
        ASSERT_GE(GetLabelFromIndex(para, PARA_RING_TRIGGER, i, label), 0);
        EXPECT_EQ(label, labels[i]);
    }
}

// With the list already full, BlockToPanels must leave seven entries rather than add a second set.
TEST_P(BlockPanelsTest, FullTriggerListIsNotDoubled) {
    const int para = Page(PAGE_PARAMETER);
    Blocks().parameters[PW_TRIGGER] = 6; // PARA
    Blocks().parameters[PW_GAIN] = 5;
    BlockToPanels();
    int count = 0;
    ASSERT_GE(GetNumListItems(para, PARA_RING_TRIGGER, count), 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(Control(PAGE_PARAMETER, PARA_RING_TRIGGER), 6);
}

// The suite is named V11 for the 64-row profile and V10 otherwise.
INSTANTIATE_TEST_SUITE_P(BothVersions, BlockPanelsTest, ::testing::Values(&kVersion11, &kVersion10),
                         [](const ::testing::TestParamInfo<const VersionProfile*>& info) {
                             return info.param->teachRows == 64 ? std::string("V11")
                                                                : std::string("V10");
                         });

} // namespace
