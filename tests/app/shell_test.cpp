// The shell as the operator meets it: the start state, the busy state, the sub-panels,
// the page-change rules, the main panel's own events, the tables' menus and the
// service-page lock.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/shell_callbacks.h"
#include "app/startup.h"
#include "app/table_menus.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/testing/test_probes.h"
#include "support/settings_file_guard.h"
#include "support/version_profile_print.h"
#include "teach/teach_state.h"

namespace {

// Starts at -1 so that a failed read shows as -1 and not as a believable 0 or 1. Visible, Dimmed
// and the two page helpers below all follow the same pattern.
int Visible(int panel) {
    int v = -1;
    GetPanelAttribute(panel, ATTR_PANEL_VISIBLE, v);
    return v;
}

int Dimmed(int panel, int control) {
    int v = -1;
    GetCtrlAttribute(panel, control, ATTR_DIMMED, v);
    return v;
}

// Reads the index of the main tab control's active page, which the tests compare with the PAGE_*
// constants.
int ActiveMainPage() {
    int page = -1;
    GetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page);
    return page;
}

// Reads ATTR_TAB_VISIBLE of the service page's tab. It is 0 while the page is locked and 1 once
// the password is accepted.
int ServicePageVisible() {
    int v = -1;
    GetTabPageAttribute(Panels().main, MAINP_TAB_MAIN, PAGE_SERVICE, ATTR_TAB_VISIBLE, v);
    return v;
}

class ShellTest : public ::testing::Test {
protected:
    // Each test gets freshly loaded V1.1 panels with the user interface prepared and the scripted
    // operator in use. ASSERT_TRUE stops the test at once if the panels cannot be loaded.
    void SetUp() override {
        ASSERT_TRUE(LoadProgramPanels(kVersion11, 0, nullptr));
        PrepareUserInterface();
        UseScriptedOperator();
    }
    // Discards the panels, so that no attribute set by one test carries over into the next.
    void TearDown() override { DiscardProgramPanels(); }

private:
    // Start-up reads the settings file beside the program: these tests start without one.
    ProgramSettingsFileGuard noSettingsFile_;
};

// Checks the state right after SetUp: the title, the active pages, which panels are shown and
// hidden, the position of the data panel, GO stopped and the teach tolerance on.
TEST_F(ShellTest, StartsOnTheParameterPageWithTheDataPanelAndTheServicePageHidden) {
    const PanelHandles& p = Panels();
    std::string title;
    GetPanelAttribute(p.main, ATTR_PANEL_TITLE, title);
    EXPECT_EQ(title, "TALVEX-Vedir V1.1");
    EXPECT_EQ(Visible(p.main), 1);
    EXPECT_EQ(ActiveMainPage(), PAGE_PARAMETER);
    int dataPage = -1;
    GetActiveTabPage(p.data, DATAP_TAB_DATA, dataPage);
    EXPECT_EQ(dataPage, 3);
    EXPECT_EQ(ServicePageVisible(), 0);
    EXPECT_EQ(Visible(p.data), 1);
    // Of the panels outside the main window, only the data panel is shown at start. Graph, teach,
    // scope, the big displays and the password pop-up must all be hidden.
    for (int hidden : {p.graph, p.teach1, p.teach2, p.scope, p.colourBig, p.groupBig, p.password}) {
        EXPECT_EQ(Visible(hidden), 0);
    }
    int top = 0;
    int left = 0;
    GetPanelAttribute(p.data, ATTR_PANEL_TOP, top);
    GetPanelAttribute(p.data, ATTR_PANEL_LEFT, left);
    EXPECT_EQ(top, 63);
    EXPECT_EQ(left, 286);
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(Teach().toleranceMode, TEACH_TOLERANCE_ON);
    // The panels' start values became the parameter block.
    EXPECT_EQ(Blocks().parameters[PW_POWER], 500);
    EXPECT_EQ(Blocks().parameters[PW_HOLD_FAIL], 10);
}

TEST_F(ShellTest, BrandingShowsTheLogoOnAWhiteBackdrop) {
    const int main = Panels().main;
    int left = 0, top = 0, visible = 0, backdrop = -1;
    GetCtrlAttribute(main, MAINP_PICTURE_LOGO, ATTR_LEFT, left);
    GetCtrlAttribute(main, MAINP_PICTURE_LOGO, ATTR_TOP, top);
    GetCtrlAttribute(main, MAINP_PICTURE_LOGO, ATTR_VISIBLE, visible);
    GetCtrlAttribute(main, MAINP_DECO_BRANDING, ATTR_TEXT_BGCOLOR, backdrop);
    EXPECT_EQ(left, 705);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(backdrop, VAL_WHITE);
}

