// Values of every kind of control: round trips, types, limits and error codes; program
// changes raise no events; unchanged values cost no allocation.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "platform/testing/test_probes.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using ValuesTest = UiTest;

// A log written while its page is hidden shows its newest line when the page is shown; it
// keeps following until the operator scrolls back, and follows again at the end.
TEST_F(ValuesTest, TheTextBoxShowsItsNewestLineUntilTheOperatorScrollsAway) {
    std::string lines;
    // The 100 lines are appended before DisplayPanel. The 20 rounds of ProcessSystemEvents after
    // it let the box lay out and scroll before the position is read.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(SetCtrlVal(main_, MAIN_LOG, "line " + std::to_string(i) + "\n"), 0);
    }
    ASSERT_EQ(DisplayPanel(main_), 0);
    for (int i = 0; i < 20; ++i) {
        ProcessSystemEvents();
    }
    int position = -1;
    int maximum = -1;
    // TextBoxScroll gives the scroll position and its maximum. Following the end means the
    // position equals the maximum, and a maximum above 0 shows the text is long enough to scroll
    // at all.
    ASSERT_EQ(TextBoxScroll(main_, MAIN_LOG, position, maximum), 0);
    EXPECT_GT(maximum, 0);
    EXPECT_EQ(position, maximum);
    // While the box is following, a new line raises the maximum and the box moves with it.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LOG, "TRY TO CONNECT\n"), 0);
    ProcessSystemEvents();
    ASSERT_EQ(TextBoxScroll(main_, MAIN_LOG, position, maximum), 0);
    EXPECT_EQ(position, maximum);

    // The operator scrolls up: the box stays where it was.
    ASSERT_EQ(OperatorTurnWheel(main_, MAIN_LOG, 3), 0);
    ProcessSystemEvents();
    // The wheel turn of 3 moves the view up. That position is kept as away, and the next append
    // must leave it there instead of jumping to the new end.
    int away = -1;
    ASSERT_EQ(TextBoxScroll(main_, MAIN_LOG, away, maximum), 0);
    ASSERT_LT(away, maximum);
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LOG, "one more\n"), 0);
    ProcessSystemEvents();
    ASSERT_EQ(TextBoxScroll(main_, MAIN_LOG, position, maximum), 0);
    EXPECT_EQ(position, away);
    // Back at the end, it follows again.
    ASSERT_EQ(OperatorTurnWheel(main_, MAIN_LOG, -1000), 0);
    // The wheel turn of -1000 before this is far more than the text needs, so the box sits at its
    // end and this append is followed again.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LOG, "and another\n"), 0);
    ProcessSystemEvents();
    ASSERT_EQ(TextBoxScroll(main_, MAIN_LOG, position, maximum), 0);
    EXPECT_EQ(position, maximum);
    // Only text boxes scroll; a field gives UIE_BAD_VALUE_TYPE.
    EXPECT_EQ(TextBoxScroll(main_, MAIN_NAME, position, maximum), UIE_BAD_VALUE_TYPE);
}

