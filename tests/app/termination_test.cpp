// A SIGTERM ends the program as the main window's close box does: the settings are saved
// and the event loop ends; while a modal pop-up is open the close waits for it.

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/startup.h"
#include "panels/panel_handles.h"
#include "platform/event_wait.h"
#include "platform/panels.h"
#include "platform/termination.h"
#include "platform/testing/scripted_operator.h"
#include "platform/timefiles.h"
#include "support/settings_file_guard.h"

namespace {

namespace fs = std::filesystem;

// Runs events until the file exists or the time is up; true when it exists.
bool EventsUntilFileExists(const std::string& path, double seconds) {
    const double end = Timer() + seconds;
    while (Timer() < end) {
        ProcessSystemEventsFor(0.02);
        if (fs::exists(path)) {
            return true;
        }
    }
    return fs::exists(path);
}

class Termination : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramPanels(kVersion11, 0, nullptr));
        PrepareUserInterface();
        UseScriptedOperator();
        ASSERT_EQ(CloseOnTerminationRequest(Panels().main), 0);
    }
    void TearDown() override { DiscardProgramPanels(); }

    ProgramSettingsFileGuard settings_;
};

TEST_F(Termination, SigtermSavesTheSettingsAndEndsTheEventLoop) {
    ASSERT_FALSE(fs::exists(settings_.Path()));
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(EventsUntilFileExists(settings_.Path(), 5.0));
    // The close asked the loop to end: it returns at once.
    EXPECT_EQ(RunUserInterface(), 0);
}

TEST_F(Termination, WaitsWhileAModalPopupIsOpen) {
    ASSERT_EQ(InstallPopup(Panels().password), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_FALSE(EventsUntilFileExists(settings_.Path(), 0.6));
    ASSERT_EQ(RemovePopup(0), 0);
    EXPECT_TRUE(EventsUntilFileExists(settings_.Path(), 5.0));
    EXPECT_EQ(RunUserInterface(), 0);
}

} // namespace
