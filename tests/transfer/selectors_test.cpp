// The memory target and the parameter-set selectors of the command row: each acts as one
// choice and sets the transfer's target or set.

#include <vector>

#include "transfer_test_support.h"

namespace {

class SelectorTest : public TransferTest {
protected:
    static std::vector<int> Shown(const std::vector<int>& controls) {
        std::vector<int> values;
        for (int control : controls) {
            values.push_back(MainValue(control));
        }
        return values;
    }
};

TEST_F(SelectorTest, MemoryTargetButtonsActAsOneChoice) {
    const std::vector<int> buttons = {MAINP_RADIO_RAM, MAINP_RADIO_EEPROM, MAINP_RADIO_FILE};
    ASSERT_EQ(Transfer().memoryTarget, MEMORY_RAM);
    ASSERT_EQ(Shown(buttons), (std::vector<int>{1, 0, 0}));
    struct Step {
        int click;
        int target;
        std::vector<int> shown;
    };
    const Step steps[] = {
        {MAINP_RADIO_EEPROM, MEMORY_EEPROM, {0, 1, 0}},
        {MAINP_RADIO_FILE, MEMORY_FILE, {0, 0, 1}},
        {MAINP_RADIO_FILE, MEMORY_FILE, {0, 0, 1}}, // clicking the chosen one keeps it
        {MAINP_RADIO_RAM, MEMORY_RAM, {1, 0, 0}},
        {MAINP_RADIO_EEPROM, MEMORY_EEPROM, {0, 1, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        Click(step.click);
        EXPECT_EQ(Transfer().memoryTarget, step.target);
        EXPECT_EQ(Shown(buttons), step.shown);
    }
}

TEST_F(SelectorTest, ParameterSetButtonsActAsOneChoice) {
    const std::vector<int> buttons = {MAINP_RADIO_PARASET0, MAINP_RADIO_PARASET1};
    // Locked until the teach layout allows a second set: a click changes nothing.
    Click(MAINP_RADIO_PARASET1);
    EXPECT_EQ(Transfer().parameterSet, 0);
    EXPECT_EQ(Shown(buttons), (std::vector<int>{1, 0}));

    for (int control : buttons) {
        SetCtrlAttribute(Panels().main, control, ATTR_DIMMED, 0);
    }
    Click(MAINP_RADIO_PARASET1);
    EXPECT_EQ(Transfer().parameterSet, 1);
    EXPECT_EQ(Shown(buttons), (std::vector<int>{0, 1}));
    Click(MAINP_RADIO_PARASET0);
    EXPECT_EQ(Transfer().parameterSet, 0);
    EXPECT_EQ(Shown(buttons), (std::vector<int>{1, 0}));
    // The memory target is a choice of its own.
    EXPECT_EQ(Transfer().memoryTarget, MEMORY_RAM);
}

} // namespace
