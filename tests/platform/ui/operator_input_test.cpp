// The operator's input reaches the program as events of the right kind, order, panel,
// control and data; help texts on right clicks; close box and resizing; dimmed,
// hidden and indicator controls take no input.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace ui_test {
namespace {

using OperatorTest = UiTest;

// Tests run the event loop this long after a click, so anything held back while a second click
// could still arrive is delivered before they check.
int DoubleClickWaitMs() {
    return 600;
} // longer than any double-click interval

TEST_F(OperatorTest, ButtonClickReportsTheClickThenTheCommit) {
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    // data1 = y, data2 = x: the middle of the 100 x 30 button.
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_START, EVENT_LEFT_CLICK, 15, 50},
                                            {main_, MAIN_START, EVENT_COMMIT, 0, 0}}));
    Events().clear();
    // Passing 7 and 3 is reported as data1 3 and data2 7, so this call takes x before y while
    // events carry y first.
    EXPECT_EQ(OperatorClickCtrlAt(main_, MAIN_START, CLICK_LEFT, 7, 3), 0);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), (Event{main_, MAIN_START, EVENT_LEFT_CLICK, 3, 7}));
}

TEST_F(OperatorTest, ToggleAndOptionClicksChangeTheValueBeforeTheCommit) {
    for (int control : {MAIN_TOGGLE, MAIN_CHECK, MAIN_RADIO}) {
        SCOPED_TRACE(control);
        Events().clear();
        // The value changes before the commit arrives, so a commit callback that reads the control
        // already sees the new state.
        EXPECT_EQ(OperatorClickCtrl(main_, control, CLICK_LEFT), 0);
        EXPECT_EQ(EventsOf(main_, control),
                  (std::vector<int>{EVENT_LEFT_CLICK, EVENT_VAL_CHANGED, EVENT_COMMIT}));
        int value = 0;
        EXPECT_EQ(GetCtrlVal(main_, control, value), 0);
        // After a single click, each of the three controls reads 1.
        EXPECT_EQ(value, 1);
    }
}

TEST_F(OperatorTest, ClicksOfEveryKindOnAControl) {
    struct Case {
        int click;
        std::vector<int> events;
    };
    const Case cases[] = {
        {CLICK_LEFT, {EVENT_LEFT_CLICK}},
        {CLICK_LEFT_DOUBLE, {EVENT_LEFT_CLICK, EVENT_LEFT_DOUBLE_CLICK}},
        {CLICK_RIGHT_DOUBLE, {EVENT_RIGHT_CLICK, EVENT_RIGHT_DOUBLE_CLICK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        Events().clear();
        EXPECT_EQ(OperatorClickCtrl(main_, MAIN_STATUS, c.click), 0);
        EXPECT_EQ(EventsOf(main_, MAIN_STATUS), c.events);
        for (const Event& e : Events()) {
            // Every event of the click carries the control's centre: 24/2 = 12 down and 200/2 =
            // 100 across.
            EXPECT_EQ(e.data1, 12); // middle of the 200 x 24 label
            EXPECT_EQ(e.data2, 100);
        }
    }
    // Click kind 0 is no valid kind and is refused as a value-type error.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_STATUS, 0), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(OperatorClickCtrl(main_, UNKNOWN_CONTROL, CLICK_LEFT), UIE_BAD_CONTROL);
    EXPECT_EQ(OperatorClickCtrl(5555, MAIN_STATUS, CLICK_LEFT), UIE_BAD_PANEL);
}

TEST_F(OperatorTest, RightClickShowsTheHelpOnceAndOnlyWhereThereIsHelp) {
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_RIGHT), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_START, EVENT_RIGHT_CLICK, 15, 50}}));
    // The help is shown synchronously as a message pop-up. The wait that follows checks that the
    // held-back second click does not show it again.
    ASSERT_EQ(ShownPopups().size(), 1u) << "the help is shown by the time the click returns";
    EXPECT_EQ(ShownPopups()[0].kind, POPUP_MESSAGE);
    EXPECT_EQ(ShownPopups()[0].title, "INFO!");
    EXPECT_EQ(ShownPopups()[0].message, "Starts the measurement.");
    RunEventsFor(std::chrono::milliseconds(DoubleClickWaitMs()));
    EXPECT_EQ(ShownPopups().size(), 1u) << "shown exactly once";

    ClearShownPopups();
    Events().clear();
    // A control without help text still reports its right click.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_NOHELP, CLICK_RIGHT), 0);
    RunEventsFor(std::chrono::milliseconds(DoubleClickWaitMs()));
    EXPECT_EQ(EventsOf(main_, MAIN_NOHELP), (std::vector<int>{EVENT_RIGHT_CLICK}));
    EXPECT_TRUE(ShownPopups().empty()) << "no help text, no message";

    // A right double click is not two right clicks: no help.
    Events().clear();
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_RIGHT_DOUBLE), 0);
    RunEventsFor(std::chrono::milliseconds(DoubleClickWaitMs()));
    EXPECT_EQ(EventsOf(main_, MAIN_START),
              (std::vector<int>{EVENT_RIGHT_CLICK, EVENT_RIGHT_DOUBLE_CLICK}));
    EXPECT_TRUE(ShownPopups().empty());

    // The program delivering a right click shows the help first, at once.
    Events().clear();
    // The program-delivered click passes data 1 and 2 through unchanged. The pop-up count is
    // checked before the events to confirm that the help came first.
    EXPECT_EQ(CallCtrlCallback(main_, MAIN_TOGGLE, EVENT_RIGHT_CLICK, 1, 2), 0);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].message, "Holds the display.");
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_TOGGLE, EVENT_RIGHT_CLICK, 1, 2}}));
}