// Each value is set as a double and read both as a double and as an int. MAIN_SPIN rounds 7.6 to 8
// and clamps 5000 and -4 to its limits. MAIN_GAIN keeps two decimals, so 1.239 becomes 1.24 and 99
// becomes its max of 50. Int reads round half away from zero: -2.5 gives -3, -7.5 gives -8, and
// 1.25 gives 1.
TEST_F(ValuesTest, NumericControlsRoundTripInEveryNumberType) {
    struct Case {
        int control;
        double set;
        double asDouble;
        int asInt;
    };
    const Case cases[] = {
        {MAIN_SPIN, 42, 42, 42},
        {MAIN_SPIN, 7.6, 8, 8}, // rounded
        {MAIN_SPIN, 5000, 1000, 1000},
        {MAIN_SPIN, -4, 0, 0}, // file limits 0..1000
        {MAIN_GAIN, 1.25, 1.25, 1},
        {MAIN_GAIN, -2.5, -2.5, -3}, // round half away
        {MAIN_GAIN, 1.239, 1.24, 1},
        {MAIN_GAIN, 99, 50, 50}, // 2 decimals, max 50
        {MAIN_COUNT, 12345, 12345, 12345},
        {MAIN_LEVEL, 3.14159, 3.14159, 3},
        {MAIN_LEVEL, -7.5, -7.5, -8},
        {MAIN_TOGGLE, 1, 1, 1},
        {MAIN_TOGGLE, 0, 0, 0},
        {MAIN_CHECK, 5, 1, 1}, // any non-zero is on
        {MAIN_RADIO, 1, 1, 1},
        {MAIN_RADIO, 0, 0, 0}, // an option can be cleared
        {MAIN_LED, 1, 1, 1},
        {MAIN_LED, 0, 0, 0},
        {MAIN_SWATCH, 0xABCDEF, 0xABCDEF, 0xABCDEF},
    };
    // MAIN_CHECK turns 5 into 1, and the option accepts 0, so these on/off controls store only 0
    // or 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.control << " set " << c.set);
        // ASSERT on the set, so a refused set stops the test instead of comparing reads of an old
        // value.
        ASSERT_EQ(SetCtrlVal(main_, c.control, c.set), 0);
        double d = -1;
        int i = -1;
        EXPECT_EQ(GetCtrlVal(main_, c.control, d), 0);
        EXPECT_EQ(GetCtrlVal(main_, c.control, i), 0);
        EXPECT_DOUBLE_EQ(d, c.asDouble);
        EXPECT_EQ(i, c.asInt);
    }
    // Int setters reach the same controls.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_SPIN, 17), 0);
    // The int overload of SetCtrlVal also reaches numeric controls. 17 is inside MAIN_SPIN's
    // limits and comes back unchanged.
    int spin = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_SPIN, spin), 0);
    EXPECT_EQ(spin, 17);
    EXPECT_TRUE(Events().empty()) << "program changes raise no events";
}

// MAIN_LEVEL holds the full double. Unsigned reads round it and clamp it to the target type: -12
// gives 0, 70000.4 gives 65535 as 16 bits but 70000 as 32 bits, 1e12 gives each type's maximum,
// and 300.5 rounds up to 301.
TEST_F(ValuesTest, UnsignedReadsAreClampedToTheirRange) {
    struct Case {
        double value;
        uint16_t as16;
        uint32_t as32;
    };
    const Case cases[] = {
        {-12.0, 0, 0},           {70000.4, 65535, 70000},
        {65535.0, 65535, 65535}, {1e12, 65535, std::numeric_limits<uint32_t>::max()},
        {300.5, 301, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, c.value), 0);
        uint16_t v16 = 1;
        uint32_t v32 = 1;
        EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, v16), 0);
        EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, v32), 0);
        EXPECT_EQ(v16, c.as16);
        EXPECT_EQ(v32, c.as32);
    }
    int big = 0;
    // An int read clamps the same way, so 1e30 gives the largest int.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 1e30), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, big), 0);
    EXPECT_EQ(big, std::numeric_limits<int>::max());
}

TEST_F(ValuesTest, NumberLabelShowsItsPrecisionAndKeepsTheFullValue) {
    double initial = 0;
    // The level's first value comes from its text in the file, with precision 2.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, initial), 0);
    EXPECT_DOUBLE_EQ(initial, 1.5) << "the text in the file is the first value";
    int precision = 0;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_LEVEL, ATTR_PRECISION, precision), 0);
    EXPECT_EQ(precision, 2);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 2.345678), 0);
    // The precision is raised after 2.345678 was set. The full value still reads back, so the
    // precision governs only what is shown and never cut the stored value to 2.35.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_LEVEL, ATTR_PRECISION, 4), 0);
    double v = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, v), 0);
    EXPECT_DOUBLE_EQ(v, 2.345678);
    // A precision of 16 is out of range, so it is a bad value and not a bad attribute.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_LEVEL, ATTR_PRECISION, 16), UIE_BAD_VALUE_TYPE);
}

