/*
 * Provides the teach tests with a fixture that loads the program's real panels for a version
 * profile before each test and discards them after each test, plus short helpers that read and
 * write controls, table cells, cell colours and graph plot counts. SetUp clears the shared
 * parameter, transfer, teach and extent state and resets the row colours before loading, so each
 * test starts from the same tables. The operator-style helpers first bring the panel's main tab
 * page forward and then act through the scripted operator, while the Set helpers write the control
 * directly. Cell, SetCell and CellColour take column then row, while TypeInCell and SelectCells
 * take row first.
 */
#pragma once

// What the teach tests share: the program's real panels with every callback, and short
// reads and writes of the controls, table cells and graphs the teach table works on.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/table_menus.h"
#include "live/taught_extent.h"
#include "panels/panel_handles.h"
#include "panels/roles.h"
#include "panels/sub_panels.h"
#include "panels/version_profile.h"
#include "params/block_panels.h"
#include "params/parameter_block.h"
#include "params/transfer_state.h"
#include "platform/controls.h"
#include "platform/graphs.h"
#include "platform/panels.h"
#include "platform/tables.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"
#include "settings/row_colours.h"
#include "teach/teach_state.h"

class TeachPanelsTest : public ::testing::Test {
protected:
    // SetUp passes this profile to LoadProgramPanels, so a derived fixture that overrides it loads
    // the tables of another version.
    virtual const VersionProfile& Profile() const { return kVersion11; }

    void SetUp() override {
        Blocks() = {};
        Transfer() = {};
        Teach() = {};
        Extent() = {};
        SetRowColoursToDefault();
        // The state is cleared before the panels load. A fatal failure here stops the test body
        // from running.
        ASSERT_TRUE(LoadProgramPanels(Profile(), 0, nullptr));
        BuildTableMenus();
        const PanelHandles& p = Panels();
        ShowSubPanel(p.data);
        DisplayPanel(p.main);
        // Tests that inspect ShownPopups then see only the popups raised by their own steps.
        ClearShownPopups();
    }
    void TearDown() override { DiscardProgramPanels(); }

    static int Page(int page) { return Panels().pages[page]; }
    static int Para() { return Page(PAGE_PARAMETER); }
    static int Groups() { return Page(PAGE_GROUPS); }
    static int TeachPage() { return Page(PAGE_TEACH); }
    static int Rows() { return CurrentProfile().teachRows; }

    static int Value(int panel, int control) {
        // -99999 stays in place if the read fails, so the failed EXPECT and an unlikely value show
        // up together.
        int value = -99999;
        EXPECT_EQ(GetCtrlVal(panel, control, value), 0) << "control " << control;
        return value;
    }
    static int Attr(int panel, int control, int attribute) {
        int value = -1;
        EXPECT_EQ(GetCtrlAttribute(panel, control, attribute, value), 0) << "control " << control;
        return value;
    }
    static std::string Text(int panel, int control, int attribute) {
        std::string value;
        // The return code is ignored, so a failed read yields an empty string.
        GetCtrlAttribute(panel, control, attribute, value);
        return value;
    }
    static int Dimmed(int panel, int control) { return Attr(panel, control, ATTR_DIMMED); }
    static int Visible(int panel, int control) { return Attr(panel, control, ATTR_VISIBLE); }

    static int Cell(int panel, int table, int column, int row) {
        int value = -1;
        EXPECT_EQ(GetTableCellVal(panel, table, TablePoint{column, row}, value), 0);
        return value;
    }
    static void SetCell(int panel, int table, int column, int row, int value) {
        ASSERT_EQ(SetTableCellVal(panel, table, TablePoint{column, row}, value), 0);
    }
    static int CellColour(int panel, int table, int column, int row) {
        int value = -1;
        // The return code is ignored, so -1 stays in place if the cell or attribute cannot be
        // read.
        GetTableCellAttribute(panel, table, TablePoint{column, row}, ATTR_CELL_BGCOLOR, value);
        return value;
    }
    static int RowLabelColour(int panel, int table, int row) {
        int value = -1;
        GetTableRowAttribute(panel, table, row, ATTR_ROW_LABEL_COLOR, value);
        return value;
    }
    // The five value cells of a teach row as the table shows them.
    static std::vector<int> TeachRow(int teachRow) {
        std::vector<int> cells;
        // The table's rows start at 1, so teach row n sits in table row n+1. Columns 1 to 5 hold
        // the values, and column 6, the colour column, is left out.
        for (int column = 1; column <= 5; ++column) {
            cells.push_back(Cell(TeachPage(), TEACH_TABLE, column, teachRow + 1));
        }
        return cells;
    }
    static void SetTeachRow(int teachRow, const std::vector<int>& cells) {
        // cells must hold at least five entries, because indexes 0 to 4 are read without a check.
        for (int column = 1; column <= 5; ++column) {
            SetCell(TeachPage(), TEACH_TABLE, column, teachRow + 1,
                    cells[static_cast<std::size_t>(column - 1)]);
        }
    }

    // The main tab page whose panel this is comes forward, so the operator can reach it.
    static void ShowPageOf(int panel) {
        // A panel that is none of the main pages, such as the data panel, leaves the active page
        // as it was.
        for (int page = 0; page < kMainPageCount; ++page) {
            if (Panels().pages[page] == panel) {
                SetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page);
            }
        }
    }
    static void Click(int panel, int control) {
        ShowPageOf(panel);
        ASSERT_EQ(OperatorClickCtrl(panel, control, CLICK_LEFT), 0);
    }
    // The row comes before the column here, unlike in SetCell.
    static void TypeInCell(int panel, int table, int row, int column, const std::string& text) {
        ShowPageOf(panel);
        ASSERT_EQ(OperatorTypeInCell(panel, table, row, column, text), 0);
    }
    // The order is top row, left column, height and width.
    static void SelectCells(int panel, int table, int top, int left, int height, int width) {
        ShowPageOf(panel);
        ASSERT_EQ(OperatorSelectCells(panel, table, top, left, height, width), 0);
    }

    // The operator chooses the list item with this value (commit).
    static void Choose(int panel, int control, int value) {
        ShowPageOf(panel);
        int index = -1;
        // The list item is found by its value, not its position, and a missing value fails at the
        // ASSERT_GE before anything is chosen.
        ASSERT_EQ(GetIndexFromValue(panel, control, index, value), 0);
        ASSERT_GE(index, 0) << "no item with value " << value;
        ASSERT_EQ(OperatorChooseItem(panel, control, index), 0);
    }
    static void Type(int panel, int control, int value) {
        ShowPageOf(panel);
        ASSERT_EQ(OperatorType(panel, control, std::to_string(value)), 0);
    }

    static int ActivePage() {
        int page = -1;
        GetActiveTabPage(Panels().main, MAINP_TAB_MAIN, page);
        return page;
    }
    static int TriggerItems() {
        int count = -1;
        GetNumListItems(Para(), PARA_RING_TRIGGER, count);
        return count;
    }
    static int Messages(const std::string& title) {
        int n = 0;
        for (const ShownPopup& p : ShownPopups()) {
            // Only popups of kind POPUP_MESSAGE with this exact title are counted, so
            // confirmations with the same title are not.
            n += p.kind == POPUP_MESSAGE && p.title == title ? 1 : 0;
        }
        return n;
    }
    static int Plots(int panel, int graph) {
        int count = -1;
        // -1 stays in place if the graph cannot be read.
        GetNumGraphPlots(panel, graph, count);
        return count;
    }
};
