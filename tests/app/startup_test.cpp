// Both programs start, try to connect with the saved settings, and quit cleanly through
// the close box.

#include <string>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "panels/loop_flags.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/testing/operator_input.h"
#include "platform/timefiles.h"
#include "support/sensor_sim_process.h"
#include "support/settings_file_guard.h"
#include "support/version_profile_print.h"

namespace {

struct SeenAtStart {
    std::string title;
    int mainVisible = -1;
    int dataVisible = -1;
    int activePage = -1;
    int acceptDimmed = -1;
    int hardwareInfoDimmed = -1;
    std::string status;
    std::string log;
    int closeResult = -100;
    bool goRunningWhenClosed = true;
};

// Runs from the event loop once the program is up: looks, then closes the window.
void LookAndClose(void* data) {
    if (UserInterfaceDepth() == 0) {
        PostDeferredCall(LookAndClose, data); // still starting up: look again later
        return;
    }
    auto* seen = static_cast<SeenAtStart*>(data);
    const PanelHandles& p = Panels();
    GetPanelAttribute(p.main, ATTR_PANEL_TITLE, seen->title);
    GetPanelAttribute(p.main, ATTR_PANEL_VISIBLE, seen->mainVisible);
    GetPanelAttribute(p.data, ATTR_PANEL_VISIBLE, seen->dataVisible);
    GetActiveTabPage(p.main, MAINP_TAB_MAIN, seen->activePage);
    GetCtrlAttribute(p.pages[PAGE_CONNECTION], CONN_BUTTON_ACCEPT, ATTR_DIMMED, seen->acceptDimmed);
    GetCtrlAttribute(p.pages[PAGE_CONNECTION], CONN_BUTTON_HW_INFO_FILE, ATTR_DIMMED,
                     seen->hardwareInfoDimmed);
    GetCtrlVal(p.data, DATAP_STRING_STATUS, seen->status);
    GetCtrlVal(p.pages[PAGE_CONNECTION], CONN_TEXTBOX_LOG, seen->log);
    GoFlags().goRunning = 1; // as if GO ran: the close box must stop it
    seen->closeResult = OperatorCloseBox(p.main);
    seen->goRunningWhenClosed = GoFlags().goRunning != 0;
}

class StartupTest : public ::testing::TestWithParam<const VersionProfile*> {};

// Without a settings file the program tries RS-232 on COM port 1. Here that port cannot be
// opened: the failure is shown and the connection page comes forward.
TEST_P(StartupTest, WithoutASensorShowsTheFailureOnTheConnectionPageAndQuitsCleanly) {
    const VersionProfile& profile = *GetParam();
    ProgramSettingsFileGuard noSettingsFile; // and the one the close writes is removed
    AttachComPortDevice(1, "/nonexistent/talvex-port");
    SeenAtStart seen;
    PostDeferredCall(LookAndClose, &seen);
    EXPECT_EQ(RunTalvexProgram(profile, 0, nullptr), 0);
    EXPECT_EQ(seen.title, profile.versionText);
    EXPECT_EQ(seen.mainVisible, 1);
    EXPECT_EQ(seen.dataVisible, 1);
    EXPECT_EQ(seen.activePage, PAGE_CONNECTION);
    EXPECT_EQ(seen.status, "TIMEOUT!");
    // The log names the device the port number stands for.
    EXPECT_EQ(seen.log, "TRY TO CONNECT!\nCOM1: /nonexistent/talvex-port\nCannot open port\n\n");
    EXPECT_EQ(seen.acceptDimmed, 1);
    EXPECT_EQ(seen.closeResult, 0);
    EXPECT_FALSE(seen.goRunningWhenClosed);
}

// With the simulator on COM port 1 the program identifies the sensor at start and stays
// on the parameter page.
TEST_P(StartupTest, WithASensorOnTheSerialPortIdentifiesItAtStart) {
    const VersionProfile& profile = *GetParam();
    ProgramSettingsFileGuard noSettingsFile;
    SensorSimProcess sim(SensorSimProcess::PtyArguments(
        profile.teachRows == 31 ? std::vector<std::string>{"--rows", "31"}
                                : std::vector<std::string>{}));
    ASSERT_TRUE(sim.Started()) << sim.FirstLine();
    ASSERT_EQ(sim.Command("ident TALVEX START TEST"), "OK");
    AttachComPortDevice(1, sim.PtyPath());
    SeenAtStart seen;
    PostDeferredCall(LookAndClose, &seen);
    EXPECT_EQ(RunTalvexProgram(profile, 0, nullptr), 0);
    EXPECT_EQ(seen.activePage, PAGE_PARAMETER);
    EXPECT_EQ(seen.status, "TALVEX START TEST");
    EXPECT_EQ(seen.log, "TRY TO CONNECT!\nTALVEX START TEST\n\n");
    EXPECT_EQ(seen.acceptDimmed, 0);
    EXPECT_EQ(seen.hardwareInfoDimmed, 0);
}

// With saved settings that select TCP/IP the program connects to the server at start; the
// identification leaves ACCEPT and the hardware info file usable, as after TRY TO CONNECT.
TEST_P(StartupTest, WithSavedTcpSettingsIdentifiesTheSensorAndLeavesAcceptUsable) {
    const VersionProfile& profile = *GetParam();
    ProgramSettingsFileGuard settings;
    SensorSimProcess sim(SensorSimProcess::TcpArguments(
        profile.teachRows == 31 ? std::vector<std::string>{"--rows", "31"}
                                : std::vector<std::string>{}));
    ASSERT_TRUE(sim.Started()) << sim.FirstLine();
    ASSERT_EQ(sim.Command("ident TALVEX TCP START"), "OK");
    const std::string text =
        "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\nSCOPE VERSION: = \"" +
        std::string(profile.versionText) +
        "\"\r\nPANEL ID: = \"START TEST\"\r\n\r\n[IP ADDRESSES]\r\nLIST ITEMS = 1\r\nIP ADDR 1 = "
        "\"127.0.0.1\"\r\n\r\n"
        "[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nCOMPORT = 1\r\nBAUDRATE = 4\r\n"
        "IP ADRESS = \"127.0.0.1\"\r\nPORT NUMBER = \"" +
        std::to_string(sim.TcpPort()) + "\"\r\n\r\n";
    ASSERT_EQ(WriteFileReplacing(settings.Path(), text), 0);
    SeenAtStart seen;
    PostDeferredCall(LookAndClose, &seen);
    EXPECT_EQ(RunTalvexProgram(profile, 0, nullptr), 0);
    EXPECT_EQ(seen.activePage, PAGE_PARAMETER);
    EXPECT_EQ(seen.status, "TALVEX TCP START");
    EXPECT_EQ(seen.log, "TRY TO CONNECT!\nTALVEX TCP START\n\n");
    EXPECT_EQ(seen.acceptDimmed, 0);
    EXPECT_EQ(seen.hardwareInfoDimmed, 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, StartupTest, ::testing::Values(&kVersion11, &kVersion10),
                         [](const auto& info) {
                             return std::string(info.param->teachRows == 64 ? "V11" : "V10");
                         });

TEST(StartupFailure, MissingResourceFileEndsWithMinusOne) {
    constexpr VersionProfile missing{"TALVEX-Vedir V1.1", 64, 2, "NoSuchFile.uir"};
    EXPECT_EQ(RunTalvexProgram(missing, 0, nullptr), -1);
}

// A resource file that lacks one panel (here the last one loaded) ends the program too.
TEST(StartupFailure, MissingPanelEndsWithMinusOne) {
    std::string layout;
    ASSERT_GT(ReadWholeFile(std::string(TALVEX_BIN_DIR) + "/Talvexv11.uir", layout), 0);
    const std::string panelStart = "<widget class=\"QWidget\" name=\"PASSWORDP\">";
    const size_t at = layout.find(panelStart);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, panelStart.size(), "<widget class=\"QWidget\" name=\"NOT_A_PANEL\">");
    const std::string name = "TalvexMissingPanel.uir";
    const std::string path = GetProjectDir() + PathSeparator() + name;
    ASSERT_EQ(WriteFileReplacing(path, layout), 0);
    const VersionProfile lacking{"TALVEX-Vedir V1.1", 64, 2, "TalvexMissingPanel.uir"};
    EXPECT_EQ(RunTalvexProgram(lacking, 0, nullptr), -1);
    RemoveFile(path);
}

} // namespace
