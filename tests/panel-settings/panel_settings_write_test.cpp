// The panel settings file as the program writes it: the exact bytes for both versions,
// ACCEPT on the connection page, and a write that fails.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/connection_page.h"
#include "link/link_state.h"
#include "panel-settings/panel_settings_fixture.h"
#include "platform/testing/operator_input.h"
#include "settings/file_paths.h"
#include "settings/row_colours.h"
#include "support/version_profile_print.h"

namespace {

// The 15 default row colours as decimal numbers.
const int kDefaultDecimal[15] = {16711680, 8453888,  255,     0,       16744640,
                                 16776960, 8421376,  8388736, 8454143, 16711808,
                                 4194432,  16711935, 32768,   4227200, 8388608};

const std::string kLongParameterPath = "/data/" + std::string(90, 'x') + ".ini";

std::string ExpectedHead(const std::string& version) {
    return "[GENERAL INFO]\r\n"
           "FILE TYPE: = \"Panel Settings\"\r\n"
           "SCOPE VERSION: = \"" +
           version +
           "\"\r\n"
           "PANEL ID: = \"Line \\\"A\\\\B\\\"\"\r\n"
           "\r\n"
           "[PANEL POSITION]\r\n"
           "MAINPANEL FULLSCREEN = 0\r\n"
           "MAINPANEL LEFT = 21\r\n"
           "MAINPANEL TOP = 33\r\n"
           "MAINPANEL WIDTH = 800\r\n"
           "MAINPANEL HEIGHT = 560\r\n"
           "\r\n"
           "[DIRECTORIES]\r\n"
           "PARAMETER FILE Line0001 = \"" +
           kLongParameterPath.substr(0, 80) +
           "\"\r\n"
           "PARAMETER FILE Line0002 = \"" +
           kLongParameterPath.substr(80) +
           "\"\r\n"
           "RECORDER FILE = \"C:\\\\rec\\\\RecordFile.dat\"\r\n"
           "HARDWARE INI FILE = \"hw.ini\"\r\n"
           "TABLE ATTRIBUTES FILE = \"ta.ini\"\r\n"
           "\r\n"
           "[IP ADDRESSES]\r\n"
           "LIST ITEMS = 2\r\n"
           "IP ADDR 1 = \"sensor-b\"\r\n"
           "IP ADDR 2 = \"10.0.0.2\"\r\n"
           "\r\n"
           "[COMMUNICATION SETTINGS]\r\n"
           "COMPROTOCOL = 1\r\n"
           "COMPORT = 3\r\n"
           "BAUDRATE = 2\r\n"
           "IP ADRESS = \"sensor-b\"\r\n"
           "PORT NUMBER = \"10002\"\r\n"
           "\r\n";
}

// Row 2 carries a row specification, row 5 a colour set straight into the row-colour table.
std::string ExpectedRows(int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        const int colour = row == 5 ? 0x123456 : kDefaultDecimal[row % 15];
        const std::string rowLabel = row == 2 ? "Blue \\\"cap\\\"" : "";
        text += "[TABLE ATTR OF TEACH VECTOR " + std::to_string(row) +
                "]\r\nRow color = " + std::to_string(colour) + "\r\nRow specification = \"" +
                rowLabel + "\"\r\n\r\n";
    }
    return text;
}

class PanelSettingsWrite : public SettingsPanelsTest,
                           public ::testing::WithParamInterface<const VersionProfile*> {
protected:
    void SetUp() override { LoadPanels(*GetParam()); }

    // Everything the file holds, set as the operator and the program would have left it.
    static void ArrangeProgramState() {
        const PanelHandles& p = Panels();
        LoadPanelSettings(); // start values and the default row colours painted
        SetPanelPos(p.main, 33, 21);
        SetPanelSize(p.main, 560, 800);
        SetCtrlVal(ConnPage(), CONN_STRING_ID, "Line \"A\\B\"");
        FilePaths() =
            RememberedPaths{kLongParameterPath, "C:\\rec\\RecordFile.dat", "hw.ini", "ta.ini"};
        CommitServerAddress("10.0.0.2");
        CommitServerAddress("sensor-b");
        SetCtrlVal(ConnPage(), CONN_RING_INTERFACE, 1);
        SetCtrlVal(ConnPage(), CONN_NUM_COM_PORT, 3);
        SetCtrlVal(ConnPage(), CONN_RING_BAUDRATE, 2);
        SetCtrlVal(ConnPage(), CONN_STRING_PORT_NUMBER, "10002");
        SetTableCellVal(p.pages[PAGE_ROW_COLOURS], ROWCOL_TABLE, {1, 3}, "Blue \"cap\"");
        SetTableCellAttribute(p.pages[PAGE_ROW_COLOURS], ROWCOL_TABLE, {2, 6}, ATTR_CELL_BGCOLOR,
                              0x123456);
    }
};

TEST_P(PanelSettingsWrite, WritesTheExactTextOfEverySectionAndRow) {
    const VersionProfile& profile = *GetParam();
    ArrangeProgramState();
    ASSERT_EQ(SavePanelSettings(), 0);
    const std::string text = ReadSettings();
    const std::string expected =
        ExpectedHead(profile.versionText) + ExpectedRows(profile.teachRows);
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(ShownPopups().empty());
    // The colour the cell showed was taken into the array too.
    EXPECT_EQ(RowColours().colours[5], 0x123456);
    // The saved communication settings became the program's current ones.
    EXPECT_EQ(Connection().interfaceType, 1);
    EXPECT_EQ(Connection().comPort, 3);
    EXPECT_EQ(Connection().baudIndex, 2);
    EXPECT_EQ(Connection().serverName, "sensor-b");
    EXPECT_EQ(Connection().portText, "10002");
    EXPECT_EQ(Connection().sensorId, "Line \"A\\B\"");
}

