// Controls with an "anchor" keep their distance to the chosen edges of the window when
// it grows or shrinks; others stay where they are.

#include <string>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/testing/scripted_operator.h"

namespace {

// Control ids start at 1. SetUp registers each id under its name, and the panel is loaded only
// after that.
enum : int { GROW_FIXED = 1, GROW_RIGHT, GROW_TABS, GROW_TEXT, GROW_TEXT2 };

// Left, top, width and height of one control, compared field by field with the defaulted
// operator==.
struct Geometry {
    int left, top, width, height;
    bool operator==(const Geometry&) const = default;
};

// Each field starts at -1, so an attribute that cannot be read shows up as -1 in the failing
// comparison instead of as a plausible size.
Geometry Of(int panel, int control) {
    Geometry g{-1, -1, -1, -1};
    GetCtrlAttribute(panel, control, ATTR_LEFT, g.left);
    GetCtrlAttribute(panel, control, ATTR_TOP, g.top);
    GetCtrlAttribute(panel, control, ATTR_WIDTH, g.width);
    GetCtrlAttribute(panel, control, ATTR_HEIGHT, g.height);
    return g;
}

// Pumps the event loop twenty times so that showing and resizing, which the platform may carry out
// later, have reached the controls before their geometry is read.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        ProcessSystemEvents();
    }
}

class PanelAnchorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const ControlName names[] = {{GROW_FIXED, "GROW_FIXED"},
                                            {GROW_RIGHT, "GROW_RIGHT"},
                                            {GROW_TABS, "GROW_TABS"},
                                            {GROW_TEXT, "GROW_TEXT"},
                                            {GROW_TEXT2, "GROW_TEXT2"}};
        RegisterControlNames(names, 5);
        panel_ = LoadPanel(0, std::string(TALVEX_TEST_DATA_DIR) + "/platform/ui/anchor_panels.ui",
                           "GROWP");
        ASSERT_GT(panel_, 0);
        // GROW_TEXT sits on the first page and GROW_TEXT2 on the second, so those controls are
        // read through page0_ and page1_, not through panel_.
        GetPanelHandleFromTabPage(panel_, GROW_TABS, 0, page0_);
        GetPanelHandleFromTabPage(panel_, GROW_TABS, 1, page1_);
    }
    void TearDown() override { DiscardPanel(panel_); }

    int panel_ = 0;
    int page0_ = 0;
    int page1_ = 0;
};

TEST_F(PanelAnchorsTest, GrowingMovesAndStretchesOnlyAnchoredControls) {
    DisplayPanel(panel_);
    Settle();
    const Geometry text = Of(page0_, GROW_TEXT);
    // SetPanelSize takes height then width. From the design size of 300 by 400 this adds 100 to
    // the height and 200 to the width, so GROW_RIGHT moves from left 300 to 500 and GROW_TABS
    // grows from 380 by 240 to 580 by 340.
    ASSERT_EQ(SetPanelSize(panel_, 400, 600), 0); // 100 taller, 200 wider
    Settle();
    // GROW_FIXED has no anchors and keeps both its place and its size.
    EXPECT_EQ(Of(panel_, GROW_FIXED), (Geometry{10, 10, 80, 24}));
    EXPECT_EQ(Of(panel_, GROW_RIGHT), (Geometry{500, 10, 80, 24}));
    EXPECT_EQ(Of(panel_, GROW_TABS), (Geometry{10, 50, 580, 340}));
    EXPECT_EQ(Of(page0_, GROW_TEXT),
              (Geometry{text.left, text.top, text.width + 200, text.height + 100}));
}

TEST_F(PanelAnchorsTest, ResizeBeforeFirstShowAndOnAHiddenPageIsFollowed) {
    // The window takes its saved size before it is shown; the second page is shown
    // only later.
    ASSERT_EQ(SetPanelSize(panel_, 350, 500), 0);
    DisplayPanel(panel_);
    Settle();
    // Sized before the first display, 50 taller and 100 wider than the design: the tabs go from
    // 380 by 240 to 480 by 290 and the text from 200 by 100 to 300 by 150.
    EXPECT_EQ(Of(panel_, GROW_TABS), (Geometry{10, 50, 480, 290}));
    EXPECT_EQ(Of(page0_, GROW_TEXT), (Geometry{5, 5, 300, 150}));
    // The second page was hidden through the resize, and once shown its text must carry the same
    // growth as the first page's text.
    SetActiveTabPage(panel_, GROW_TABS, 1);
    Settle();
    EXPECT_EQ(Of(page1_, GROW_TEXT2), (Geometry{5, 5, 300, 150}));
}

TEST_F(PanelAnchorsTest, ShrinkingBelowTheDesignAndBackRestoresEveryControlExactly) {
    DisplayPanel(panel_);
    Settle();
    const Geometry right = Of(panel_, GROW_RIGHT);
    const Geometry tabs = Of(panel_, GROW_TABS);
    const Geometry text = Of(page0_, GROW_TEXT);
    // 100 by 120 is narrower than the controls' design widths, so a stretched width would fall
    // below zero; the check only asks that it stays at least 1.
    SetPanelSize(panel_, 100, 120); // smaller than the controls
    Settle();
    int width = 0;
    GetCtrlAttribute(page0_, GROW_TEXT, ATTR_WIDTH, width);
    EXPECT_GE(width, 1);
    // 300 by 400 is the design size, so every control must return to its recorded geometry, and
    // any clamping kept from the small size would show here.
    SetPanelSize(panel_, 300, 400);
    Settle();
    EXPECT_EQ(Of(panel_, GROW_RIGHT), right);
    EXPECT_EQ(Of(panel_, GROW_TABS), tabs);
    EXPECT_EQ(Of(page0_, GROW_TEXT), text);
}

TEST_F(PanelAnchorsTest, AControlPlacedByTheProgramFollowsFromItsNewPlace) {
    DisplayPanel(panel_);
    Settle();
    // GROW_RIGHT is moved to left 200 after display. The next resize, 50 wider than the design,
    // must shift it from there to 250, not from its designed 300 to 350.
    SetCtrlAttribute(panel_, GROW_RIGHT, ATTR_LEFT, 200);
    SetPanelSize(panel_, 300, 450);
    Settle();
    EXPECT_EQ(Of(panel_, GROW_RIGHT).left, 250);
}

// The help box of a right click is titled "INFO!" unless the page around the control
// names another title.
TEST_F(PanelAnchorsTest, HelpTitleComesFromTheNearestPageOrPanelThatNamesOne) {
    // The callbacks are called directly on a panel that is not displayed. Popups from earlier are
    // dropped so that indexes 0 and 1 are the two right clicks in call order.
    ClearShownPopups();
    CallCtrlCallback(page0_, GROW_TEXT, EVENT_RIGHT_CLICK, 0, 0);
    CallCtrlCallback(page1_, GROW_TEXT2, EVENT_RIGHT_CLICK, 0, 0);
    ASSERT_EQ(ShownPopups().size(), 2u);
    EXPECT_EQ(ShownPopups()[0].title, "INFO!");
    EXPECT_EQ(ShownPopups()[0].message, "First page help.");
    EXPECT_EQ(ShownPopups()[1].title, "Info");
    EXPECT_EQ(ShownPopups()[1].message, "Second page help.");
}

} // namespace
