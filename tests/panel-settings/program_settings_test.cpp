// The whole program keeps its settings across runs: what the operator leaves at the close is
// written beside the program and put back by the next start, which connects at once.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/serial.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "platform/timefiles.h"
#include "support/sensor_sim_process.h"
#include "support/settings_file_guard.h"
#include "support/version_profile_print.h"

namespace {

// portText goes in to the deferred call; closeResult comes out, and -100 shows that the close
// never ran.
struct FirstRun {
    std::string portText;
    int closeResult = -100;
};

// The operator moves the window, chooses TCP/IP with a server name, names the sensor and
// closes the window.
void ArrangeAndClose(void* data) {
    // While no user interface loop is running, the call is posted again until one is, so the
    // operator's actions reach a panel that is shown.
    if (UserInterfaceDepth() == 0) {
        PostDeferredCall(ArrangeAndClose, data);
        return;
    }
    auto* run = static_cast<FirstRun*>(data);
    const PanelHandles& p = Panels();
    const int page = p.pages[PAGE_CONNECTION];
    // Position is given as top 61, left 43, and size as height 580, width 820; the file must then
    // hold LEFT = 43, TOP = 61, WIDTH = 820 and HEIGHT = 580.
    SetPanelPos(p.main, 61, 43);
    SetPanelSize(p.main, 580, 820);
    OperatorChooseItem(page, CONN_RING_INTERFACE, 1);
    OperatorType(page, CONN_COMBO_SERVER, "localhost");
    OperatorType(page, CONN_STRING_PORT_NUMBER, run->portText);
    OperatorType(page, CONN_STRING_ID, "LINE 7");
    run->closeResult = OperatorCloseBox(p.main);
}

struct SecondRun {
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    int interfaceType = -1;
    std::string server;
    std::string status;
    int activePage = -1;
    std::vector<std::string> history;
    std::string recorderId;
};

// Runs inside the second start's event loop, records what that start shows, and closes the window
// so RunTalvexProgram returns.
void LookAndClose(void* data) {
    if (UserInterfaceDepth() == 0) {
        PostDeferredCall(LookAndClose, data);
        return;
    }
    auto* seen = static_cast<SecondRun*>(data);
    const PanelHandles& p = Panels();
    const int page = p.pages[PAGE_CONNECTION];
    GetPanelAttribute(p.main, ATTR_PANEL_LEFT, seen->left);
    GetPanelAttribute(p.main, ATTR_PANEL_TOP, seen->top);
    GetPanelAttribute(p.main, ATTR_PANEL_WIDTH, seen->width);
    GetPanelAttribute(p.main, ATTR_PANEL_HEIGHT, seen->height);
    GetCtrlVal(page, CONN_RING_INTERFACE, seen->interfaceType);
    GetCtrlVal(page, CONN_COMBO_SERVER, seen->server);
    // The status text is on the data panel; after a connection it holds the text the simulated
    // sensor identifies with.
    GetCtrlVal(p.data, DATAP_STRING_STATUS, seen->status);
    GetActiveTabPage(p.main, MAINP_TAB_MAIN, seen->activePage);
    int count = 0;
    GetNumListItems(page, CONN_COMBO_SERVER, count);
    for (int i = 0; i < count; ++i) {
        std::string label;
        GetLabelFromIndex(page, CONN_COMBO_SERVER, i, label);
        seen->history.push_back(label);
    }
    GetCtrlVal(p.pages[PAGE_RECORDER], REC_STRING_ID, seen->recorderId);
    OperatorCloseBox(p.main);
}

class ProgramSettings : public ::testing::TestWithParam<const VersionProfile*> {};

TEST_P(ProgramSettings, CloseWritesTheSettingsAndTheNextStartConnectsWithThem) {
    const VersionProfile& profile = *GetParam();
    ProgramSettingsFileGuard guard;
    // For the 31-row profile the simulator is started with "--rows 31", so its row count matches
    // the program's profile.
    SensorSimProcess sim(SensorSimProcess::TcpArguments(
        profile.teachRows == 31 ? std::vector<std::string>{"--rows", "31"}
                                : std::vector<std::string>{}));
    ASSERT_TRUE(sim.Started()) << sim.FirstLine();
    // Sets the identification text that the second start must show as the status.
    ASSERT_EQ(sim.Command("ident TALVEX ROUND TRIP"), "OK");
    // No settings file: the first start tries COM port 1, which fails at once here.
    AttachComPortDevice(1, "/nonexistent/talvex-port");

    FirstRun first;
    // The port typed by the operator is the simulator's own TCP port, so the written settings
    // point at a sensor that answers.
    first.portText = std::to_string(sim.TcpPort());
    PostDeferredCall(ArrangeAndClose, &first);
    ASSERT_EQ(RunTalvexProgram(profile, 0, nullptr), 0);
    ASSERT_EQ(first.closeResult, 0);

    std::string text;
    ASSERT_GT(ReadWholeFile(guard.Path(), text), 0);
    for (const std::string& line :
         {std::string("SCOPE VERSION: = \"") + profile.versionText + "\"",
          std::string("PANEL ID: = \"LINE 7\""), std::string("MAINPANEL FULLSCREEN = 0"),
          std::string("MAINPANEL LEFT = 43"), std::string("MAINPANEL TOP = 61"),
          std::string("MAINPANEL WIDTH = 820"), std::string("MAINPANEL HEIGHT = 580"),
          std::string("LIST ITEMS = 1"), std::string("IP ADDR 1 = \"localhost\""),
          std::string("COMPROTOCOL = 1"), std::string("IP ADRESS = \"localhost\""),
          "PORT NUMBER = \"" + first.portText + "\"",
          "[TABLE ATTR OF TEACH VECTOR " + std::to_string(profile.teachRows - 1) + "]"}) {
        // Surrounding each line with "\r\n" makes it match only a whole line; "LIST ITEMS = 1"
        // cannot match inside "LIST ITEMS = 10".
        EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
    // Row sections run from 0 to teachRows - 1, so there is no section for index teachRows, e.g.
    // 64 for V11.
    EXPECT_EQ(text.find("[TABLE ATTR OF TEACH VECTOR " + std::to_string(profile.teachRows) + "]"),
              std::string::npos);

    SecondRun seen;
    PostDeferredCall(LookAndClose, &seen);
    ASSERT_EQ(RunTalvexProgram(profile, 0, nullptr), 0);
    // The second start has no deferred operator input of its own, so these values come only from
    // the file that the first close wrote.
    EXPECT_EQ(seen.left, 43);
    EXPECT_EQ(seen.top, 61);
    EXPECT_EQ(seen.width, 820);
    EXPECT_EQ(seen.height, 580);
    EXPECT_EQ(seen.interfaceType, 1);
    EXPECT_EQ(seen.server, "localhost");
    EXPECT_EQ(seen.history, std::vector<std::string>{"localhost"});
    EXPECT_EQ(seen.recorderId, "LINE 7");
    // Connected and identified at start: the sensor's text, and the parameter page stays.
    EXPECT_EQ(seen.status, "TALVEX ROUND TRIP");
    EXPECT_EQ(seen.activePage, PAGE_PARAMETER);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, ProgramSettings, ::testing::Values(&kVersion11, &kVersion10),
                         [](const auto& info) {
                             return std::string(info.param->teachRows == 64 ? "V11" : "V10");
                         });

struct CloseSeen {
    int closeResult = -100;
};

void CloseNow(void* data) {
    if (UserInterfaceDepth() == 0) {
        PostDeferredCall(CloseNow, data);
        return;
    }
    static_cast<CloseSeen*>(data)->closeResult = OperatorCloseBox(Panels().main);
}

// A folder where the file belongs: the close reports that the settings were not saved, and
// the program still ends normally.
TEST(ProgramSettingsFailure, CloseReportsAFailedWriteAndStillQuits) {
    ProgramSettingsFileGuard guard;
    // A folder at the file's path makes the write at close fail.
    ASSERT_TRUE(std::filesystem::create_directory(guard.Path()));
    AttachComPortDevice(1, "/nonexistent/talvex-port");
    ClearShownPopups();
    CloseSeen seen;
    PostDeferredCall(CloseNow, &seen);
    EXPECT_EQ(RunTalvexProgram(kVersion11, 0, nullptr), 0);
    EXPECT_EQ(seen.closeResult, 0);
    bool reported = false;
    // Any popup with the right title that names the path counts, whatever else was shown during
    // the run.
    for (const ShownPopup& popup : ShownPopups()) {
        reported = reported || (popup.title == "ATTENTION!" &&
                                popup.message.find(guard.Path()) != std::string::npos);
    }
    EXPECT_TRUE(reported);
    // The folder is still a folder after the failed write.
    EXPECT_TRUE(std::filesystem::is_directory(guard.Path()));
}

} // namespace
