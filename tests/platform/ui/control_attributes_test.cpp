// Control attributes: round trips for every control that has them, the error codes for
// attributes a control does not have, labels, help texts, new labels and pictures.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace ui_test {
namespace {

using AttributesTest = UiTest;

// Each case sets one integer attribute and reads it back unchanged. Pairs such as dimmed 1 then 0
// check that a value can be turned back. MAX_ENTRY_LENGTH -1 shows that this attribute keeps a
// negative value, while ATTR_WIDTH refuses -5 in the refusal test below.
TEST_F(AttributesTest, IntAttributesRoundTrip) {
    struct Case {
        int control;
        int attribute;
        int value;
    };
    // All cases run in order on one panel, so each case starts from the state the one before it
    // left. The ctrl-mode pairs switch MAIN_NAME to indicator and then back to hot.
    const Case cases[] = {
        {MAIN_START, ATTR_DIMMED, 1},
        {MAIN_START, ATTR_DIMMED, 0},
        {MAIN_NAME, ATTR_VISIBLE, 0},
        {MAIN_NAME, ATTR_VISIBLE, 1},
        {MAIN_STATUS, ATTR_TEXT_COLOR, 0xFF0000},
        {MAIN_NAME, ATTR_TEXT_COLOR, 0x0000FF},
        {MAIN_STATUS, ATTR_TEXT_BGCOLOR, 0x00FF00},
        {MAIN_NAME, ATTR_TEXT_BGCOLOR, 0xFFFF00},
        {MAIN_STATUS, ATTR_TEXT_BGCOLOR, VAL_TRANSPARENT},
        {MAIN_NAME, ATTR_FRAME_COLOR, 0x123456},
        {MAIN_PORT, ATTR_FRAME_COLOR, 0x654321},
        {MAIN_START, ATTR_CMD_BUTTON_COLOR, 0x00AA00},
        {MAIN_STATUS, ATTR_TEXT_POINT_SIZE, 14},
        {MAIN_STATUS, ATTR_TEXT_BOLD, 1},
        {MAIN_STATUS, ATTR_TEXT_BOLD, 0},
        {MAIN_GAIN, ATTR_PRECISION, 3},
        {MAIN_NAME, ATTR_CTRL_MODE, VAL_INDICATOR},
        {MAIN_NAME, ATTR_CTRL_MODE, VAL_HOT},
        {MAIN_START, ATTR_CTRL_MODE, VAL_INDICATOR},
        {MAIN_TABLE, ATTR_CTRL_MODE, VAL_INDICATOR},
        {MAIN_STATUS, ATTR_LEFT, 33},
        {MAIN_STATUS, ATTR_TOP, 44},
        {MAIN_STATUS, ATTR_WIDTH, 150},
        {MAIN_STATUS, ATTR_HEIGHT, 30},
        {MAIN_NAME, ATTR_MAX_ENTRY_LENGTH, 8},
        {MAIN_NAME, ATTR_MAX_ENTRY_LENGTH, -1},
        {MAIN_NAME, ATTR_PASSWORD_MODE, 1},
        {MAIN_NAME, ATTR_PASSWORD_MODE, 0},
        {MAIN_PORT, ATTR_SHOW_DROP_DOWN_BUTTON, 0},
        {MAIN_PORT, ATTR_SHOW_DROP_DOWN_BUTTON, 1},
        {MAIN_LED, ATTR_OFF_COLOR, 0x202020},
        {MAIN_SPIN, ATTR_MIN_VALUE, -20},
        {MAIN_SPIN, ATTR_MAX_VALUE, 20},
        {MAIN_GAIN, ATTR_MAX_VALUE, 7},
    };
    for (const Case& c : cases) {
        // The cases share one loop body, so the trace adds the case's numbers to any failure
        // inside it.
        SCOPED_TRACE(testing::Message() << "control " << c.control << " attribute " << c.attribute
                                        << " value " << c.value);
        // ASSERT stops at the first refused set, because a read-back after a refusal would compare
        // nothing useful.
        ASSERT_EQ(SetCtrlAttribute(main_, c.control, c.attribute, c.value), 0);
        // The sentinel matches no case's value, so a Get that returns 0 without writing its output
        // still fails the comparison.
        int read = -12345;
        EXPECT_EQ(GetCtrlAttribute(main_, c.control, c.attribute, read), 0);
        EXPECT_EQ(read, c.value);
    }
    // This is checked once, after every case has run, so no attribute set in the whole table may
    // leave an entry.
    EXPECT_TRUE(Events().empty()) << "attribute changes raise no events";
}

// A numeric control keeps the limits of the resource file to be read back, whatever the
// program sets; they cannot be set, and other controls have none.
TEST_F(AttributesTest, LoadedLimitsStayThoseOfTheResourceFile) {
    // The limits are first moved away from the file's 0..1000. Reading 0 and 1000 below then shows
    // that the loaded limits are a separate copy, not the current limits.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_MIN_VALUE, -20), 0);
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_MAX_VALUE, 5000), 0);
    int min = -1, max = -1;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_SPIN, ATTR_LOADED_MIN_VALUE, min), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_SPIN, ATTR_LOADED_MAX_VALUE, max), 0);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 1000);
    // The loaded limits are read-only. Setting one is refused as an unknown attribute, not as a
    // bad value.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_LOADED_MAX_VALUE, 7), UIE_BAD_ATTRIBUTE);
    // A text field has no limits at all, so even reading a loaded limit is refused.
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_NAME, ATTR_LOADED_MIN_VALUE, min), UIE_BAD_ATTRIBUTE);
}

