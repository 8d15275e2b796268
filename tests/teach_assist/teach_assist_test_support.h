#pragma once

// What the teach assistants' tests share: the program's panels (connected to the simulator
// where a test needs it, through the GO loop's fixture), and reads of the two panels.

#include <string>

#include <gtest/gtest.h>

#include "go-loop/go_loop_test_support.h"
#include "live/measurement_record.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/tables.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "teach/teach_assist.h"
#include "teach/teach_assist_state.h"

class TeachAssistTest : public GoLoopTest {
protected:
    void SetUp() override {
        GoLoopTest::SetUp();
        UseScriptedOperator();
    }
    void TearDown() override {
        TeachAssist() = TeachAssistState{};
        GoLoopTest::TearDown();
    }

    static int P1() { return Panels().teach1; }
    static int P2() { return Panels().teach2; }
    static int TeachPage() { return Panels().pages[PAGE_TEACH]; }
    static int Para() { return Panels().pages[PAGE_PARAMETER]; }

    static int Cell(int panel, int table, int row, int column) {
        int value = -1;
        GetTableCellVal(panel, table, {column, row}, value);
        return value;
    }
    static std::string Text(int panel, int control, int attribute) {
        std::string text;
        GetCtrlAttribute(panel, control, attribute, text);
        return text;
    }
    static int Plots(int control) {
        int count = -1;
        GetNumGraphPlots(P2(), control, count);
        return count;
    }
    static void Cursor(int control, double& x, double& y) {
        x = y = -1;
        GetGraphCursor(P2(), control, 1, x, y);
    }
    // The modes as the parameter page shows them, laid out as the operator's choice does.
    static void ChooseModes(int calculation, int evaluation) {
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER);
        ASSERT_EQ(OperatorChooseItem(Para(), PARA_RING_CALC_MODE, calculation), 0);
        ASSERT_EQ(OperatorChooseItem(Para(), PARA_RING_EVAL_MODE, evaluation), 0);
    }
    // The teach page in front, where the buttons that open the assistants are.
    static void ClickOnTeachPage(int control) {
        SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_TEACH);
        ASSERT_EQ(OperatorClickCtrl(TeachPage(), control, CLICK_LEFT), 0);
    }
    static void Click(int panel, int control) {
        ASSERT_EQ(OperatorClickCtrl(panel, control, CLICK_LEFT), 0);
    }
};
