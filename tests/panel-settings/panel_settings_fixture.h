#pragma once

// A fixture with the program's real panels and its panel settings file in a folder of its
// own, so that these tests never touch the file beside the programs.

#include <memory>
#include <string>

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
#include "support/temp_folder.h"

class SettingsPanelsTest : public ::testing::Test {
protected:
    void LoadPanels(const VersionProfile& profile) {
        ASSERT_TRUE(LoadProgramPanels(profile, 0, nullptr));
        // A new folder each time (names of parameterised tests hold a '/', so they make
        // no folder name); it goes with everything in it at the end of the test.
        folder_ = std::make_unique<TempFolder>();
        ASSERT_TRUE(folder_->ok());
        PanelSettingsFile().path = SettingsPath();
        ClearShownPopups();
    }
    void SetUp() override { LoadPanels(kVersion11); }
    void TearDown() override {
        CloseLinkAtShutdown();
        DiscardProgramPanels();
        folder_.reset();
    }

    std::string SettingsPath() const { return folder_->file("PanelSettings.cfg"); }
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

    std::unique_ptr<TempFolder> folder_;
};