// The controls the busy state dims, by panel, in groups that follow the same rule.
struct BusyCase {
    // Non-zero when the busy state is applied in GO mode. Then the main panel's transfer controls
    // are left usable whatever dim says.
    int goMode;
    // The dim value that SetButtonsDimmed is asked to apply: 1 dims the controls, 0 makes them
    // usable again.
    int dim;
};

// Printed as a test parameter by its numbers.
void PrintTo(const BusyCase& c, std::ostream* out) {
    *out << "GO mode " << c.goMode << ", dim " << c.dim;
}

// Runs the ShellTest fixture once per BusyCase, so every case starts from freshly loaded panels.
class BusyStateTest : public ShellTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyStateTest, DimsExactlyWhatTheModeSays) {
    const BusyCase c = GetParam();
    const PanelHandles& p = Panels();
    const int conn = p.pages[PAGE_CONNECTION];
    // As after a successful connect.
    SetCtrlAttribute(conn, CONN_BUTTON_CHANGE_BAUDRATE, ATTR_DIMMED, 0);
    SetCtrlAttribute(conn, CONN_BUTTON_HW_INFO_FILE, ATTR_DIMMED, 0);
    // Dimming first and then applying the case's value makes the dim=0 cases prove real
    // un-dimming, not just an untouched start state.
    SetButtonsDimmed(c.goMode, 1);
    SetButtonsDimmed(c.goMode, c.dim);

    for (int control : {MAINP_BUTTON_GET, MAINP_BUTTON_SEND, MAINP_RADIO_RAM, MAINP_RADIO_EEPROM,
                        MAINP_RADIO_FILE}) {
        // Get, send and the memory radios follow dim only outside GO mode. In GO mode they must
        // end up usable (0) even when dim is 1.
        EXPECT_EQ(Dimmed(p.main, control), c.goMode == 0 ? c.dim : 0) << control;
    }
    EXPECT_EQ(Dimmed(p.main, MAINP_BUTTON_GO), c.dim);
    EXPECT_EQ(Dimmed(conn, CONN_BUTTON_TRY_TO_CONNECT), c.dim);
    EXPECT_EQ(Dimmed(conn, CONN_RING_BAUDRATE), c.dim);
    // Never made usable by the busy state, whatever it is.
    EXPECT_EQ(Dimmed(conn, CONN_BUTTON_CHANGE_BAUDRATE), 1);
    EXPECT_EQ(Dimmed(conn, CONN_BUTTON_HW_INFO_FILE), 1);
    for (int control :
         {CAL_BUTTON_SEND_CF, CAL_BUTTON_GET_CF, CAL_BUTTON_CALC_CF, CAL_BUTTON_SELF_CAL}) {
        EXPECT_EQ(Dimmed(p.pages[PAGE_CALIBRATION], control), c.dim) << control;
    }
    for (int control :
         {SERVICE_BUTTON_SEND_OFFSET, SERVICE_BUTTON_GET_OFFSET, SERVICE_BUTTON_CALC_OFFSET}) {
        EXPECT_EQ(Dimmed(p.pages[PAGE_SERVICE], control), c.dim) << control;
    }
    for (int control : {REC_BUTTON_SEL_REC_FILE, REC_RING_MODE, REC_BUTTON_START_RECORD,
                        REC_BUTTON_START_TRIG_REC}) {
        EXPECT_EQ(Dimmed(p.pages[PAGE_RECORDER], control), c.dim) << control;
    }
    for (int control : {VEDIR_BUTTON_SCAN, VEDIR_BUTTON_GET_CYCLE_TIME, VEDIR_BUTTON_BREAK_SCAN}) {
        EXPECT_EQ(Dimmed(p.pages[PAGE_SCOPE_SETTINGS], control), c.dim) << control;
    }
    EXPECT_EQ(Dimmed(p.teach2, TP2_BUTTON_START), c.dim);
    // Never touched by the busy state.
    EXPECT_EQ(Dimmed(p.main, MAINP_BUTTON_STOP), 0);
    EXPECT_EQ(Dimmed(p.pages[PAGE_RECORDER], REC_BUTTON_STOP_RECORD), 0);
}

// All four pairs of GO mode and dim. The test-name generator turns, for example, {1, 0} into
// "Go1Dim0".
INSTANTIATE_TEST_SUITE_P(FourCombinations, BusyStateTest,
                         ::testing::Values(BusyCase{0, 1}, BusyCase{0, 0}, BusyCase{1, 1},
                                           BusyCase{1, 0}),
                         [](const auto& info) {
                             return "Go" + std::to_string(info.param.goMode) + "Dim" +
                                    std::to_string(info.param.dim);
                         });

