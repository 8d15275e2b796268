#pragma once

// What the link's tests share: a fixture with the program's real panels and the link's
// callbacks, the operator's steps on the connection page, and reads of what the page and the
// data panel show.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/startup.h"
#include "link/connection_page.h"
#include "link/link.h"
#include "link/link_state.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/timefiles.h"

class LinkPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramPanels(kVersion11, 0, nullptr));
        RegisterLinkCallbacks();
        const PanelHandles& p = Panels();
        DisplayPanel(p.data);
        DisplayPanel(p.main);
        SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_CONNECTION);
        ClearShownPopups();
    }

    void TearDown() override {
        CloseLinkAtShutdown();
        DiscardProgramPanels();
    }

    static int Page() { return Panels().pages[PAGE_CONNECTION]; }

    static std::string Log() {
        std::string text;
        GetCtrlVal(Page(), CONN_TEXTBOX_LOG, text);
        return text;
    }
    static void ClearLog() { ResetTextBox(Page(), CONN_TEXTBOX_LOG, ""); }

    static std::string Status() {
        std::string text;
        GetCtrlVal(Panels().data, DATAP_STRING_STATUS, text);
        return text;
    }

    static int Attribute(int panel, int control, int attribute) {
        int value = -1;
        GetCtrlAttribute(panel, control, attribute, value);
        return value;
    }
    static int Dimmed(int control) { return Attribute(Page(), control, ATTR_DIMMED); }
    static int Visible(int control) { return Attribute(Page(), control, ATTR_VISIBLE); }

    // 1 when ACCEPT, CHANGE BAUDRATE and the hardware info file button are all dimmed, 0 when
    // all are usable, -1 for a mixture.
    static int IdentifiedButtonsDimmed() {
        const int accept = Dimmed(CONN_BUTTON_ACCEPT);
        const int baud = Dimmed(CONN_BUTTON_CHANGE_BAUDRATE);
        const int info = Dimmed(CONN_BUTTON_HW_INFO_FILE);
        return accept == baud && baud == info ? accept : -1;
    }

    static int ActivePage() {
        int page = -1;
        GetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page);
        return page;
    }

    // The operator selects TCP/IP and enters the server and the port.
    static void SelectTcp(const std::string& server, const std::string& portText) {
        ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, 1), 0);
        ASSERT_EQ(OperatorType(Page(), CONN_COMBO_SERVER, server), 0);
        ASSERT_EQ(OperatorType(Page(), CONN_STRING_PORT_NUMBER, portText), 0);
    }
    // The operator selects RS-232 with a COM port number.
    static void SelectSerial(int comPort) {
        ASSERT_EQ(OperatorChooseItem(Page(), CONN_RING_INTERFACE, 0), 0);
        ASSERT_EQ(OperatorType(Page(), CONN_NUM_COM_PORT, std::to_string(comPort)), 0);
    }
    static void PressTryToConnect() {
        ASSERT_EQ(OperatorClickCtrl(Page(), CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT), 0);
    }

    // Processes events (sleeping when idle) until the condition holds or the time is up.
    template <typename Condition> static bool PumpUntil(Condition condition, double seconds) {
        const double end = Timer() + seconds;
        while (!condition()) {
            if (Timer() > end) {
                return false;
            }
            ProcessSystemEvents();
        }
        return true;
    }

    // A connect ends with a GET of parameter set 0 from the sensor's RAM: the simulator's
    // factory set must have arrived in the blocks, the second teach frame included.
    static void ExpectSimulatorFactorySetLoaded() {
        const ParameterBlocks& b = Blocks();
        EXPECT_EQ(
            std::vector<uint16_t>(b.parameters, b.parameters + kParameterWordCount),
            (std::vector<uint16_t>{500, 0, 1, 0, 10, 100, 3, 1, 0, 0, 0, 3200, 3300, 0, 0, 5, 1}));
        EXPECT_EQ(TeachWord(b, 0, TRW_CELL0), 1540);
        EXPECT_EQ(TeachWord(b, 2, TRW_CELL0 + 4), 500);
        // The spare word of row r in set 0 is 0xA000 + r: the first and the last row.
        EXPECT_EQ(TeachWord(b, 0, TRW_SPARE), 0xA000);
        EXPECT_EQ(TeachWord(b, kMaxTeachRows - 1, TRW_SPARE), 0xA000 + kMaxTeachRows - 1);
    }

    // One order without payload through the link, as the other subsystems send it.
    static int SendOrder(uint8_t order, uint16_t argument = 0) {
        FrameAreas().currentOrder = order;
        BuildFrame(order, 0, argument, 0);
        return ExchangeFrame(static_cast<int>(kHeaderSize));
    }
};