TEST_F(OperatorTest, FieldCommitsOnEnterAndOnLeavingAfterAnEdit) {
    // OperatorType finishes the entry, so the field reports the change and then the commit.
    EXPECT_EQ(OperatorType(main_, MAIN_NAME, "Sensor 12"), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_NAME, EVENT_VAL_CHANGED, 0, 0},
                                            {main_, MAIN_NAME, EVENT_COMMIT, 0, 0}}));
    std::string name;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_NAME, name), 0);
    EXPECT_EQ(name, "Sensor 12");

    // Click into the field, type one key, then click into another field: leaving the
    // changed field commits it.
    Events().clear();
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_NAME, CLICK_LEFT), 0);
    // The text then contains a lowercase x, so a plain key press types lowercase. The test checks
    // only that it is present, not where it landed.
    EXPECT_EQ(OperatorPressKey(main_, "X"), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_NAME), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_VAL_CHANGED}));
    // Moving the focus to another control commits the edited field. EventsOf filters out
    // MAIN_INNER's own click.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_INNER, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_NAME),
              (std::vector<int>{EVENT_LEFT_CLICK, EVENT_VAL_CHANGED, EVENT_COMMIT}));
    EXPECT_EQ(GetCtrlVal(main_, MAIN_NAME, name), 0);
    EXPECT_NE(name.find('x'), std::string::npos);

    // Leaving a field that was not changed commits nothing.
    Events().clear();
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_NAME, CLICK_LEFT), 0);
    // The focus leaves an unchanged field, so MAIN_NAME reports only its click.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_INNER, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_NAME), (std::vector<int>{EVENT_LEFT_CLICK}));
}