// Only one of data, graph, teach1, teach2 and scope is shown at a time. Any other handle makes the
// data panel come back.
TEST_F(ShellTest, ShowSubPanelShowsOneAndFallsBackToTheDataPanel) {
    const PanelHandles& p = Panels();
    ShowSubPanel(p.teach2);
    EXPECT_EQ(Visible(p.teach2), 1);
    for (int other : {p.data, p.graph, p.teach1, p.scope}) {
        EXPECT_EQ(Visible(other), 0);
    }
    // Scope is shown before each try, so that falling back to the data panel is a visible change.
    // The handles tried are the main panel, a big display, zero and a handle that was never
    // issued.
    for (int notASubPanel : {p.main, p.colourBig, 0, 99999}) {
        ShowSubPanel(p.scope);
        ShowSubPanel(notASubPanel);
        EXPECT_EQ(Visible(p.data), 1) << notASubPanel;
        EXPECT_EQ(Visible(p.scope), 0) << notASubPanel;
    }
}

// The three buttons are made usable first, so the test shows that entering the connection page
// dims them again.
TEST_F(ShellTest, ConnectionPageStopsGoAndDimsWhatNeedsANewConnect) {
    const int conn = Panels().pages[PAGE_CONNECTION];
    for (int control :
         {CONN_BUTTON_ACCEPT, CONN_BUTTON_HW_INFO_FILE, CONN_BUTTON_CHANGE_BAUDRATE}) {
        SetCtrlAttribute(conn, control, ATTR_DIMMED, 0);
    }
    GoFlags().goRunning = 1;
    ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
    EXPECT_EQ(ActiveMainPage(), PAGE_CONNECTION);
    EXPECT_EQ(GoFlags().goRunning, 0);
    for (int control :
         {CONN_BUTTON_ACCEPT, CONN_BUTTON_HW_INFO_FILE, CONN_BUTTON_CHANGE_BAUDRATE}) {
        EXPECT_EQ(Dimmed(conn, control), 1) << control;
    }
}

TEST_F(ShellTest, ScopePageStopsGoAndShowsTheScopePanel) {
    GoFlags().goRunning = 1;
    ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    EXPECT_EQ(GoFlags().goRunning, 0);
    EXPECT_EQ(Visible(Panels().scope), 1);
    EXPECT_EQ(Visible(Panels().data), 0);
}

// Only the connection and scope pages stop GO. Every other page keeps goRunning at 1, and the walk
// ends on the parameter page with the data panel shown.
TEST_F(ShellTest, OtherPagesLeaveGoRunning) {
    GoFlags().goRunning = 1;
    for (int page : {PAGE_GROUPS, PAGE_TEACH, PAGE_RECORDER, PAGE_CALIBRATION, PAGE_ROW_COLOURS,
                     PAGE_PARAMETER}) {
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, page), 0);
        EXPECT_EQ(ActiveMainPage(), page);
        EXPECT_EQ(GoFlags().goRunning, 1) << page;
    }
    EXPECT_EQ(Visible(Panels().data), 1);
}

// After a resize and a move to (3, 4), a right double click must restore the default size of 790
// by 548 and centre the window. For a 1280 by 1024 screen this gives left = (1280-790)/2 = 245 and
// top = (1024-548)/2 = 238, using integer division.
TEST_F(ShellTest, RightDoubleClickRestoresTheDefaultSizeCentred) {
    const int main = Panels().main;
    ASSERT_EQ(OperatorResizePanel(main, 600, 900), 0);
    SetPanelPos(main, 3, 4);
    ASSERT_EQ(OperatorClickPanel(main, CLICK_RIGHT_DOUBLE), 0);
    int width = 0, height = 0, left = 0, top = 0, screenWidth = 0, screenHeight = 0;
    GetPanelAttribute(main, ATTR_PANEL_WIDTH, width);
    GetPanelAttribute(main, ATTR_PANEL_HEIGHT, height);
    GetPanelAttribute(main, ATTR_PANEL_LEFT, left);
    GetPanelAttribute(main, ATTR_PANEL_TOP, top);
    GetPanelAttribute(main, ATTR_PANEL_SCREEN_WIDTH, screenWidth);
    GetPanelAttribute(main, ATTR_PANEL_SCREEN_HEIGHT, screenHeight);
    EXPECT_EQ(width, 790);
    EXPECT_EQ(height, 548);
    EXPECT_EQ(left, (screenWidth - 790) / 2);
    EXPECT_EQ(top, (screenHeight - 548) / 2);
}

