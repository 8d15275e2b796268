// Values the sensor sends that a list on the panels does not offer: they are shown and go
// back unchanged, and the item made for them goes again with the next load.

#include <string>

#include "params/block_panels.h"
#include "transfer_test_support.h"

namespace {

class RingValueTest : public TransferTest {
protected:
    static int Count(int page, int control) {
        int count = -1;
        GetNumListItems(Page(page), control, count);
        return count;
    }
    static std::string ShownLabel(int page, int control) {
        int index = -1;
        std::string label;
        GetCtrlIndex(Page(page), control, index);
        GetLabelFromIndex(Page(page), control, index, label);
        return label;
    }
    static int Limit(int page, int control, int attribute) {
        int value = -1;
        GetCtrlAttribute(Page(page), control, attribute, value);
        return value;
    }
    static int IndexOf(int page, int control, int value) {
        int index = -2;
        GetIndexFromValue(Page(page), control, index, value);
        return index;
    }
};

TEST_F(RingValueTest, UnlistedValuesAreShownAndReadBackUnchanged) {
    struct Case {
        int word;
        int page;
        int control;
        uint16_t unlisted;
        uint16_t listed;
        const char* listedLabel;
    };
    const Case cases[] = {
        {PW_LED_MODE, PAGE_PARAMETER, PARA_RING_LED_MODE, 9, 3, nullptr},
        {PW_GAIN, PAGE_PARAMETER, PARA_RING_GAIN, 0, 7, "AMP7"},
        {PW_EVALUATION_MODE, PAGE_PARAMETER, PARA_RING_EVAL_MODE, 12, 2, nullptr},
        {PW_CALCULATION_MODE, PAGE_PARAMETER, PARA_RING_CALC_MODE, 4, 1, "s i M - 2D"},
        {PW_POWER_MODE, PAGE_PARAMETER, PARA_RING_POWER_MODE, 65535, 1, "DYN"},
        {PW_COLOR_GROUP, PAGE_GROUPS, GROUPS_RING_COLOR_GROUP, 2, 1, "ENABLED"},
        {PW_EXTERN_TEACH, PAGE_PARAMETER, PARA_RING_EXTEACH, 5, 0, nullptr},
    };
    // The blocks start from the panels, as at start-up: every other word is a listed value.
    PanelsToBlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const int itemsBefore = Count(c.page, c.control);
        ASSERT_GT(itemsBefore, 0);

        Blocks().parameters[c.word] = c.unlisted;
        BlockToPanels();
        EXPECT_EQ(Value(c.page, c.control), c.unlisted);
        EXPECT_EQ(ShownLabel(c.page, c.control), std::to_string(c.unlisted));
        EXPECT_EQ(Count(c.page, c.control), itemsBefore + 1);
        // A second load of the same value adds nothing.
        BlockToPanels();
        EXPECT_EQ(Count(c.page, c.control), itemsBefore + 1);

        Blocks().parameters[c.word] = c.listed;
        PanelsToBlock();
        EXPECT_EQ(Blocks().parameters[c.word], c.unlisted);

        // A load with a listed value removes the item again.
        Blocks().parameters[c.word] = c.listed;
        BlockToPanels();
        EXPECT_EQ(Value(c.page, c.control), c.listed);
        if (c.listedLabel != nullptr) {
            EXPECT_EQ(ShownLabel(c.page, c.control), c.listedLabel);
        }
        EXPECT_EQ(IndexOf(c.page, c.control, c.unlisted), -1);
        EXPECT_EQ(Count(c.page, c.control), itemsBefore);
    }
}