TEST_F(AttributesTest, PositionIsRelativeToThePanelAlsoInsideContainers) {
    int left = 0;
    int top = 0;
    // MAIN_INNER sits at 10,30 in a group box at 620,10.
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_INNER, ATTR_LEFT, left), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_INNER, ATTR_TOP, top), 0);
    // 630 is the group box's 620 plus the inner 10, and 40 is 10 plus 30. Positions are reported
    // in panel coordinates, not in the box's own coordinates.
    EXPECT_EQ(left, 630);
    EXPECT_EQ(top, 40);
    // Setting 700 and reading 700 back shows that a set also takes panel coordinates, so the box's
    // offset is not added a second time.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_INNER, ATTR_LEFT, 700), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_INNER, ATTR_LEFT, left), 0);
    EXPECT_EQ(left, 700);
    int width = 0;
    int rows = 0;
    int columns = 0;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_TABLE, ATTR_WIDTH, width), 0);
    EXPECT_EQ(width, 440);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_TABLE, ATTR_NUM_ROWS, rows), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_TABLE, ATTR_NUM_COLUMNS, columns), 0);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 3);
    // The table reports its width like any control, but its row and column counts can only be
    // read: setting the row count is refused as a bad attribute.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_TABLE, ATTR_NUM_ROWS, 9), UIE_BAD_ATTRIBUTE);
}