// A larger window gives its room to the graphs of the panel beside the pages; a smaller one
// stops at the default size, so that no control is cut.
TEST_F(ShellTest, ALargerWindowGivesItsRoomToTheDataPanelAndNoneIsSmallerThanTheDefault) {
    // The chart size is taken before the resize, so the growth below can be measured against it.
    const PanelHandles& p = Panels();
    int width = 0;
    int height = 0;
    int chartWidth = 0;
    int chartHeight = 0;
    GetCtrlAttribute(p.dataPages[0], DATA_RGB_CHART, ATTR_WIDTH, chartWidth);
    GetCtrlAttribute(p.dataPages[0], DATA_RGB_CHART, ATTR_HEIGHT, chartHeight);
    // The arguments go height first, then width. The window becomes 990 wide and 648 high, which
    // is 200 and 100 more than the default.
    ASSERT_EQ(OperatorResizePanel(p.main, 548 + 100, 790 + 200), 0);
    // Every side panel gains exactly the room the main window gained, ending 700 by 580 from 500
    // by 480.
    for (int child : {p.data, p.graph, p.teach1, p.teach2, p.scope}) {
        GetPanelAttribute(child, ATTR_PANEL_WIDTH, width);
        GetPanelAttribute(child, ATTR_PANEL_HEIGHT, height);
        EXPECT_EQ(width, 500 + 200) << child;
        EXPECT_EQ(height, 480 + 100) << child;
    }
    int grown = 0;
    GetCtrlAttribute(p.dataPages[0], DATA_RGB_CHART, ATTR_WIDTH, grown);
    EXPECT_EQ(grown, chartWidth + 200);
    GetCtrlAttribute(p.dataPages[0], DATA_RGB_CHART, ATTR_HEIGHT, grown);
    EXPECT_EQ(grown, chartHeight + 100);

    // A size below the default is clamped to 790 by 548, and the chart goes back to its original
    // width.
    ASSERT_EQ(OperatorResizePanel(p.main, 300, 400), 0);
    GetPanelAttribute(p.main, ATTR_PANEL_WIDTH, width);
    GetPanelAttribute(p.main, ATTR_PANEL_HEIGHT, height);
    EXPECT_EQ(width, 790);
    EXPECT_EQ(height, 548);
    GetCtrlAttribute(p.dataPages[0], DATA_RGB_CHART, ATTR_WIDTH, grown);
    EXPECT_EQ(grown, chartWidth);
}

