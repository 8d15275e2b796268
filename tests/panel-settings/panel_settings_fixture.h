#pragma once

// A fixture with the program's real panels and its panel settings file in a folder of its
// own, so that these tests never touch the file beside the programs.

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "link/link.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/version_profile.h"
#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/tables.h"
#include "platform/testing/scripted_operator.h"
#include "platform/timefiles.h"
#include "settings/panel_settings.h"

class SettingsPanelsTest : public ::testing::Test {
protected:
    void LoadPanels(const VersionProfile& profile) {
        ASSERT_TRUE(LoadProgramPanels(profile, 0, nullptr));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("talvex-panel-settings-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        PanelSettingsFile().path = SettingsPath();
        ClearShownPopups();
    }
    void SetUp() override { LoadPanels(kVersion11); }
    void TearDown() override {
        CloseLinkAtShutdown();
        DiscardProgramPanels();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string SettingsPath() const { return (folder_ / "PanelSettings.cfg").string(); }
    void WriteSettings(const std::string& text) const {
        ASSERT_EQ(WriteFileReplacing(SettingsPath(), text), 0);
    }
    std::string ReadSettings() const {
        std::string bytes;
        EXPECT_GE(ReadWholeFile(SettingsPath(), bytes), 0);
        return bytes;
    }

    static int ConnPage() { return Panels().pages[PAGE_CONNECTION]; }
    static int CellColour(int page, int table, int column, int row) {
        int colour = -1;
        GetTableCellAttribute(Panels().pages[page], table, {column, row}, ATTR_CELL_BGCOLOR,
                              colour);
        return colour;
    }
    static std::string Text(int panel, int control) {
        std::string text;
        GetCtrlVal(panel, control, text);
        return text;
    }
    static int Value(int panel, int control) {
        int value = -1;
        GetCtrlVal(panel, control, value);
        return value;
    }
    static std::vector<std::string> ServerHistory() {
        std::vector<std::string> items;
        int count = 0;
        GetNumListItems(ConnPage(), CONN_COMBO_SERVER, count);
        for (int i = 0; i < count; ++i) {
            std::string label;
            GetLabelFromIndex(ConnPage(), CONN_COMBO_SERVER, i, label);
            items.push_back(label);
        }
        return items;
    }

    std::filesystem::path folder_;
};