// Two error codes are kept apart here. UIE_BAD_ATTRIBUTE means the control lacks the attribute,
// the attribute is unknown, or the attribute takes another value type. UIE_BAD_VALUE_TYPE means
// the attribute exists but the value is out of range: 0x1000000 is one above 0xFFFFFF, ctrl mode 7
// is unknown, and width -5 and point size 0 are not positive.
TEST_F(AttributesTest, AttributesAControlDoesNotHaveAreRefused) {
    struct Case {
        int control;
        int attribute;
        int value;
        int expected;
    };
    const Case cases[] = {
        {MAIN_STATUS, ATTR_CMD_BUTTON_COLOR, 0, UIE_BAD_ATTRIBUTE},
        {MAIN_SPIN, ATTR_PRECISION, 2, UIE_BAD_ATTRIBUTE},             // integers have no decimals
        {MAIN_STATUS, ATTR_POINTS_PER_SCREEN, 100, UIE_BAD_ATTRIBUTE}, // graphs only
        {MAIN_SPIN, ATTR_MAX_ENTRY_LENGTH, 3, UIE_BAD_ATTRIBUTE},
        {MAIN_SPIN, ATTR_PASSWORD_MODE, 1, UIE_BAD_ATTRIBUTE},
        {MAIN_NAME, ATTR_SHOW_DROP_DOWN_BUTTON, 0, UIE_BAD_ATTRIBUTE},
        {MAIN_NAME, ATTR_MIN_VALUE, 0, UIE_BAD_ATTRIBUTE},
        {MAIN_SWATCH, ATTR_TEXT_BGCOLOR, 0xFFFFFF, UIE_BAD_ATTRIBUTE}, // shows its value
        {MAIN_NAME, ATTR_LABEL_TEXT, 1, UIE_BAD_ATTRIBUTE},            // a text attribute
        {MAIN_NAME, 4242, 1, UIE_BAD_ATTRIBUTE},
        {MAIN_NAME, ATTR_TEXT_COLOR, 0x1000000, UIE_BAD_VALUE_TYPE},
        {MAIN_NAME, ATTR_CTRL_MODE, 7, UIE_BAD_VALUE_TYPE},
        {MAIN_NAME, ATTR_WIDTH, -5, UIE_BAD_VALUE_TYPE},
        {MAIN_NAME, ATTR_TEXT_POINT_SIZE, 0, UIE_BAD_VALUE_TYPE},
        {UNKNOWN_CONTROL, ATTR_VISIBLE, 0, UIE_BAD_CONTROL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.control << " attribute " << c.attribute);
        // EXPECT rather than ASSERT, so every wrong code in the table is reported in one run.
        EXPECT_EQ(SetCtrlAttribute(main_, c.control, c.attribute, c.value), c.expected);
    }
    int v = 0;
    std::string text;
    // The Get and Set overloads must match the attribute's type. An int read of a text attribute,
    // a text read or set of an int attribute, and a graph-only text attribute on a field are all
    // refused. None is converted: "1" is not taken as 1.
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_NAME, ATTR_TOOLTIP_TEXT, v), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_NAME, ATTR_VISIBLE, text), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_NAME, ATTR_XNAME, "x"), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_NAME, ATTR_DIMMED, "1"), UIE_BAD_ATTRIBUTE);
    // An unknown panel handle gives UIE_BAD_PANEL, even though MAIN_NAME exists on the real panel.
    EXPECT_EQ(GetCtrlAttribute(4711, MAIN_NAME, ATTR_DIMMED, v), UIE_BAD_PANEL);
}

// ATTR_POINTS_PER_SCREEN and ATTR_XNAME, refused on other controls, work on the graph. The generic
// visible and width attributes reach it as well.
TEST_F(AttributesTest, GraphAttributesGoToTheGraphAndGenericOnesWorkOnIt) {
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_GRAPH, ATTR_POINTS_PER_SCREEN, 200), 0);
    int points = 0;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_GRAPH, ATTR_POINTS_PER_SCREEN, points), 0);
    EXPECT_EQ(points, 200);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_GRAPH, ATTR_XNAME, "Time"), 0);
    std::string xName;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_GRAPH, ATTR_XNAME, xName), 0);
    EXPECT_EQ(xName, "Time");
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_GRAPH, ATTR_VISIBLE, 0), 0);
    int visible = 1;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_GRAPH, ATTR_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_GRAPH, ATTR_WIDTH, 250), 0);
    int width = 0;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_GRAPH, ATTR_WIDTH, width), 0);
    EXPECT_EQ(width, 250);
}

