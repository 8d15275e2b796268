/*
 * Gives the live-display tests a fixture that, before each test, loads the program's panels for
 * version profile kVersion11, shows the data sub-panel and the main panel and clears any shown
 * popups, and afterwards discards the panels, so no test sees the panels of another. The static
 * helpers read back a control's value or attribute, a panel's visibility, an axis's scaling or
 * cursor 1 of a graph. Each of them fails the test on a nonzero return, except PanelVisible.
 */
#pragma once

// What the live-display tests share: the program's real panels with every callback
// registered, the data panel shown, and short reads of what a control or graph shows.

#include <cstdint>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "live/live_displays.h"
#include "live/measurement_record.h"
#include "live/taught_extent.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/testing/scripted_operator.h"

class LivePanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramPanels(kVersion11, 0, nullptr));
        const PanelHandles& p = Panels();
        ShowSubPanel(p.data);
        DisplayPanel(p.main);
        ClearShownPopups();
    }
    void TearDown() override { DiscardProgramPanels(); }

    static int Num(int panel, int control) {
        // The -99999 here and the -1 defaults below stay in place when a read fails, so the value
        // then fails its comparison too.
        int value = -99999;
        EXPECT_EQ(GetCtrlVal(panel, control, value), 0) << "control " << control;
        return value;
    }
    static int Attribute(int panel, int control, int attribute) {
        int value = -1;
        EXPECT_EQ(GetCtrlAttribute(panel, control, attribute, value), 0);
        return value;
    }
    static int PanelVisible(int panel) {
        int value = -1;
        // The return is not checked, so a failed read shows only as -1, which no visibility check
        // expects.
        GetPanelAttribute(panel, ATTR_PANEL_VISIBLE, value);
        return value;
    }
    static void SetCalcMode(int mode) {
        ASSERT_EQ(SetCtrlVal(Panels().pages[PAGE_PARAMETER], PARA_RING_CALC_MODE, mode), 0);
    }

    struct Range {
        int mode = -1;
        double min = 0.0;
        double max = 0.0;
    };
    static Range Axis(int panel, int control, int axis) {
        Range r;
        EXPECT_EQ(GetAxisScalingMode(panel, control, axis, r.mode, r.min, r.max), 0);
        return r;
    }
    struct Point {
        double x = -1.0;
        double y = -1.0;
    };
    static Point Cursor(int panel, int control) {
        Point c;
        EXPECT_EQ(GetGraphCursor(panel, control, 1, c.x, c.y), 0);
        return c;
    }

    // One accepted frame as the GO loop shows it.
    static void ShowFrame() {
        // Numbers and indicators first, then the strip charts and the colour graphs.
        UpdateLiveDisplays();
        PlotLiveGraphs();
    }
};
