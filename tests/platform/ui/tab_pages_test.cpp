// Tab controls: pages as panels, the active page, page attributes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace ui_test {
namespace {

using TabPagesTest = UiTest;

// MAIN_TABS has three pages. Each page handle is distinct from main_ and from the other pages, and
// asking a second time gives the same handle.
TEST_F(TabPagesTest, EachPageIsAPanelWithAStableHandle) {
    int count = 0;
    EXPECT_EQ(GetNumTabPages(main_, MAIN_TABS, count), 0);
    EXPECT_EQ(count, 3);
    int pages[3] = {};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(GetPanelHandleFromTabPage(main_, MAIN_TABS, i, pages[i]), 0);
        EXPECT_GT(pages[i], 0);
        EXPECT_NE(pages[i], main_);
        int again = 0;
        EXPECT_EQ(GetPanelHandleFromTabPage(main_, MAIN_TABS, i, again), 0);
        EXPECT_EQ(again, pages[i]);
    }
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_NE(pages[1], pages[2]);
    int page = 0;
    // Page indexes start at 0, so 3 equals the count and is out of range. A control that is not a
    // tab control gives UIE_BAD_VALUE_TYPE.
    EXPECT_EQ(GetPanelHandleFromTabPage(main_, MAIN_TABS, 3, page), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(GetPanelHandleFromTabPage(main_, MAIN_NAME, 0, page), UIE_BAD_VALUE_TYPE);

    // A page's controls are reached with the page's handle.
    EXPECT_EQ(SetCtrlVal(pages[0], PAGE_A_FIELD, "on page A"), 0);
    std::string text;
    EXPECT_EQ(GetCtrlVal(pages[0], PAGE_A_FIELD, text), 0);
    EXPECT_EQ(text, "on page A");
    // PAGE_A_FIELD lives only on the first page, so the second page's handle cannot reach it.
    EXPECT_EQ(SetCtrlVal(pages[1], PAGE_A_FIELD, "x"), UIE_BAD_CONTROL);

    // The operator's input on a page reports the page's handle.
    EXPECT_EQ(OperatorType(pages[0], PAGE_A_FIELD, "typed"), 0);
    // Typing reports EVENT_VAL_CHANGED and then EVENT_COMMIT under the page's handle, and nothing
    // under main_.
    EXPECT_EQ(EventsOf(pages[0], PAGE_A_FIELD),
              (std::vector<int>{EVENT_VAL_CHANGED, EVENT_COMMIT}));
    EXPECT_TRUE(EventsOf(main_, PAGE_A_FIELD).empty());
}

TEST_F(TabPagesTest, ActivePageIsSetWithoutEvents) {
    int active = -1;
    // Page 0 is active after loading. Valid indexes are 0 to 2, so 3 and -1 are rejected, and none
    // of the program's calls raises an event.
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(SetActiveTabPage(main_, MAIN_TABS, 2), 0);
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 2);
    EXPECT_EQ(SetActiveTabPage(main_, MAIN_TABS, 3), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetActiveTabPage(main_, MAIN_TABS, -1), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(SetActiveTabPage(main_, MAIN_TABLE, 0), UIE_BAD_VALUE_TYPE);
    EXPECT_TRUE(Events().empty());

    // The next change by the operator reports the page the program made active.
    EXPECT_EQ(OperatorChooseTab(main_, MAIN_TABS, 1), 0);
    ASSERT_FALSE(Events().empty());
    // The last two fields are the page being left, 2, which the program made active, and the page
    // the operator chose, 1.
    EXPECT_EQ(Events().back(), (Event{main_, MAIN_TABS, EVENT_ACTIVE_TAB_CHANGE, 2, 1}));
}

TEST_F(TabPagesTest, HidingTheActivePageLeavesAVisiblePageActive) {
    // Hiding the active page 0 moves the active page forward to 1, the next visible page.
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 0, ATTR_TAB_VISIBLE, 0), 0);
    int visible = 1;
    int active = -1;
    EXPECT_EQ(GetTabPageAttribute(main_, MAIN_TABS, 0, ATTR_TAB_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(SetActiveTabPage(main_, MAIN_TABS, 0), UIE_INDEX_OUT_OF_RANGE)
        << "a hidden page cannot be made active";
    // Hiding the last page while it is active moves back to the nearest visible one.
    EXPECT_EQ(SetActiveTabPage(main_, MAIN_TABS, 2), 0);
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 2, ATTR_TAB_VISIBLE, 0), 0);
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 1);
    // The operator cannot click a hidden tab.
    EXPECT_EQ(OperatorChooseTab(main_, MAIN_TABS, 2), 0);
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 0, ATTR_TAB_VISIBLE, 1), 0);
    EXPECT_EQ(GetTabPageAttribute(main_, MAIN_TABS, 0, ATTR_TAB_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 1);
    // Only the program changed the tabs in this test, so nothing is recorded for MAIN_TABS.
    EXPECT_TRUE(EventsOf(main_, MAIN_TABS).empty()) << "the program's changes raise no events";
}

TEST_F(TabPagesTest, DimmedPagesAndLabels) {
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 1, ATTR_TAB_DIMMED, 1), 0);
    int dimmed = 0;
    EXPECT_EQ(GetTabPageAttribute(main_, MAIN_TABS, 1, ATTR_TAB_DIMMED, dimmed), 0);
    EXPECT_EQ(dimmed, 1);
    // Choosing a dimmed tab returns 0, leaves page 0 active and raises no tab-change event for any
    // control.
    EXPECT_EQ(OperatorChooseTab(main_, MAIN_TABS, 1), 0);
    int active = -1;
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 0) << "a dimmed tab does not open";
    for (const Event& e : Events()) {
        EXPECT_NE(e.event, EVENT_ACTIVE_TAB_CHANGE);
    }

    std::string label;
    // "Third" is the label of page index 2 as given in the panel file.
    EXPECT_EQ(GetTabPageAttribute(main_, MAIN_TABS, 2, ATTR_TAB_LABEL_TEXT, label), 0);
    EXPECT_EQ(label, "Third");
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 2, ATTR_TAB_LABEL_TEXT, "Results"), 0);
    EXPECT_EQ(GetTabPageAttribute(main_, MAIN_TABS, 2, ATTR_TAB_LABEL_TEXT, label), 0);
    EXPECT_EQ(label, "Results");
    // The value's type must match the attribute: text for visibility or a number for the label
    // gives UIE_BAD_ATTRIBUTE. Page 5 does not exist.
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 2, ATTR_TAB_VISIBLE, "x"), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 2, ATTR_TAB_LABEL_TEXT, 1), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetTabPageAttribute(main_, MAIN_TABS, 5, ATTR_TAB_DIMMED, 1), UIE_INDEX_OUT_OF_RANGE);
}

} // namespace
} // namespace ui_test