// ATTR_LABEL_TEXT reads and writes the control's own text where it has one. MAIN_NAME has no text
// of its own, so it goes through the label beside it.
TEST_F(AttributesTest, LabelTextUsesTheControlsOwnTextOrItsBuddyLabel) {
    struct Case {
        int control;
        std::string initial;
    };
    const Case cases[] = {
        {MAIN_START, "Start"},    {MAIN_CHECK, "Check"}, {MAIN_STATUS, "Ready"},
        {MAIN_GROUP, "Settings"}, {MAIN_NAME, "Name"}, // MAIN_NAME_LABEL beside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        std::string text;
        EXPECT_EQ(GetCtrlAttribute(main_, c.control, ATTR_LABEL_TEXT, text), 0);
        EXPECT_EQ(text, c.initial);
        // Each control is read, then written with " 2" appended, then read again, so both
        // directions are checked for every kind.
        EXPECT_EQ(SetCtrlAttribute(main_, c.control, ATTR_LABEL_TEXT, c.initial + " 2"), 0);
        EXPECT_EQ(GetCtrlAttribute(main_, c.control, ATTR_LABEL_TEXT, text), 0);
        EXPECT_EQ(text, c.initial + " 2");
    }
    std::string buddy;
    // The buddy label is an ordinary control. Its plain value is the text written through
    // MAIN_NAME's label attribute.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_NAME_LABEL, buddy), 0);
    EXPECT_EQ(buddy, "Name 2");
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_LABEL_TEXT, "x"), UIE_BAD_ATTRIBUTE)
        << "no text of its own and no buddy label";
    // Hiding or dimming a field takes its label along.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_NAME, ATTR_VISIBLE, 0), 0);
    // MAIN_NAME_LABEL was never set directly. Its ATTR_VISIBLE reads 0 only because hiding
    // MAIN_NAME carried the label along.
    int visible = 1;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_NAME_LABEL, ATTR_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 0);
}

// The help text fills the tool tip until the program sets a tip of its own; from then on, help
// changes leave the tip alone.
TEST_F(AttributesTest, HelpTextFollowsIntoTheToolTipAndTheRightClick) {
    std::string help;
    std::string tip;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_START, ATTR_HELP_TEXT, help), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_START, ATTR_TOOLTIP_TEXT, tip), 0);
    EXPECT_EQ(help, "Starts the measurement.");
    EXPECT_EQ(tip, help);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_START, ATTR_HELP_TEXT, "New help."), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_START, ATTR_TOOLTIP_TEXT, tip), 0);
    EXPECT_EQ(tip, "New help.");
    // A tool tip of the program's own stays when the help changes.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_START, ATTR_TOOLTIP_TEXT, "Tip."), 0);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_START, ATTR_HELP_TEXT, "Newer help."), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_START, ATTR_TOOLTIP_TEXT, tip), 0);
    EXPECT_EQ(tip, "Tip.");
    // The right click shows exactly one pop-up, whose message is the newest help rather than
    // "Tip.", so the pop-up reads the help text and not the tool tip.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_RIGHT), 0);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].message, "Newer help.");
}

// Text-valued attributes round-trip as strings.
TEST_F(AttributesTest, FontAndPasswordMaskTexts) {
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_STATUS, ATTR_TEXT_FONT, "DejaVu Sans Mono"), 0);
    std::string font;
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_STATUS, ATTR_TEXT_FONT, font), 0);
    EXPECT_EQ(font, "DejaVu Sans Mono");
    std::string mask;
    // The mask read first comes from the style, so only that it is not empty is checked before "#"
    // replaces it.
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_NAME, ATTR_PASSWORD_MASK_CHAR, mask), 0);
    EXPECT_FALSE(mask.empty()) << "the style's mask character";
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_NAME, ATTR_PASSWORD_MASK_CHAR, "#"), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, MAIN_NAME, ATTR_PASSWORD_MASK_CHAR, mask), 0);
    EXPECT_EQ(mask, "#");
    // MAIN_SPIN has no password mode, so it refuses a mask character as well.
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_PASSWORD_MASK_CHAR, "#"), UIE_BAD_ATTRIBUTE);
}