TEST_F(OperatorTest, NumericControlReportsTheChangeThenTheCommit) {
    EXPECT_EQ(OperatorType(main_, MAIN_SPIN, "42"), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_SPIN, EVENT_VAL_CHANGED, 0, 0},
                                            {main_, MAIN_SPIN, EVENT_COMMIT, 0, 0}}));
    int value = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_SPIN, value), 0);
    EXPECT_EQ(value, 42);
    Events().clear();
    EXPECT_EQ(OperatorType(main_, MAIN_GAIN, "-3.5"), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_GAIN), (std::vector<int>{EVENT_VAL_CHANGED, EVENT_COMMIT}));
    double gain = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_GAIN, gain), 0);
    EXPECT_DOUBLE_EQ(gain, -3.5);
    // The same value again changes nothing and reports nothing.
    Events().clear();
    // Typing the value the control already holds raises neither a change nor a commit.
    EXPECT_EQ(OperatorType(main_, MAIN_SPIN, "42"), 0);
    EXPECT_TRUE(EventsOf(main_, MAIN_SPIN).empty());
    // A button takes no typed value.
    EXPECT_EQ(OperatorType(main_, MAIN_START, "1"), UIE_BAD_VALUE_TYPE);
}

TEST_F(OperatorTest, RingAndListChoicesCommitTheChosenItem) {
    // Choosing index 2 of the ring gives its value, 30.
    EXPECT_EQ(OperatorChooseItem(main_, MAIN_MODE, 2), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_MODE, EVENT_VAL_CHANGED, 0, 0},
                                            {main_, MAIN_MODE, EVENT_COMMIT, 0, 0}}));
    int value = 0;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_MODE, value), 0);
    EXPECT_EQ(value, 30);
    Events().clear();
    EXPECT_EQ(OperatorChooseItem(main_, MAIN_LIST, 1), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_LIST), (std::vector<int>{EVENT_VAL_CHANGED, EVENT_COMMIT}));
    EXPECT_EQ(GetCtrlVal(main_, MAIN_LIST, value), 0);
    EXPECT_EQ(value, 1);
    // Index 3 is past the end of the three-item ring.
    EXPECT_EQ(OperatorChooseItem(main_, MAIN_MODE, 3), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(OperatorChooseItem(main_, MAIN_NAME, 0), UIE_BAD_VALUE_TYPE);
}

TEST_F(OperatorTest, TabClickReportsOldAndNewPage) {
    // Only the tab-change events are kept, because choosing a tab may raise other events as well.
    // There must be exactly one, with data1 the old page 0 and data2 the new page 2, and it must
    // come last.
    EXPECT_EQ(OperatorChooseTab(main_, MAIN_TABS, 2), 0);
    std::vector<Event> changes;
    for (const Event& e : Events()) {
        if (e.event == EVENT_ACTIVE_TAB_CHANGE) {
            changes.push_back(e);
        }
    }
    EXPECT_EQ(changes, (std::vector<Event>{{main_, MAIN_TABS, EVENT_ACTIVE_TAB_CHANGE, 0, 2}}));
    EXPECT_EQ(Events().back().event, EVENT_ACTIVE_TAB_CHANGE);
    int active = -1;
    EXPECT_EQ(GetActiveTabPage(main_, MAIN_TABS, active), 0);
    EXPECT_EQ(active, 2);
    EXPECT_EQ(OperatorChooseTab(main_, MAIN_TABS, 7), UIE_INDEX_OUT_OF_RANGE);
}

TEST_F(OperatorTest, ShortcutKeysPressTheirButtons) {
    // F9 is the start button's shortcut. It reports only a commit and no click.
    EXPECT_EQ(OperatorPressKey(main_, "F9"), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, MAIN_START, EVENT_COMMIT, 0, 0}}));
    Events().clear();
    EXPECT_EQ(OperatorPressKey(main_, "F8"), 0);
    EXPECT_TRUE(Events().empty()) << "no button has F8";
    // Once the button is dimmed, its shortcut raises nothing.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_START, ATTR_DIMMED, 1), 0);
    EXPECT_EQ(OperatorPressKey(main_, "F9"), 0);
    EXPECT_TRUE(Events().empty()) << "a dimmed button's shortcut does nothing";
    // An unknown key name is a value-type error; an unknown panel is a panel error.
    EXPECT_EQ(OperatorPressKey(main_, "NotAKey"), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(OperatorPressKey(777, "F9"), UIE_BAD_PANEL);
}