TEST_F(RingValueTest, AnUnlistedTriggerStaysWhileTheListIsRebuilt) {
    PanelsToBlock();
    Blocks().parameters[PW_EXTERN_TEACH] = 0;
    Blocks().parameters[PW_TRIGGER] = 8;
    BlockToPanels();
    EXPECT_EQ(Value(PAGE_PARAMETER, PARA_RING_TRIGGER), 8);
    // TRANS (5) is still offered in its place, before the item for 8.
    EXPECT_EQ(IndexOf(PAGE_PARAMETER, PARA_RING_TRIGGER, 5), 5);
    Blocks().parameters[PW_TRIGGER] = 5;
    BlockToPanels();
    EXPECT_EQ(ShownLabel(PAGE_PARAMETER, PARA_RING_TRIGGER), "TRANS");
    EXPECT_EQ(IndexOf(PAGE_PARAMETER, PARA_RING_TRIGGER, 8), -1);
}

} // namespace

namespace {

// Numeric parameter controls and a value beyond the range the resource file gives each.
struct BeyondRange {
    int word;
    int control;
    uint16_t beyond;
};
constexpr BeyondRange kBeyondRange[] = {
    {PW_AVERAGE, PARA_NUM_AVERAGE, 0},         // below the panel's minimum of 1
    {PW_DYNWIN_HI, PARA_NUM_DYNWIN_HI, 5000},  // above 4095
    {PW_INTEGRAL, PARA_NUM_INTEGRAL, 65535},   // above 250
    {PW_MAX_VEC_NO, PARA_NUM_MAX_VEC_NO, 300}, // above the rows
};

// A numeric control keeps values within its range: a value beyond it from the sensor
// widens the range, so it is shown and read back unchanged.
TEST_F(RingValueTest, NumbersBeyondAControlsRangeAreShownAndReadBackUnchanged) {
    PanelsToBlock();
    for (const BeyondRange& c : kBeyondRange) {
        SCOPED_TRACE(c.word);
        Blocks().parameters[c.word] = c.beyond;
        BlockToPanels();
        EXPECT_EQ(Value(PAGE_PARAMETER, c.control), c.beyond);
        Blocks().parameters[c.word] = 1;
        PanelsToBlock();
        EXPECT_EQ(Blocks().parameters[c.word], c.beyond);
    }
}

// The widening lasts as long as a value needs it: the next load of a value within the
// resource file's range gives the control that range back, and the operator is held to it
// again.
TEST_F(RingValueTest, AWidenedRangeGoesBackWhenTheNextValueFitsIt) {
    PanelsToBlock();
    for (const BeyondRange& c : kBeyondRange) {
        SCOPED_TRACE(c.word);
        const int min = Limit(PAGE_PARAMETER, c.control, ATTR_MIN_VALUE);
        const int max = Limit(PAGE_PARAMETER, c.control, ATTR_MAX_VALUE);
        ASSERT_LT(min, max);
        EXPECT_EQ(Limit(PAGE_PARAMETER, c.control, ATTR_LOADED_MIN_VALUE), min);
        EXPECT_EQ(Limit(PAGE_PARAMETER, c.control, ATTR_LOADED_MAX_VALUE), max);

        Blocks().parameters[c.word] = c.beyond;
        BlockToPanels();
        ASSERT_EQ(Value(PAGE_PARAMETER, c.control), c.beyond);

        Blocks().parameters[c.word] = static_cast<uint16_t>(max);
        BlockToPanels();
        EXPECT_EQ(Value(PAGE_PARAMETER, c.control), max);
        EXPECT_EQ(Limit(PAGE_PARAMETER, c.control, ATTR_MIN_VALUE), min);
        EXPECT_EQ(Limit(PAGE_PARAMETER, c.control, ATTR_MAX_VALUE), max);
        // Typed by the operator, a number beyond the range is held to it.
        const int typed = c.beyond < min ? min - 1 : max + 1;
        ASSERT_EQ(OperatorType(Page(PAGE_PARAMETER), c.control, std::to_string(typed)), 0);
        EXPECT_GE(Value(PAGE_PARAMETER, c.control), min);
        EXPECT_LE(Value(PAGE_PARAMETER, c.control), max);
    }
}

} // namespace