TEST_F(AttributesTest, LimitsOfNumericControlsCoerceTheValue) {
    // 800 lies inside the file limits 0..1000. Lowering the max to 100 cuts the held value to 100
    // at once, and a later set of 150 is cut to 100 too.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_SPIN, 800), 0);
    EXPECT_EQ(SetCtrlAttribute(main_, MAIN_SPIN, ATTR_MAX_VALUE, 100), 0);
    int value = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_SPIN, value), 0);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_SPIN, 150), 0);
    EXPECT_EQ(GetCtrlVal(main_, MAIN_SPIN, value), 0);
    EXPECT_EQ(value, 100);
    EXPECT_TRUE(Events().empty()) << "a value cut by new limits is the program's change";
}

TEST_F(AttributesTest, NewTextLabelAndDiscardCtrl) {
    // The arguments after the text are top, then left: 400 reads back as ATTR_TOP and 500 as
    // ATTR_LEFT. The result is a positive control id, and a second call gets a different one.
    const int label = NewTextLabel(main_, "Made at run time", 400, 500);
    ASSERT_GT(label, 0);
    EXPECT_NE(NewTextLabel(main_, "Another", 420, 500), label);
    std::string text;
    EXPECT_EQ(GetCtrlVal(main_, label, text), 0);
    EXPECT_EQ(text, "Made at run time");
    int left = 0;
    int top = 0;
    int visible = 0;
    EXPECT_EQ(GetCtrlAttribute(main_, label, ATTR_LEFT, left), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, label, ATTR_TOP, top), 0);
    EXPECT_EQ(GetCtrlAttribute(main_, label, ATTR_VISIBLE, visible), 0);
    EXPECT_EQ(left, 500);
    EXPECT_EQ(top, 400);
    EXPECT_EQ(visible, 1);
    // The click succeeds but records nothing.
    EXPECT_EQ(OperatorClickCtrl(main_, label, CLICK_LEFT), 0);
    EXPECT_TRUE(Events().empty()) << "the new label has no callback";

    // After a discard the id is unknown: reading it, or discarding it again, gives
    // UIE_BAD_CONTROL. A control loaded from the file, MAIN_STATUS, is discarded the same way.
    EXPECT_EQ(DiscardCtrl(main_, label), 0);
    EXPECT_EQ(GetCtrlVal(main_, label, text), UIE_BAD_CONTROL);
    EXPECT_EQ(DiscardCtrl(main_, label), UIE_BAD_CONTROL);
    EXPECT_EQ(DiscardCtrl(main_, MAIN_STATUS), 0);
    EXPECT_EQ(SetCtrlVal(main_, MAIN_STATUS, "gone"), UIE_BAD_CONTROL);
    // A bad panel is reported through the same return value that otherwise carries the new id.
    EXPECT_EQ(NewTextLabel(31337, "x", 0, 0), UIE_BAD_PANEL);
}

TEST_F(AttributesTest, DisplayImageFileLoadsAPictureOrLeavesItEmpty) {
    const std::string png =
        (std::filesystem::temp_directory_path() / "talvex_ui_picture.png").string();
    // The panel's own picture is saved to the temp directory and serves as the file to load.
    ASSERT_EQ(SavePanelDisplayToFile(main_, png), 0); // any picture will do
    EXPECT_EQ(DisplayImageFile(main_, MAIN_PICTURE, png), 0);
    // A missing path and an empty path both give UIE_FILE_NOT_FOUND. A text field is not a picture
    // control, so it gives UIE_BAD_VALUE_TYPE.
    EXPECT_EQ(DisplayImageFile(main_, MAIN_PICTURE, "/no/such/picture.png"), UIE_FILE_NOT_FOUND);
    EXPECT_EQ(DisplayImageFile(main_, MAIN_PICTURE, ""), UIE_FILE_NOT_FOUND);
    EXPECT_EQ(DisplayImageFile(main_, MAIN_NAME, png), UIE_BAD_VALUE_TYPE);
    std::filesystem::remove(png);
}

} // namespace
} // namespace ui_test