TEST_F(ValuesTest, TextControlsRoundTripAndTheTextBoxAppendsExactly) {
    struct Case {
        int control;
        std::string text;
    };
    const Case cases[] = {
        {MAIN_NAME, "Sensor 7"}, {MAIN_NAME, ""},     {MAIN_NAME, "Grüße, µm ±"},
        {MAIN_STATUS, "Busy"},   {MAIN_PORT, "COM9"}, {MAIN_INNER, "inner"},
    };
    // Text controls return exactly the string they were given, including an empty string and
    // non-ASCII text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(SetCtrlVal(main_, c.control, c.text), 0);
        std::string read = "?";
        EXPECT_EQ(GetCtrlVal(main_, c.control, read), 0);
        EXPECT_EQ(read, c.text);
    }
    // A plain const char* reaches the same setter as std::string.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_STATUS, static_cast<const char*>("from char*")), 0);
    std::string status;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_STATUS, status), 0);
    EXPECT_EQ(status, "from char*");

    // The text box appends exactly what it is given: no line breaks are added.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LOG, "first"), 0);
    // Each SetCtrlVal on MAIN_LOG appends. "first" and " part\n" join into one line, and the empty
    // append changes nothing.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LOG, " part\n"), 0);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LOG, std::string("second line\n\nafter a blank")), 0);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LOG, ""), 0);
    std::string log;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LOG, log), 0);
    EXPECT_EQ(log, "first part\nsecond line\n\nafter a blank");
    // ResetTextBox replaces the whole text, and later appends continue from it, giving
    // "fresh\nmore". Only text boxes accept it.
    EXPECT_EQ(ResetTextBox(main_, MAIN_LOG, "fresh\n"), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LOG, log), 0);
    EXPECT_EQ(log, "fresh\n");
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LOG, "more"), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LOG, log), 0);
    EXPECT_EQ(log, "fresh\nmore");
    EXPECT_EQ(ResetTextBox(main_, MAIN_NAME, "x"), UIE_BAD_VALUE_TYPE);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ValuesTest, RingsAndListsAreSetAndReadByItemValue) {
    int value = 0;
    // Rings are set and read by an item's value, not its position: choosing 30 puts the ring on
    // index 2.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_MODE, value), 0);
    EXPECT_EQ(value, 10) << "the first item is chosen at load";
    EXPECT_EQ(SetCtrlVal(main_, MAIN_MODE, 30), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_MODE, value), 0);
    EXPECT_EQ(value, 30);
    int index = -1;
    EXPECT_EQ(GetCtrlIndex(main_, MAIN_MODE, index), 0);
    EXPECT_EQ(index, 2);
    // No item holds 2 (values are 10, 20, 30): the ring keeps its value.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_MODE, 2), UIE_INDEX_OUT_OF_RANGE);
    // The refused set of 2 leaves 30 in place.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_MODE, value), 0);
    EXPECT_EQ(value, 30);
    // A double that equals an item's value, 20.0, selects that item just like an int.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_MODE, 20.0), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_MODE, value), 0);
    EXPECT_EQ(value, 20);

    // A list without itemValues: each value is its index.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LIST, value), UIE_INDEX_OUT_OF_RANGE)
        << "nothing is selected yet";
    // After 2 is selected it reads back as 2. 3 is refused as past the last item.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LIST, 2), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LIST, value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_LIST, 3), UIE_INDEX_OUT_OF_RANGE);

    // The tab control's value is its active page.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_TABS, 2), 0);
    // The tab control accepts page 2 and refuses 3, so page values are indexes as well.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_TABS, value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_TABS, 3), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ValuesTest, WrongTypesControlsAndPanelsAreRefused) {
    struct Case {
        const char* what;
        int result;
        int expected;
    };
    std::string text;
    int number = 0;
    double real = 0;
    // Every call in the table runs while the array is built, in order, before any check. The codes
    // are compared afterwards, each with its description.
    const Case cases[] = {
        {"text into a numeric", SetCtrlVal(main_, MAIN_SPIN, "12"), UIE_BAD_VALUE_TYPE},
        {"number into a field", SetCtrlVal(main_, MAIN_NAME, 12), UIE_BAD_VALUE_TYPE},
        {"double into a label", SetCtrlVal(main_, MAIN_STATUS, 1.5), UIE_BAD_VALUE_TYPE},
        {"text from a numeric", GetCtrlVal(main_, MAIN_SPIN, text), UIE_BAD_VALUE_TYPE},
        {"number from a field", GetCtrlVal(main_, MAIN_NAME, number), UIE_BAD_VALUE_TYPE},
        {"text from a ring", GetCtrlVal(main_, MAIN_MODE, text), UIE_BAD_VALUE_TYPE},
        {"value of a command button", SetCtrlVal(main_, MAIN_START, 1), UIE_BAD_VALUE_TYPE},
        {"value of a table", GetCtrlVal(main_, MAIN_TABLE, real), UIE_BAD_VALUE_TYPE},
        {"value of a decoration", SetCtrlVal(main_, MAIN_GROUP, 1), UIE_BAD_VALUE_TYPE},
        {"not a number", SetCtrlVal(main_, MAIN_GAIN, std::nan("")), UIE_BAD_VALUE_TYPE},
        {"colour out of range", SetCtrlVal(main_, MAIN_SWATCH, 0x1000000), UIE_BAD_VALUE_TYPE},
        {"negative colour", SetCtrlVal(main_, MAIN_SWATCH, -1), UIE_BAD_VALUE_TYPE},
        {"null text", SetCtrlVal(main_, MAIN_NAME, static_cast<const char*>(nullptr)),
         UIE_BAD_VALUE_TYPE},
        {"control of no panel", SetCtrlVal(main_, UNKNOWN_CONTROL, 1), UIE_BAD_CONTROL},
        {"unregistered id", GetCtrlVal(main_, 77777, number), UIE_BAD_CONTROL},
        {"id 0", SetCtrlVal(main_, 0, 1), UIE_BAD_CONTROL},
        {"unknown panel", SetCtrlVal(99999, MAIN_SPIN, 1), UIE_BAD_PANEL},
        {"unknown panel text", GetCtrlVal(-4, MAIN_NAME, text), UIE_BAD_PANEL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
    double gain = 0;
    // The NaN set came earlier in the table and was refused, so MAIN_GAIN must still read its
    // start value of 0.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_GAIN, gain), 0);
    EXPECT_DOUBLE_EQ(gain, 0.0) << "refused values leave the control unchanged";
}

TEST_F(ValuesTest, LedAndSwatchColoursFollowTheFileAndAttributes) {
    int on = 0;
    int off = -1;
    // The LED's on colour comes from the file and its off colour defaults to 0. A swatch's colour
    // is its value, read with GetCtrlVal, not an attribute.
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_LED, ATTR_ON_COLOR, on), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_LED, ATTR_OFF_COLOR, off), 0);
    EXPECT_EQ(on, 0xFF0000) << "onColor from the file";
    EXPECT_EQ(off, 0x000000) << "default off colour";
    int swatch = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_SWATCH, swatch), 0);
    EXPECT_EQ(swatch, 0x123456) << "the swatch's value from the file";
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_LED, ATTR_ON_COLOR, 0x00FF00), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_LED, ATTR_ON_COLOR, on), 0);
    EXPECT_EQ(on, 0x00FF00);
    // A numeric control has no on colour, so it refuses the attribute.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_ON_COLOR, 0x00FF00), UIE_BAD_ATTRIBUTE);
}

