#pragma once

// What the scope's tests share: the program's panels with the link's and the scope's
// callbacks, a connection to the simulator, and the operator's steps taken while a scan
// waits for its blocks.
//
// Pressing SCAN runs the whole scan inside the press, so whatever the operator does
// meanwhile (BREAK SCAN, a fault armed at the sensor ...) is a script of steps run from a
// 1 ms timer inside the scan's event processing. Each step is tried at every tick until it
// reports done. A deadline clears the scanning flag, so a failing test ends instead of
// hanging.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "link/link_test_support.h"
#include "link/orders.h"
#include "panels/busy_state.h"
#include "panels/loop_flags.h"
#include "panels/sub_panels.h"
#include "platform/graphs.h"
#include "platform/serial.h"
#include "platform/testing/test_probes.h"
#include "scope/scope.h"
#include "scope/scope_state.h"
#include "support/sensor_sim_process.h"
#include "support/timer_script.h"

// A scan's steps: past the deadline the scanning flag is cleared.
class ScanScript : public TimerScript {
public:
    explicit ScanScript(std::vector<Step> steps, double seconds = 20.0)
        : TimerScript(std::move(steps), seconds, [] { Scope().scanning = 0; }) {}
};

class ScopeTest : public LinkPanelsTest {
protected:
    static constexpr int kTestComPort = 7;

    void SetUp() override {
        LinkPanelsTest::SetUp();
        Scope() = ScopeState{};
        // The operator works on the scope page, with the scope panel beside it.
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    }
    void TearDown() override {
        Scope() = ScopeState{};
        LinkPanelsTest::TearDown();
        AttachComPortDevice(kTestComPort, "");
    }

    void ConnectTcp(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
        SelectTcp("127.0.0.1", std::to_string(sim.TcpPort()));
        PressTryToConnect();
        AfterConnect();
    }
    void ConnectSerial(SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_EQ(AttachComPortDevice(kTestComPort, sim.PtyPath()), 0);
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION), 0);
        SelectSerial(kTestComPort);
        PressTryToConnect();
        AfterConnect();
    }
    void AfterConnect() {
        ASSERT_EQ(Connection().linkOk, 1) << Log();
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
        failuresBefore_ = Connection().failuresShown;
        ClearShownPopups();
    }

    static int ScopePage() { return Panels().pages[PAGE_SCOPE_SETTINGS]; }
    static int ScopePanel() { return Panels().scope; }

    // The operator's settings on the page.
    static void EnterSettings(int triggerMode, int preTrigger, int level, int scanRate,
                              int recordSignal) {
        ASSERT_EQ(OperatorChooseItem(ScopePage(), VEDIR_RING_TRIGGER_MODE, triggerMode), 0);
        ASSERT_EQ(OperatorChooseItem(ScopePage(), VEDIR_RING_REC_SIGNAL, recordSignal), 0);
        if (triggerMode != 0) {
            ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_PRE_TRIG, std::to_string(preTrigger)), 0);
        }
        if (triggerMode == 1 || triggerMode == 2) {
            ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_TRIGGER_LEVEL, std::to_string(level)), 0);
        }
        ASSERT_EQ(OperatorType(ScopePage(), VEDIR_NUM_SCAN_RATE, std::to_string(scanRate)), 0);
    }

    static void PressScan() {
        ASSERT_EQ(OperatorClickCtrl(ScopePage(), VEDIR_BUTTON_SCAN, CLICK_LEFT), 0);
    }
    static bool PressBreakScan() {
        return OperatorClickCtrl(ScopePage(), VEDIR_BUTTON_BREAK_SCAN, CLICK_LEFT) == 0;
    }

    static int Plots(int control) {
        int count = -1;
        GetNumGraphPlots(ScopePanel(), control, count);
        return count;
    }
    static int ScopeAttribute(int control, int attribute) {
        return Attribute(ScopePanel(), control, attribute);
    }
    static int PageAttribute(int control, int attribute) {
        return Attribute(ScopePage(), control, attribute);
    }
    static double Number(int panel, int control) {
        double value = -1.0;
        GetCtrlVal(panel, control, value);
        return value;
    }
    // A number display as the operator reads it: its value with its decimal places.
    static std::string Shown(int panel, int control) {
        double value = 0.0;
        int places = -1;
        if (GetCtrlVal(panel, control, value) != 0 ||
            GetCtrlAttribute(panel, control, ATTR_PRECISION, places) != 0) {
            return "?";
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", places, value);
        return text;
    }
    // The operator picks a calculation mode on the parameter page, then comes back.
    static void ChooseCalculationMode(int mode) {
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_PARAMETER), 0);
        ASSERT_EQ(OperatorChooseItem(Panels().pages[PAGE_PARAMETER], PARA_RING_CALC_MODE, mode), 0);
        ASSERT_EQ(OperatorChooseTab(Panels().main, MAINP_TAB_MAIN, PAGE_SCOPE_SETTINGS), 0);
    }
    static std::string Text(int panel, int control) {
        std::string text;
        GetCtrlVal(panel, control, text);
        return text;
    }

    // After a scan the busy state was left and the scanning indicator is hidden.
    static void ExpectScanEnded() {
        EXPECT_EQ(Scope().scanning, 0);
        EXPECT_EQ(ScopeAttribute(SCOPEP_TEXT_SCANNING, ATTR_VISIBLE), 0);
        EXPECT_EQ(PageAttribute(VEDIR_BUTTON_SCAN, ATTR_DIMMED), 0);
        EXPECT_EQ(Attribute(Panels().main, MAINP_BUTTON_GO, ATTR_DIMMED), 0);
    }

    uint32_t failuresBefore_ = 0;
};
