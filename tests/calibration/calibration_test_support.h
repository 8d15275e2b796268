#pragma once

// What the calibration tests share: the program connected to the simulator (the GO loop's
// fixture), the two pages' fields, and the operator's presses on them.

#include <array>
#include <string>

#include "go-loop/go_loop_test_support.h"
#include "link/link_state.h"
#include "platform/panels.h"

class CalibrationTest : public GoLoopTest {
protected:
    void SetUp() override {
        GoLoopTest::SetUp();
        UseScriptedOperator();
    }

    static int CalPage() { return Panels().pages[PAGE_CALIBRATION]; }
    static int ServicePage() { return Panels().pages[PAGE_SERVICE]; }

    static std::array<int, 3> Fields(int panel, std::array<int, 3> controls) {
        return {Number(panel, controls[0]), Number(panel, controls[1]), Number(panel, controls[2])};
    }
    static std::array<int, 3> FactorFields() {
        return Fields(CalPage(), {CAL_NUM_CF_RED, CAL_NUM_CF_GREEN, CAL_NUM_CF_BLUE});
    }
    static std::array<int, 3> OffsetFields() {
        return Fields(ServicePage(),
                      {SERVICE_NUM_RED_OFFSET, SERVICE_NUM_GREEN_OFFSET, SERVICE_NUM_BLUE_OFFSET});
    }
    static std::array<int, 3> OffsetDisplays() {
        return Fields(ServicePage(), {SERVICE_NUM_RED_OFFSET_DISP, SERVICE_NUM_GREEN_OFFSET_DISP,
                                      SERVICE_NUM_BLUE_OFFSET_DISP});
    }
    // The operator goes to the page first (the service page shows once its password was
    // given); a control on a page not shown takes no click.
    static void ShowPageOf(int panel) {
        const int main = Panels().main;
        for (int page : {PAGE_CONNECTION, PAGE_PARAMETER, PAGE_CALIBRATION, PAGE_SERVICE}) {
            if (panel == Panels().pages[page]) {
                SetTabPageAttribute(main, MAINP_TAB_MAIN, page, ATTR_TAB_VISIBLE, 1);
                SetActiveTabPage(main, MAINP_TAB_MAIN, page);
            }
        }
    }
    static int TypeInto(int panel, int control, const std::string& text) {
        ShowPageOf(panel);
        return OperatorType(panel, control, text);
    }
    static void TypeFields(int panel, std::array<int, 3> controls, std::array<int, 3> values) {
        ShowPageOf(panel);
        for (std::size_t c = 0; c < 3; ++c) {
            ASSERT_EQ(OperatorType(panel, controls[c], std::to_string(values[c])), 0);
        }
    }
    static void TypeFactors(std::array<int, 3> values) {
        TypeFields(CalPage(), {CAL_NUM_CF_RED, CAL_NUM_CF_GREEN, CAL_NUM_CF_BLUE}, values);
    }
    static void TypeOffsets(std::array<int, 3> values) {
        TypeFields(ServicePage(),
                   {SERVICE_NUM_RED_OFFSET, SERVICE_NUM_GREEN_OFFSET, SERVICE_NUM_BLUE_OFFSET},
                   values);
    }
    static void Press(int panel, int control) {
        ShowPageOf(panel);
        ASSERT_EQ(OperatorClickCtrl(panel, control, CLICK_LEFT), 0);
    }

    // The plausibility message as the connection log shows it.
    static std::string PlausibilityText(int count) {
        return "INFO!\n" + std::to_string(count) +
               " PARAMETER IN RAM DID NOT PASS PLAUSIBILITY CHECK AND WERE SET TO DEFAULT VALUE!";
    }
    // Pop-ups of a kind and title among those shown.
    static int Shown(int kind, const std::string& title) {
        int count = 0;
        for (const ShownPopup& p : ShownPopups()) {
            count += p.kind == kind && p.title == title ? 1 : 0;
        }
        return count;
    }
};