// Only the first ten entries of the server history are kept.
TEST_P(PanelSettingsWrite, KeepsAtMostTenServers) {
    LoadPanelSettings();
    for (int i = 1; i <= 12; ++i) {
        InsertListItem(ConnPage(), CONN_COMBO_SERVER, -1, "host-" + std::to_string(i), 0);
    }
    ASSERT_EQ(SavePanelSettings(), 0);
    const std::string text = ReadSettings();
    EXPECT_NE(text.find("LIST ITEMS = 10\r\n"), std::string::npos);
    EXPECT_NE(text.find("IP ADDR 10 = \"host-10\"\r\n\r\n[COMMUNICATION SETTINGS]"),
              std::string::npos);
    EXPECT_EQ(text.find("host-11"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, PanelSettingsWrite,
                         ::testing::Values(&kVersion11, &kVersion10), [](const auto& info) {
                             return std::string(info.param->teachRows == 64 ? "V11" : "V10");
                         });

using PanelSettingsSave = SettingsPanelsTest;

TEST_F(PanelSettingsSave, AcceptWritesTheFileAndMakesTheParameterPageActive) {
    LoadPanelSettings();
    const PanelHandles& p = Panels();
    DisplayPanel(p.main); // the operator's click reaches only a window that is shown
    SetActiveTabPage(p.main, MAINP_TAB_MAIN, PAGE_CONNECTION);
    SetCtrlVal(ConnPage(), CONN_RING_INTERFACE, 1);
    SetCtrlVal(ConnPage(), CONN_COMBO_SERVER, "sensor-hall-3");
    SetCtrlVal(ConnPage(), CONN_STRING_PORT_NUMBER, "10005");
    SetIdentifiedButtonsDimmed(0);
    ASSERT_FALSE(std::filesystem::exists(SettingsPath()));

    ASSERT_EQ(OperatorClickCtrl(ConnPage(), CONN_BUTTON_ACCEPT, CLICK_LEFT), 0);

    int page = -1;
    GetActiveTabPage(p.main, MAINP_TAB_MAIN, page);
    EXPECT_EQ(page, PAGE_PARAMETER);
    const std::string text = ReadSettings();
    EXPECT_EQ(text.rfind("[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n", 0), 0u);
    EXPECT_NE(text.find("COMPROTOCOL = 1\r\nCOMPORT = 1\r\nBAUDRATE = 4\r\n"
                        "IP ADRESS = \"sensor-hall-3\"\r\nPORT NUMBER = \"10005\"\r\n"),
              std::string::npos);
    EXPECT_TRUE(ShownPopups().empty());
}

// A folder stands where the file belongs: the write fails for any user, root included. The
// operator is told, with the path, and the folder is left as it was.
TEST_F(PanelSettingsSave, FailedWriteIsReportedAndLeavesWhatWasThere) {
    LoadPanelSettings();
    std::filesystem::create_directories(SettingsPath());
    const std::string inside = SettingsPath() + "/keep.txt";
    ASSERT_EQ(WriteFileReplacing(inside, "kept"), 0);

    EXPECT_LT(SavePanelSettings(), 0);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].title, "ATTENTION!");
    EXPECT_NE(ShownPopups()[0].message.find(SettingsPath()), std::string::npos);
    EXPECT_NE(ShownPopups()[0].message.find("could not be saved"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
    std::string kept;
    ASSERT_GE(ReadWholeFile(inside, kept), 0);
    EXPECT_EQ(kept, "kept");

    // ACCEPT reports the same and still moves on to the parameter page.
    ClearShownPopups();
    DisplayPanel(Panels().main);
    SetIdentifiedButtonsDimmed(0);
    SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, PAGE_CONNECTION);
    ASSERT_EQ(OperatorClickCtrl(ConnPage(), CONN_BUTTON_ACCEPT, CLICK_LEFT), 0);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0].title, "ATTENTION!");
    int page = -1;
    GetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page);
    EXPECT_EQ(page, PAGE_PARAMETER);
}

// An existing file is replaced whole by the next save; nothing of the old one is left.
TEST_F(PanelSettingsSave, ReplacesAnExistingFileWhole) {
    std::string garbage;
    for (int i = 0; i < 500; ++i) {
        garbage += "#stale#";
    }
    WriteSettings(garbage);
    LoadPanelSettings();
    ASSERT_EQ(SavePanelSettings(), 0);
    const std::string text = ReadSettings();
    EXPECT_EQ(text.find("#stale#"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

} // namespace

namespace {

// A maximised window is written as such and comes back maximised.
TEST_F(PanelSettingsSave, MaximisedWindowIsWrittenAndRestored) {
    const int main = Panels().main;
    ASSERT_EQ(SetPanelAttribute(main, ATTR_PANEL_WINDOW_STATE, VAL_MAXIMIZE), 0);
    ASSERT_EQ(SavePanelSettings(), 0);
    EXPECT_NE(ReadSettings().find("MAINPANEL FULLSCREEN = 2\r\n"), std::string::npos);

    ASSERT_EQ(SetPanelAttribute(main, ATTR_PANEL_WINDOW_STATE, VAL_NO_ZOOM), 0);
    LoadPanelSettings();
    int state = -1;
    GetPanelAttribute(main, ATTR_PANEL_WINDOW_STATE, state);
    EXPECT_EQ(state, VAL_MAXIMIZE);
}

} // namespace