TEST_F(ShellTest, ResizeShowsTheLiveTracesAgain) {
    const PanelHandles& p = Panels();
    // Hides one trace on three different data pages, so the test covers more than one chart.
    SetTraceAttribute(p.dataPages[0], DATA_RGB_CHART, 2, ATTR_TRACE_VISIBLE, 0);
    SetTraceAttribute(p.dataPages[1], DATA_XYI_CHART_Y, 1, ATTR_TRACE_VISIBLE, 0);
    SetTraceAttribute(p.dataPages[3], DATA_3D_CHART_RGB, 3, ATTR_TRACE_VISIBLE, 0);
    // The resize alone must make all three traces visible again.
    ASSERT_EQ(OperatorResizePanel(p.main, 600, 880), 0);
    int visible = 0;
    GetTraceAttribute(p.dataPages[0], DATA_RGB_CHART, 2, ATTR_TRACE_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
    GetTraceAttribute(p.dataPages[1], DATA_XYI_CHART_Y, 1, ATTR_TRACE_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
    GetTraceAttribute(p.dataPages[3], DATA_3D_CHART_RGB, 3, ATTR_TRACE_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
}

// The rows of the last continuous recording are no count for a triggered recording to come.
TEST_F(ShellTest, ChoosingAnotherRecorderModeStartsROWSAtZero) {
    // The loop goes to mode 3, leaves it and comes back to it. Each change of mode must reset
    // ROWS, which is set to 37 before every change.
    const int page = Panels().pages[PAGE_RECORDER];
    ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_RECORDER), 0);
    for (int mode : {2, 3, 0, 3}) {
        ASSERT_EQ(SetCtrlVal(page, REC_NUM_ROWS, 37), 0);
        ASSERT_EQ(OperatorChooseItem(page, REC_RING_MODE, mode), 0);
        int rows = -1;
        ASSERT_EQ(GetCtrlVal(page, REC_NUM_ROWS, rows), 0);
        EXPECT_EQ(rows, 0) << "mode " << mode;
    }
}

// The two big displays close in different ways: the colour display on a right click and the group
// display on its close box. Both must end up hidden.
TEST_F(ShellTest, BigDisplaysHideOnRightClickAndCloseBox) {
    const PanelHandles& p = Panels();
    DisplayPanel(p.colourBig);
    DisplayPanel(p.groupBig);
    ASSERT_EQ(OperatorClickPanel(p.colourBig, CLICK_RIGHT), 0);
    EXPECT_EQ(Visible(p.colourBig), 0);
    ASSERT_EQ(OperatorCloseBox(p.groupBig), 0);
    EXPECT_EQ(Visible(p.groupBig), 0);
}

// Tolerance starts on, so "on" is dimmed and "off" usable. After each choice the pair swaps, and a
// choice on the dimmed item leaves the mode as it was.
TEST_F(ShellTest, TeachTableMenuSwitchesTheToleranceMode) {
    const int teach = Panels().pages[PAGE_TEACH];
    const TeachTableMenu& menu = TeachMenuItems();
    int offDimmed = -1, onDimmed = -1;
    GetCtrlMenuAttribute(teach, TEACH_TABLE, menu.toleranceOff, ATTR_MENU_ITEM_DIMMED, offDimmed);
    GetCtrlMenuAttribute(teach, TEACH_TABLE, menu.toleranceOn, ATTR_MENU_ITEM_DIMMED, onDimmed);
    EXPECT_EQ(offDimmed, 0);
    EXPECT_EQ(onDimmed, 1);

    ChooseCtrlMenuItem(teach, TEACH_TABLE, menu.toleranceOff);
    EXPECT_EQ(Teach().toleranceMode, TEACH_TOLERANCE_OFF);
    GetCtrlMenuAttribute(teach, TEACH_TABLE, menu.toleranceOff, ATTR_MENU_ITEM_DIMMED, offDimmed);
    GetCtrlMenuAttribute(teach, TEACH_TABLE, menu.toleranceOn, ATTR_MENU_ITEM_DIMMED, onDimmed);
    EXPECT_EQ(offDimmed, 1);
    EXPECT_EQ(onDimmed, 0);
    ChooseCtrlMenuItem(teach, TEACH_TABLE, menu.toleranceOff); // dimmed: nothing happens
    EXPECT_EQ(Teach().toleranceMode, TEACH_TOLERANCE_OFF);

    ChooseCtrlMenuItem(teach, TEACH_TABLE, menu.toleranceOn);
    EXPECT_EQ(Teach().toleranceMode, TEACH_TOLERANCE_ON);
}

TEST_F(ShellTest, TeachTableMenuHasTheProgramsItemsInOrderAndHelp) {
    const int teach = Panels().pages[PAGE_TEACH];
    const TeachTableMenu& menu = TeachMenuItems();
    // The menu IDs paired with their expected labels, listed in the order the items must appear.
    const struct {
        int item;
        const char* name;
    } expected[] = {{menu.help, "Help"},
                    {menu.setSelection, "Set selection to"},
                    {menu.incrementSelection, "Increment selection with"},
                    {menu.resetSelection, "Reset selection"},
                    {menu.toleranceOff, "Teach tolerance off"},
                    {menu.toleranceOn, "Teach tolerance on"}};
    // Starts at 0, so the first ID must be positive, and each later ID must be larger than the one
    // before. This proves the order given in expected.
    int previous = 0;
    for (const auto& e : expected) {
        std::string name;
        EXPECT_EQ(GetCtrlMenuAttribute(teach, TEACH_TABLE, e.item, ATTR_MENU_ITEM_NAME, name), 0);
        EXPECT_EQ(name, e.name);
        EXPECT_GT(e.item, previous);
        previous = e.item;
    }
    std::string help;
    // The help item must show the table's own help text in an INFO! pop-up. The non-empty check
    // below stops the test from passing on two empty strings.
    GetCtrlAttribute(teach, TEACH_TABLE, ATTR_HELP_TEXT, help);
    ClearShownPopups();
    ChooseCtrlMenuItem(teach, TEACH_TABLE, menu.help);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].title, "INFO!");
    EXPECT_EQ(ShownPopups()[0].message, help);
    EXPECT_FALSE(help.empty());
}

// The password field takes at most 20 characters and shows each one as "*".
TEST_F(ShellTest, PasswordFieldTakesTwentyCharactersShownAsStars) {
    int length = 0, password = 0;
    std::string mask;
    GetCtrlAttribute(Panels().password, PASSWORDP_STRING_PASSWORD, ATTR_MAX_ENTRY_LENGTH, length);
    GetCtrlAttribute(Panels().password, PASSWORDP_STRING_PASSWORD, ATTR_PASSWORD_MODE, password);
    GetCtrlAttribute(Panels().password, PASSWORDP_STRING_PASSWORD, ATTR_PASSWORD_MASK_CHAR, mask);
    EXPECT_EQ(length, 20);
    EXPECT_EQ(password, 1);
    EXPECT_EQ(mask, "*");
}

