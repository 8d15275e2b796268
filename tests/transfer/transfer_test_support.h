#pragma once

// What the transfer tests share: the program's real panels with all its callbacks, the
// operator's connect over TCP or RS-232, and reads and writes of what the panels show.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "link/link.h"
#include "link/link_state.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "params/parameter_block.h"
#include "params/transfer_state.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/tables.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "support/sensor_sim_process.h"

class TransferTest : public ::testing::Test {
protected:
    // A COM port number the serial tests attach the simulator's pseudo-terminal to.
    static constexpr int kTestComPort = 6;

    virtual const VersionProfile& Profile() const { return kVersion11; }

    void SetUp() override {
        // Fresh program state also when several tests share one process.
        Transfer() = {};
        GoFlags() = {};
        Blocks() = {};
        ASSERT_TRUE(LoadProgramPanels(Profile(), 0, nullptr));
        const PanelHandles& p = Panels();
        DisplayPanel(p.data);
        DisplayPanel(p.main);
        ClearShownPopups();
    }

    void TearDown() override {
        CloseLinkAtShutdown();
        DiscardProgramPanels();
        AttachComPortDevice(kTestComPort, "");
    }

    static int Page(int page) { return Panels().pages[page]; }
    static void ShowPage(int page) { SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page); }

    // The operator connects over TCP/IP to the simulator (which identifies it and runs GET).
    static void ConnectTcp(const SensorSimProcess& sim) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ShowPage(PAGE_CONNECTION);
        const int page = Page(PAGE_CONNECTION);
        ASSERT_EQ(OperatorChooseItem(page, CONN_RING_INTERFACE, 1), 0);
        ASSERT_EQ(OperatorType(page, CONN_COMBO_SERVER, "127.0.0.1"), 0);
        ASSERT_EQ(OperatorType(page, CONN_STRING_PORT_NUMBER, std::to_string(sim.TcpPort())), 0);
        ASSERT_EQ(OperatorClickCtrl(page, CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT), 0);
    }
    // The same over RS-232 with the baud rate of that index.
    static void ConnectSerial(const SensorSimProcess& sim, int baudIndex) {
        ASSERT_TRUE(sim.Started()) << sim.FirstLine();
        ASSERT_EQ(AttachComPortDevice(kTestComPort, sim.PtyPath()), 0);
        ShowPage(PAGE_CONNECTION);
        const int page = Page(PAGE_CONNECTION);
        ASSERT_EQ(OperatorChooseItem(page, CONN_RING_INTERFACE, 0), 0);
        ASSERT_EQ(OperatorType(page, CONN_NUM_COM_PORT, std::to_string(kTestComPort)), 0);
        ASSERT_EQ(OperatorChooseItem(page, CONN_RING_BAUDRATE, baudIndex), 0);
        ASSERT_EQ(OperatorClickCtrl(page, CONN_BUTTON_TRY_TO_CONNECT, CLICK_LEFT), 0);
    }

    // A left click on a control of the main panel's command row (SEND, GET, selectors).
    static void Click(int control) {
        ASSERT_EQ(OperatorClickCtrl(Panels().main, control, CLICK_LEFT), 0);
    }

    // Values on the panels. Set-up edits are made as program changes, so that no other
    // part's edit callback talks to the sensor in between.
    static int Value(int page, int control) {
        int v = -1;
        EXPECT_EQ(GetCtrlVal(Page(page), control, v), 0) << "control " << control;
        return v;
    }
    static void SetValue(int page, int control, int value) {
        ASSERT_EQ(SetCtrlVal(Page(page), control, value), 0) << "control " << control;
    }
    static int MainValue(int control) {
        int v = -1;
        EXPECT_EQ(GetCtrlVal(Panels().main, control, v), 0) << "control " << control;
        return v;
    }
    // Teach-table cell (table row r + 1 for teach row r, column 1 to 5).
    static int TeachCell(int teachRow, int column) {
        int v = -1;
        EXPECT_EQ(
            GetTableCellVal(Page(PAGE_TEACH), TEACH_TABLE, TablePoint{column, teachRow + 1}, v), 0);
        return v;
    }
    static void SetTeachCell(int teachRow, int column, int value) {
        ASSERT_EQ(
            SetTableCellVal(Page(PAGE_TEACH), TEACH_TABLE, TablePoint{column, teachRow + 1}, value),
            0);
    }

    static std::string Log() {
        std::string text;
        GetCtrlVal(Page(PAGE_CONNECTION), CONN_TEXTBOX_LOG, text);
        return text;
    }
    static void ClearLog() { ResetTextBox(Page(PAGE_CONNECTION), CONN_TEXTBOX_LOG, ""); }
    static std::string Status() {
        std::string text;
        GetCtrlVal(Panels().data, DATAP_STRING_STATUS, text);
        return text;
    }
    static int Dimmed(int panel, int control) {
        int v = -1;
        GetCtrlAttribute(panel, control, ATTR_DIMMED, v);
        return v;
    }
    static int ActivePage() {
        int page = -1;
        GetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page);
        return page;
    }

    // The spare word the simulator holds from the factory in row r of set s.
    static uint16_t SimSpare(int set, int row) {
        return static_cast<uint16_t>(0xA000 + set * 0x100 + row);
    }
};
