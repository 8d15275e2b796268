// Both programs start, show their main panel and quit cleanly through the close box.

#include <string>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/shell_state.h"
#include "app/version_profile.h"
#include "platform/operator_input.h"
#include "platform/panels.h"

namespace {

struct SeenAtStart {
    std::string title;
    int mainVisible = -1;
    int dataVisible = -1;
    int closeResult = -100;
};

// Runs from the event loop once the program is up: looks, then closes the window.
void LookAndClose(void* data) {
    auto* seen = static_cast<SeenAtStart*>(data);
    GetPanelAttribute(Panels().main, ATTR_PANEL_TITLE, seen->title);
    GetPanelAttribute(Panels().main, ATTR_PANEL_VISIBLE, seen->mainVisible);
    GetPanelAttribute(Panels().data, ATTR_PANEL_VISIBLE, seen->dataVisible);
    seen->closeResult = OperatorCloseBox(Panels().main);
}

class StartupTest : public ::testing::TestWithParam<const VersionProfile*> {};

TEST_P(StartupTest, StartsShowsTheMainPanelAndQuitsOnTheCloseBox) {
    const VersionProfile& profile = *GetParam();
    SeenAtStart seen;
    PostDeferredCall(LookAndClose, &seen);
    EXPECT_EQ(RunTalvexProgram(profile, 0, nullptr), 0);
    EXPECT_EQ(seen.title, profile.versionText);
    EXPECT_EQ(seen.mainVisible, 1);
    EXPECT_EQ(seen.dataVisible, 1);
    EXPECT_EQ(seen.closeResult, 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, StartupTest, ::testing::Values(&kVersion11, &kVersion10),
                         [](const auto& info) {
                             return std::string(info.param->teachRows == 64 ? "V11" : "V10");
                         });

TEST(StartupFailure, MissingResourceFileEndsWithMinusOne) {
    constexpr VersionProfile missing{"TALVEX-Vedir V1.1", 64, 2, "NoSuchFile.uir"};
    EXPECT_EQ(RunTalvexProgram(missing, 0, nullptr), -1);
}

} // namespace