class ServiceLockTest : public ShellTest {
protected:
    // A right double click on a free spot of the calibration decoration (its title row).
    void OpenPasswordPopup() {
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_CALIBRATION), 0);
        ASSERT_EQ(OperatorClickCtrlAt(Panels().pages[PAGE_CALIBRATION], CAL_DECO_CALIBRATE,
                                      CLICK_RIGHT_DOUBLE, 240, 6),
                  0);
        // This ASSERT ends only this helper. The calling test checks the pop-up's effects itself.
        ASSERT_EQ(Visible(Panels().password), 1);
    }
    // Turns the wheel over the main tab bar by the given number of notches and reports the page
    // that is then active.
    static int ActiveAfterWheel(int notches) {
        OperatorTurnWheel(Panels().main, MAINP_TAB_MAIN, notches);
        return ActiveMainPage();
    }
    std::string PasswordText() {
        std::string text;
        GetCtrlVal(Panels().password, PASSWORDP_STRING_PASSWORD, text);
        return text;
    }
};

TEST_F(ServiceLockTest, WrongPasswordsAreRefusedAndClearedUntilTheRightOne) {
    OpenPasswordPopup();
    // Wrong case, a trailing space, a prefix and an empty entry are each refused. Each time the
    // field is cleared and the pop-up stays open.
    for (const char* wrong : {"Tindle", "TINDLE", "tindle ", "tindl", ""}) {
        ClearShownPopups();
        ASSERT_EQ(OperatorType(Panels().password, PASSWORDP_STRING_PASSWORD, wrong), 0);
        ASSERT_EQ(ShownPopups().size(), 1u) << wrong;
        EXPECT_EQ(ShownPopups()[0].title, "ATTENTION!");
        EXPECT_EQ(ShownPopups()[0].message, "Wrong password. \nPlease try again.");
        EXPECT_EQ(PasswordText(), "");
        EXPECT_EQ(Visible(Panels().password), 1);
        EXPECT_EQ(ServicePageVisible(), 0);
    }
    ClearShownPopups();
    // The right password shows no message, unlocks the service page, makes it the active page and
    // hides the pop-up.
    ASSERT_EQ(OperatorType(Panels().password, PASSWORDP_STRING_PASSWORD, "tindle"), 0);
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_EQ(ServicePageVisible(), 1);
    EXPECT_EQ(ActiveMainPage(), PAGE_SERVICE);
    EXPECT_EQ(Visible(Panels().password), 0);
}

// Closing the pop-up without entering anything hides it and leaves the page locked.
TEST_F(ServiceLockTest, ClosingThePopupLeavesTheServicePageHidden) {
    OpenPasswordPopup();
    ASSERT_EQ(OperatorCloseBox(Panels().password), 0);
    EXPECT_EQ(Visible(Panels().password), 0);
    EXPECT_EQ(ServicePageVisible(), 0);
}

// Typed without Enter, the password is not given: closing the pop-up (its field loses the
// focus on the way) leaves the page hidden and shows no message once the pop-up has gone.
TEST_F(ServiceLockTest, ClosingThePopupWithoutEnterGivesNoPassword) {
    // OperatorTypeKeys types without Enter, unlike OperatorType. Both the right text and a wrong
    // one must be ignored once the pop-up is closed.
    for (const char* typed : {"tindle", "wrong"}) {
        SCOPED_TRACE(typed);
        OpenPasswordPopup();
        ClearShownPopups();
        ASSERT_EQ(OperatorTypeKeys(Panels().password, PASSWORDP_STRING_PASSWORD, typed), 0);
        ASSERT_EQ(PasswordText(), typed);
        ASSERT_EQ(OperatorCloseBox(Panels().password), 0);
        // Lets the focus-loss event of the field run before the checks, so that any message it
        // would show is caught.
        ProcessSystemEvents();
        EXPECT_EQ(Visible(Panels().password), 0);
        EXPECT_EQ(ServicePageVisible(), 0);
        EXPECT_NE(ActiveMainPage(), PAGE_SERVICE);
        EXPECT_TRUE(ShownPopups().empty());
    }
}