TEST_F(OperatorTest, DimmedHiddenAndIndicatorControlsTakeNoInput) {
    // Setup: two controls dimmed, the ring hidden, and the toggle made an indicator.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_START, ATTR_DIMMED, 1), 0);
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_NAME, ATTR_DIMMED, 1), 0);
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_MODE, ATTR_VISIBLE, 0), 0);
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_TOGGLE, ATTR_CTRL_MODE, VAL_INDICATOR), 0);
    // Every click kind on the dimmed and hidden controls still returns 0, but it must raise no
    // events.
    for (int click : {CLICK_LEFT, CLICK_LEFT_DOUBLE, CLICK_RIGHT, CLICK_RIGHT_DOUBLE}) {
        EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, click), 0);
        EXPECT_EQ(OperatorClickCtrl(main_, MAIN_NAME, click), 0);
        EXPECT_EQ(OperatorClickCtrl(main_, MAIN_MODE, click), 0);
    }
    EXPECT_EQ(OperatorType(main_, MAIN_NAME, "typed"), 0);
    EXPECT_EQ(OperatorChooseItem(main_, MAIN_MODE, 1), 0);
    RunEventsFor(std::chrono::milliseconds(DoubleClickWaitMs()));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(ShownPopups().empty()) << "no help from a dimmed control";
    std::string name;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_NAME, name), 0);
    // Typing into the dimmed field left it empty.
    EXPECT_EQ(name, "");

    // An indicator still reports clicks, but a click does not change it.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_TOGGLE, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_TOGGLE), (std::vector<int>{EVENT_LEFT_CLICK}));
    int toggle = 1;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_TOGGLE, toggle), 0);
    // The click on the indicator left its value at 0.
    EXPECT_EQ(toggle, 0);
    // Typing into an indicator does nothing; Enter in a read-only field is no commit.
    Events().clear();
    EXPECT_EQ(OperatorType(main_, MAIN_COUNT, "5"), 0);
    EXPECT_TRUE(Events().empty());
    // MAIN_INNER still has the focus from the click, so Return goes to it. As an indicator it does
    // not commit; once it is switched to hot, the next Return commits. The events gather from the
    // clear above, giving click and then commit.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_INNER, ATTR_CTRL_MODE, VAL_INDICATOR), 0);
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_INNER, CLICK_LEFT), 0);
    EXPECT_EQ(OperatorPressKey(main_, "Return"), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_INNER), (std::vector<int>{EVENT_LEFT_CLICK}));
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_INNER, ATTR_CTRL_MODE, VAL_HOT), 0);
    EXPECT_EQ(OperatorPressKey(main_, "Return"), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_INNER), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_COMMIT}));

    // Once dimmed no more, the control works again.
    ASSERT_EQ(SetCtrlAttribute(main_, MAIN_START, ATTR_DIMMED, 0), 0);
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_START), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_COMMIT}));
}