// A measurement loop sets the displays hundreds of times a second: the value is kept at
// once, and the widget shows the latest one with the next display frame, not each one.
TEST_F(ValuesTest, FrequentValuesReachTheirWidgetsWithTheNextDisplayFrame) {
    std::string shown;
    // SetCtrlVal stores the value at once, but the widget is written only on a display frame. The
    // 60 ms of events here is what each later check counts on to bring one.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 1.0), 0);
    RunEventsFor(std::chrono::milliseconds(60));
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "1.00") << "a value set after a pause is shown with the next events";

    // After 100 passes the last values are a level of 2 + 99 = 101, an LED of 99 % 2 = 1 and a
    // swatch of 0x010000 + 99 = 0x010063. The reads return these at once, while the widget still
    // shows "1.00".
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 2.0 + i), 0);
        ASSERT_EQ(SetCtrlVal(main_, MAIN_LED, i % 2), 0);
        ASSERT_EQ(SetCtrlVal(main_, MAIN_SWATCH, 0x010000 + i), 0);
    }
    double level = 0;
    int led = -1;
    int swatch = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, level), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LED, led), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_SWATCH, swatch), 0);
    EXPECT_DOUBLE_EQ(level, 101.0) << "read back at once";
    EXPECT_EQ(led, 1);
    EXPECT_EQ(swatch, 0x010063);
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "1.00") << "the widget waits for the display frame";

    RunEventsFor(std::chrono::milliseconds(60));
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "101.00");
    // An LED shows a colour, not a number: because it is on, it shows its on colour, in the same
    // lowercase #rrggbb form as the swatch.
    ASSERT_EQ(ShownControlText(main_, MAIN_LED, shown), 0);
    EXPECT_EQ(shown, "#ff0000") << "the LED's on colour from the file";
    ASSERT_EQ(ShownControlText(main_, MAIN_SWATCH, shown), 0);
    EXPECT_EQ(shown, "#010063");

    // A precision set meanwhile shows the kept value with it.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 3.14159), 0);
    // The precision changes after the value is set and before the frame, so the frame formats the
    // kept 3.14159 with three decimals, "3.142".
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_LEVEL, ATTR_PRECISION, 3), 0);
    RunEventsFor(std::chrono::milliseconds(60));
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "3.142");
}