// Neither the wheel over the tab bar nor the keys that walk the pages reach the hidden
// service page; once unlocked it is one page among the others.
TEST_F(ServiceLockTest, WheelAndKeysNeverReachTheHiddenServicePage) {
    const int main = Panels().main;
    // Each way of walking the pages has a name for the trace and a step that returns the operator
    // call's result.
    struct Way {
        const char* name;
        std::function<int()> walk;
    };
    const Way ways[] = {
        {"wheel towards the operator", [&] { return OperatorTurnWheel(main, MAINP_TAB_MAIN, -1); }},
        {"wheel away", [&] { return OperatorTurnWheel(main, MAINP_TAB_MAIN, 1); }},
        {"Ctrl+Tab", [&] { return OperatorPressKey(main, "Ctrl+Tab"); }},
        {"Ctrl+Shift+Tab", [&] { return OperatorPressKey(main, "Ctrl+Shift+Tab"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<int> seen;
        // Every walk starts from the scope-settings page and takes twice as many steps as there
        // are pages, recording the active page after each step.
        ASSERT_EQ(SetActiveTabPage(main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
        for (int step = 0; step < 2 * kMainPageCount; ++step) {
            ASSERT_EQ(way.walk(), 0);
            seen.push_back(ActiveMainPage());
        }
        // The service page must not appear in any recorded step, and it must still be hidden
        // afterwards.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), PAGE_SERVICE), 0);
        EXPECT_EQ(ServicePageVisible(), 0);
    }
    // Unlocked, the wheel walks onto the service page like onto any other.
    OpenPasswordPopup();
    ASSERT_EQ(OperatorType(Panels().password, PASSWORDP_STRING_PASSWORD, "tindle"), 0);
    ASSERT_EQ(SetActiveTabPage(main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    // Finds the wheel direction that leads from scope settings to the service page. If +1 does not
    // reach it, -1 is tried and must reach it.
    const int towards = ActiveAfterWheel(1) == PAGE_SERVICE ? 1 : -1;
    ASSERT_EQ(SetActiveTabPage(main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    EXPECT_EQ(ActiveAfterWheel(towards), PAGE_SERVICE);
}

// At the default size every page's tab is in view with its whole label, apart from the
// others, and a click on it shows its page; the service page's tab joins them once the
// password is given. Every page has room for all its controls.
TEST_F(ServiceLockTest, EveryTabIsInViewAndTakesAClickAtTheDefaultSize) {
    // The tab geometry is only checked at the default size, so that size is asserted first.
    const int main = Panels().main;
    int width = 0, height = 0;
    GetPanelAttribute(main, ATTR_PANEL_WIDTH, width);
    GetPanelAttribute(main, ATTR_PANEL_HEIGHT, height);
    ASSERT_EQ(width, 790);
    ASSERT_EQ(height, 548);
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        if (unlocked) {
            OpenPasswordPopup();
            ASSERT_EQ(OperatorType(Panels().password, PASSWORDP_STRING_PASSWORD, "tindle"), 0);
        }
        // Describes every tab of the main tab control, including the hidden service tab, in page
        // order.
        TabControlProbe probe;
        ASSERT_EQ(DescribeTabControl(main, MAINP_TAB_MAIN, probe), 0);
        ASSERT_EQ(static_cast<int>(probe.tabs.size()), kMainPageCount);
        int shown = 0;
        for (int i = 0; i < kMainPageCount; ++i) {
            const TabProbe& tab = probe.tabs[static_cast<size_t>(i)];
            SCOPED_TRACE(tab.label);
            EXPECT_TRUE(probe.pageArea.Contains(tab.contents));
            // The only tab allowed to be hidden is the service tab while it is locked.
            if (!tab.visible) {
                EXPECT_TRUE(i == PAGE_SERVICE && !unlocked);
                continue;
            }
            ++shown;
            EXPECT_TRUE(probe.visibleBar.Contains(tab.rect));
            // The label must fit in the room its tab gives it, so no label is cut.
            EXPECT_LE(tab.labelWidth, tab.labelRoom);
            // Two rectangles are apart when one lies wholly left of, right of, above or below the
            // other. Each shown tab is checked against every tab before it.
            for (int j = 0; j < i; ++j) {
                const ProbeRect& other = probe.tabs[static_cast<size_t>(j)].rect;
                EXPECT_TRUE(other.Right() <= tab.rect.left || tab.rect.Right() <= other.left ||
                            other.Bottom() <= tab.rect.top || tab.rect.Bottom() <= other.top);
            }
            // A left click at the centre of the tab must make that tab's index the active page.
            // This proves that tab order matches page numbers.
            ASSERT_EQ(OperatorClickCtrlAt(main, MAINP_TAB_MAIN, CLICK_LEFT,
                                          tab.rect.left + tab.rect.width / 2,
                                          tab.rect.top + tab.rect.height / 2),
                      0);
            EXPECT_EQ(ActiveMainPage(), i);
        }
        // With the page locked, one tab fewer is shown.
        EXPECT_EQ(shown, unlocked ? kMainPageCount : kMainPageCount - 1);
    }
}

TEST_F(ServiceLockTest, CloseButtonLocksTheServicePageAgain) {
    OpenPasswordPopup();
    OperatorType(Panels().password, PASSWORDP_STRING_PASSWORD, "tindle");
    ASSERT_EQ(ServicePageVisible(), 1);
    // Switching away and back proves the page stays unlocked until Close is pressed.
    OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_GROUPS);
    OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_SERVICE); // still unlocked
    EXPECT_EQ(ActiveMainPage(), PAGE_SERVICE);
    // Close locks the page again and returns to the parameter page.
    ASSERT_EQ(OperatorClickCtrl(Panels().pages[PAGE_SERVICE], SERVICE_BUTTON_CLOSE, CLICK_LEFT), 0);
    EXPECT_EQ(ServicePageVisible(), 0);
    EXPECT_EQ(ActiveMainPage(), PAGE_PARAMETER);
    // The next opening asks again: the field starts empty.
    OpenPasswordPopup();
    EXPECT_EQ(PasswordText(), "");
}

// Loads the panels without the fixture and checks both resource files. An empty result from
// UnboundCallbackNames means that no callback named in the file lacks a binding.
TEST(ShellCallbacks, EveryCallbackNamedInBothResourceFilesIsBound) {
    ASSERT_TRUE(LoadProgramPanels(kVersion11, 0, nullptr));
    for (const char* file : {"/Talvexv11.uir", "/Talvexv10.uir"}) {
        EXPECT_EQ(UnboundCallbackNames(std::string(TALVEX_BIN_DIR) + file), "") << file;
    }
    DiscardProgramPanels();
}

} // namespace

namespace {

// The two programs load their own resource file, which differs in a few texts.
struct VersionTexts {
    // The program version whose resource file is loaded. It also names the test parameter through
    // PrintTo.
    const VersionProfile* profile;
    // The expected help text of the three calibration-factor fields.
    const char* cfHelp;
    // The expected help text of the scope's delta Y field.
    const char* deltaYHelp;
};

// Printed as a test parameter by what it is, not by its bytes (which hold addresses), so
// that the listed test names stay the same from run to run.
void PrintTo(const VersionTexts& v, std::ostream* out) {
    // Delegates to the profile's own PrintTo.
    PrintTo(v.profile, out);
}

class VersionTextsTest : public ::testing::TestWithParam<VersionTexts> {};

TEST_P(VersionTextsTest, HelpTextsAreThoseOfTheVersion) {
    const VersionTexts v = GetParam();
    // Loads the given version's panels. Each parameter loads and discards its own set, since this
    // suite has no fixture.
    ASSERT_TRUE(LoadProgramPanels(*v.profile, 0, nullptr));
    std::string help;
    // All three colour channels share one help text. Comparing each of them catches a channel that
    // differs from the others.
    for (int cf : {CAL_NUM_CF_RED, CAL_NUM_CF_GREEN, CAL_NUM_CF_BLUE}) {
        GetCtrlAttribute(Panels().pages[PAGE_CALIBRATION], cf, ATTR_HELP_TEXT, help);
        EXPECT_EQ(help, v.cfHelp);
    }
    GetCtrlAttribute(Panels().scope, SCOPEP_NUM_DELTA_Y, ATTR_HELP_TEXT, help);
    EXPECT_EQ(help, v.deltaYHelp);
    DiscardProgramPanels();
}

INSTANTIATE_TEST_SUITE_P(
    BothVersions, VersionTextsTest,
    ::testing::Values(
        VersionTexts{&kVersion11,
                     "Edit Box for the calibration factor.\nDefault value is 1024. \nMinimum "
                     "value is 0. \nMaximum value is 4096.",
                     "Show delta Y in [digit]."},
        VersionTexts{&kVersion10,
                     " Edit Box for the calibration factor.\n Default value is 1024. \nMinimum "
                     "value is 0. Maximum value is 4096.",
                     "Show delta Y in [digit] and [V]."}),
    [](const auto& info) {
        // The version with 64 teach rows is named V11 and any other V10. The test names come from
        // the profile, not from the bytes of the parameter.
        return std::string(info.param.profile->teachRows == 64 ? "V11" : "V10");
    });

} // namespace