TEST_F(OperatorTest, DimmedPanelTakesNoInput) {
    // A dimmed panel blocks control clicks, background clicks and shortcuts alike.
    ASSERT_EQ(SetPanelAttribute(main_, ATTR_PANEL_DIMMED, 1), 0);
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_STATUS, CLICK_LEFT), 0);
    EXPECT_EQ(OperatorClickPanel(main_, CLICK_LEFT), 0);
    EXPECT_EQ(OperatorPressKey(main_, "F9"), 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(OperatorTest, PanelBackgroundClicksGoToThePanelCallback) {
    struct Case {
        int click;
        std::vector<int> events;
    };
    const Case cases[] = {
        {CLICK_LEFT, {EVENT_LEFT_CLICK}},
        {CLICK_RIGHT, {EVENT_RIGHT_CLICK}},
        {CLICK_LEFT_DOUBLE, {EVENT_LEFT_CLICK, EVENT_LEFT_DOUBLE_CLICK}},
    };
    for (const Case& c : cases) {
        Events().clear();
        EXPECT_EQ(OperatorClickPanel(main_, c.click), 0);
        // Panel events carry control 0. The size check shows that no control got events as well.
        EXPECT_EQ(EventsOf(main_, 0), c.events) << c.click;
        EXPECT_EQ(Events().size(), c.events.size());
    }
    EXPECT_TRUE(ShownPopups().empty()) << "panels have no help text";
}

TEST_F(OperatorTest, CloseBoxReportsCloseAndTheWindowStays) {
    EXPECT_EQ(OperatorCloseBox(main_), 0);
    // Settle lets the close event arrive before the check. The panel stays visible, because the
    // close box only reports.
    Settle();
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, 0, EVENT_CLOSE, 0, 0}}));
    int visible = 0;
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 1) << "the program decides what the close box does";
    // DATAP is loaded as a child of the main panel, so it has no close box.
    const int child = Load(main_, "DATAP");
    EXPECT_EQ(OperatorCloseBox(child), UIE_BAD_PANEL) << "a child panel has no close box";
    EXPECT_EQ(OperatorCloseBox(9191), UIE_BAD_PANEL);
}

TEST_F(OperatorTest, ResizingByTheOperatorReportsPanelSize) {
    // The second argument is the width, 700. A resize by the operator reports EVENT_PANEL_SIZE.
    EXPECT_EQ(OperatorResizePanel(main_, 500, 700), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, 0, EVENT_PANEL_SIZE, 0, 0}}));
    int width = 0;
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_WIDTH, width), 0);
    EXPECT_EQ(width, 700);
    // The program's own resizing is no event; the operator's next one is.
    Events().clear();
    // A resize by the program raises no event. The operator's resize to the same 400 x 600 is then
    // no change either, while 420 is.
    EXPECT_EQ(SetPanelSize(main_, 400, 600), 0);
    Settle();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(OperatorResizePanel(main_, 400, 600), 0);
    EXPECT_TRUE(Events().empty()) << "the same size is no resize";
    EXPECT_EQ(OperatorResizePanel(main_, 420, 600), 0);
    EXPECT_EQ(EventsOf(main_, 0), (std::vector<int>{EVENT_PANEL_SIZE}));
    // A zero size is refused as out of range.
    EXPECT_EQ(OperatorResizePanel(main_, 0, 600), UIE_INDEX_OUT_OF_RANGE);
}

TEST_F(OperatorTest, PopupPanelIsModalUntilRemoved) {
    // The pop-up is loaded at top level, with parent 0, and then installed.
    const int popup = Load(0, "POPUPP");
    ASSERT_GT(popup, 0);
    ASSERT_EQ(InstallPopup(popup), 0);
    // Clicks and shortcuts aimed at the main panel return 0 but raise nothing while the pop-up is
    // installed.
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    EXPECT_EQ(OperatorPressKey(main_, "F9"), 0);
    EXPECT_TRUE(Events().empty()) << "the pop-up blocks the other panels";
    EXPECT_EQ(OperatorClickCtrl(popup, POPUP_OK, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(popup, POPUP_OK), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_COMMIT}));

    // Removing the pop-up hides it and gives input back to the main panel.
    EXPECT_EQ(RemovePopup(0), 0);
    int visible = 1;
    EXPECT_EQ(GetPanelAttribute(popup, ATTR_PANEL_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 0);
    Events().clear();
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_START), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_COMMIT}));

    // A panel shown before it is installed becomes modal all the same.
    ASSERT_EQ(DisplayPanel(popup), 0);
    ASSERT_EQ(InstallPopup(popup), 0);
    Events().clear();
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(RemovePopup(1), 0);
}

} // namespace
} // namespace ui_test