// A hidden control's value waits until the control is shown (a measurement loop sets many
// displays nobody sees); it is kept at once all the same, and shown when the control is.
TEST_F(ValuesTest, AHiddenControlShowsItsValueWhenItIsShown) {
    // The first frame shows "1.00". Then the control is hidden and set to 42: GetCtrlVal sees 42
    // at once, but the hidden widget keeps "1.00" through further frames.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 1.0), 0);
    RunEventsFor(std::chrono::milliseconds(60));
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_LEVEL, ATTR_VISIBLE, 0), 0);
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 42.0), 0);
    RunEventsFor(std::chrono::milliseconds(60));
    double kept = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LEVEL, kept), 0);
    EXPECT_DOUBLE_EQ(kept, 42.0);
    std::string shown;
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "1.00") << "not written while hidden";

    // Showing the control writes its waiting value within the same call, with no events processed
    // in between.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_LEVEL, ATTR_VISIBLE, 1), 0);
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "42.00") << "shown together with the control";

    // Taking a picture of the panel writes every waiting value, hidden controls' too.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_LEVEL, ATTR_VISIBLE, 0), 0);
    // The control is hidden again, so 7 waits past a frame. The save writes it before taking the
    // picture, and the widget reads "7.00" even though the control is still hidden.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 7.0), 0);
    RunEventsFor(std::chrono::milliseconds(60));
    const std::string picture = testing::TempDir() + "values_panel.png";
    ASSERT_EQ(SavePanelDisplayToFile(main_, picture), 0);
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_EQ(shown, "7.00");
    std::remove(picture.c_str());
}

// A control discarded while its value waits for the display frame is simply not shown.
TEST_F(ValuesTest, AControlDiscardedBeforeItsFrameIsLeftAlone) {
    // MAIN_LEVEL is discarded while its value still waits. The next frame must skip it and still
    // write the swatch, and the discarded id is then unknown to ShownControlText.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, 7.0), 0);
    ASSERT_EQ(SetCtrlVal(main_, MAIN_SWATCH, 0x00FF00), 0);
    ASSERT_EQ(DiscardCtrl(main_, MAIN_LEVEL), 0);
    RunEventsFor(std::chrono::milliseconds(60));
    std::string shown;
    ASSERT_EQ(ShownControlText(main_, MAIN_SWATCH, shown), 0);
    EXPECT_EQ(shown, "#00ff00");
    EXPECT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), UIE_BAD_CONTROL);
}

// The program sets values on every measurement frame: a value that did not change
// must cost no allocation at all.
TEST_F(ValuesTest, UnchangedValuesCostNoAllocation) {
    // Where allocations cannot be counted, the test is skipped rather than passed with a count
    // that means nothing.
    if (!AllocationsCounted()) {
        GTEST_SKIP() << "allocations cannot be counted in this build";
    }
    // Both strings are built once, outside the counted loop, so making the arguments allocates
    // nothing there.
    const std::string name = "Sensor";
    const std::string note = "note";
    // setAll sets every kind of value once and reads a few back. It counts non-zero results
    // instead of asserting, so each counted frame only adds up ints.
    auto setAll = [&] {
        int failures = 0;
        failures += SetCtrlVal(main_, MAIN_SPIN, 12) != 0;
        failures += SetCtrlVal(main_, MAIN_GAIN, 3.25) != 0;
        failures += SetCtrlVal(main_, MAIN_COUNT, 99.0) != 0;
        failures += SetCtrlVal(main_, MAIN_LEVEL, 2.5) != 0;
        failures += SetCtrlVal(main_, MAIN_LED, 1) != 0;
        failures += SetCtrlVal(main_, MAIN_SWATCH, 0x00FF00) != 0;
        failures += SetCtrlVal(main_, MAIN_TOGGLE, 1) != 0;
        failures += SetCtrlVal(main_, MAIN_MODE, 20) != 0;
        failures += SetCtrlVal(main_, MAIN_LIST, 1) != 0;
        failures += SetCtrlVal(main_, MAIN_TABS, 1) != 0;
        failures += SetCtrlVal(main_, MAIN_NAME, name) != 0;
        failures += SetCtrlVal(main_, MAIN_STATUS, "Running") != 0;
        failures += SetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 1}, 50) != 0;
        failures += SetTableCellVal(main_, MAIN_TABLE, TablePoint{2, 2}, 1.25) != 0;
        failures += SetTableCellVal(main_, MAIN_TABLE, TablePoint{3, 3}, note) != 0;
        int i = 0;
        double d = 0;
        uint16_t u = 0;
        failures += GetCtrlVal(main_, MAIN_SPIN, i) != 0;
        failures += GetCtrlVal(main_, MAIN_GAIN, d) != 0;
        failures += GetCtrlVal(main_, MAIN_COUNT, u) != 0;
        failures += GetTableCellVal(main_, MAIN_TABLE, TablePoint{1, 1}, i) != 0;
        return failures;
    };
    // Settle() runs between the first, changing call and the baseline, so whatever it does stays
    // outside the count.
    ASSERT_EQ(setAll(), 0); // the first time the values change and may allocate
    Settle();
    const long before = AllocationCount();
    int failures = 0;
    for (int frame = 0; frame < 200; ++frame) {
        failures += setAll();
    }
    // The 200 frames repeat identical values, so any allocation counted here comes from a path
    // that handles an unchanged value as a change.
    const long allocations = AllocationCount() - before;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(allocations, 0) << "allocations in 200 frames of unchanged values";

    // The counter does see allocations: a changed text allocates.
    const long beforeChange = AllocationCount();
    // A new, longer name must raise the count; otherwise the zero above could mean the counter saw
    // nothing.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_NAME, "Another sensor name"), 0);
    EXPECT_GT(AllocationCount(), beforeChange);
    EXPECT_TRUE(Events().empty());
}

} // namespace
} // namespace ui_test
