// Context menus the program adds to controls.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The test probes show the menu the right click opens: its entries exist nowhere else.
#include "platform/testing/test_probes.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

// The arguments of one call to an item's callback.
struct Chosen {
    int panel;
    int control;
    int item;
    void* data;
};

// A function-local static, so that RecordChoice, a plain function pointer with no captures, can
// append to it; SetUp clears it for each test.
std::vector<Chosen>& ChosenItems() {
    static std::vector<Chosen> chosen;
    return chosen;
}

void RecordChoice(int panel, int control, int item, void* data) {
    ChosenItems().push_back({panel, control, item, data});
}

class ContextMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ChosenItems().clear();
    }
    void TearDown() override {
        CloseOpenPopup(); // PROBE_NO_MENU when none is open
        UiTest::TearDown();
    }
};

// -1 appends an item, while an existing id inserts before that item: Copy, Paste; then First
// before Copy; then the separator before Paste gives First, Copy, ---, Paste.
TEST_F(ContextMenuTest, RightClickOpensTheItemsInOrderInsteadOfTheHelp) {
    int data = 0;
    const int copy = NewCtrlMenuItem(main_, MAIN_TABLE, "Copy", -1, RecordChoice, &data);
    const int paste = NewCtrlMenuItem(main_, MAIN_TABLE, "Paste", -1, RecordChoice, &data);
    const int first = NewCtrlMenuItem(main_, MAIN_TABLE, "First", copy, RecordChoice, &data);
    const int separator = NewCtrlMenuSeparator(main_, MAIN_TABLE, paste);
    ASSERT_GT(copy, 0);
    ASSERT_GT(paste, 0);
    ASSERT_GT(first, 0);
    ASSERT_GT(separator, 0);
    // Items and separators draw their ids from one shared set.
    EXPECT_EQ(std::set<int>({copy, paste, first, separator}).size(), 4u) << "ids are distinct";
    EXPECT_EQ(SetCtrlMenuAttribute(main_, MAIN_TABLE, paste, ATTR_MENU_ITEM_DIMMED, 1), 0);
    EXPECT_EQ(SetCtrlMenuAttribute(main_, MAIN_TABLE, first, ATTR_MENU_ITEM_CHECKED, 1), 0);

    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_TABLE, CLICK_RIGHT), 0);
    std::vector<MenuEntry> menu;
    ASSERT_EQ(DescribeOpenMenu(menu), 0) << "the right click opened no menu";
    std::vector<std::string> entries;
    for (const MenuEntry& action : menu) {
        // Each entry is turned into text, so a single comparison checks order, separators, dimming
        // and checks.
        entries.push_back(action.separator ? std::string("---")
                                           : action.text + (action.enabled ? "" : " (dimmed)") +
                                                 (action.checked ? " (checked)" : ""));
    }
    EXPECT_EQ(entries,
              (std::vector<std::string>{"First (checked)", "Copy", "---", "Paste (dimmed)"}));
    EXPECT_TRUE(ShownPopups().empty()) << "the menu replaces the help text";
    // The right click raises no control events on the table.
    EXPECT_TRUE(EventsOf(main_, MAIN_TABLE).empty());

    // Choosing an entry of the open menu calls its callback with its id.
    ASSERT_EQ(ChooseOpenMenuEntry(1), 0);
    // Index 1 of the open menu is "Copy", so the recorded item is copy's id, along with the data
    // pointer given at creation.
    ASSERT_EQ(ChosenItems().size(), 1u);
    EXPECT_EQ(ChosenItems()[0].panel, main_);
    EXPECT_EQ(ChosenItems()[0].control, MAIN_TABLE);
    EXPECT_EQ(ChosenItems()[0].item, copy);
    EXPECT_EQ(ChosenItems()[0].data, &data);
}

// ChooseCtrlMenuItem calls an item's callback by id, in the order of the calls, without any menu
// being open.
TEST_F(ContextMenuTest, ChosenItemsCallBackAndDimmedItemsDoNothing) {
    int a = 1;
    int b = 2;
    const int one = NewCtrlMenuItem(main_, MAIN_LIST, "One", -1, RecordChoice, &a);
    const int two = NewCtrlMenuItem(main_, MAIN_LIST, "Two", -1, RecordChoice, &b);
    const int separator = NewCtrlMenuSeparator(main_, MAIN_LIST, -1);
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_LIST, two), 0);
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_LIST, one), 0);
    // Choosing a separator succeeds but calls nothing.
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_LIST, separator), 0);
    ASSERT_EQ(ChosenItems().size(), 2u);
    EXPECT_EQ(ChosenItems()[0].item, two);
    EXPECT_EQ(ChosenItems()[0].data, &b);
    EXPECT_EQ(ChosenItems()[1].item, one);
    EXPECT_EQ(ChosenItems()[1].data, &a);

    EXPECT_EQ(SetCtrlMenuAttribute(main_, MAIN_LIST, one, ATTR_MENU_ITEM_DIMMED, 1), 0);
    int dimmed = 0;
    EXPECT_EQ(GetCtrlMenuAttribute(main_, MAIN_LIST, one, ATTR_MENU_ITEM_DIMMED, dimmed), 0);
    EXPECT_EQ(dimmed, 1);
    // A dimmed item still returns 0 but calls no callback; undimming it lets the callback run
    // again.
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_LIST, one), 0);
    EXPECT_EQ(ChosenItems().size(), 2u) << "a dimmed item does nothing";
    EXPECT_EQ(SetCtrlMenuAttribute(main_, MAIN_LIST, one, ATTR_MENU_ITEM_DIMMED, 0), 0);
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_LIST, one), 0);
    EXPECT_EQ(ChosenItems().size(), 3u);

    // An unknown id, an id owned by another control, and an unknown insert-before id all give
    // UIE_INDEX_OUT_OF_RANGE.
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_LIST, 9999), UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ChooseCtrlMenuItem(main_, MAIN_MODE, one), UIE_INDEX_OUT_OF_RANGE)
        << "items belong to their control";
    EXPECT_EQ(NewCtrlMenuItem(main_, MAIN_LIST, "x", 9999, RecordChoice, nullptr),
              UIE_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(NewCtrlMenuItem(main_, UNKNOWN_CONTROL, "x", -1, RecordChoice, nullptr),
              UIE_BAD_CONTROL);
    // 4040 is not a menu attribute, so it is rejected.
    EXPECT_EQ(SetCtrlMenuAttribute(main_, MAIN_LIST, one, 4040, 1), UIE_BAD_ATTRIBUTE);
}

TEST_F(ContextMenuTest, ItemNamesAndBuiltInItems) {
    const int item = NewCtrlMenuItem(main_, MAIN_TABLE, "Export", -1, RecordChoice, nullptr);
    std::string name;
    // The name attribute reads and writes as a string, and reading it into an int gives
    // UIE_BAD_ATTRIBUTE.
    EXPECT_EQ(GetCtrlMenuAttribute(main_, MAIN_TABLE, item, ATTR_MENU_ITEM_NAME, name), 0);
    EXPECT_EQ(name, "Export");
    EXPECT_EQ(SetCtrlMenuAttribute(main_, MAIN_TABLE, item, ATTR_MENU_ITEM_NAME,
                                   std::string("Export all")),
              0);
    EXPECT_EQ(GetCtrlMenuAttribute(main_, MAIN_TABLE, item, ATTR_MENU_ITEM_NAME, name), 0);
    EXPECT_EQ(name, "Export all");
    int value = 0;
    EXPECT_EQ(GetCtrlMenuAttribute(main_, MAIN_TABLE, item, ATTR_MENU_ITEM_NAME, value),
              UIE_BAD_ATTRIBUTE);

    for (int builtIn : {VAL_MENU_ITEM_SORT, VAL_MENU_ITEM_FIND, VAL_MENU_ITEM_GOTO,
                        VAL_MENU_ITEM_COPY, VAL_MENU_ITEM_PASTE}) {
        EXPECT_EQ(HideBuiltInCtrlMenuItem(main_, MAIN_TABLE, builtIn), 0) << builtIn;
    }
    // Hiding accepts the five listed built-in values and rejects 0 and 6 as attributes; an unknown
    // control is rejected first.
    EXPECT_EQ(HideBuiltInCtrlMenuItem(main_, MAIN_TABLE, 0), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(HideBuiltInCtrlMenuItem(main_, MAIN_TABLE, 6), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(HideBuiltInCtrlMenuItem(main_, UNKNOWN_CONTROL, 1), UIE_BAD_CONTROL);
}

// An item's callback may discard the control's panel.
TEST_F(ContextMenuTest, CallbackMayDiscardThePanel) {
    const int child = Load(main_, "DATAP");
    ASSERT_GT(child, 0);
    ASSERT_EQ(DisplayPanel(child), 0);
    // Static, because a lambda that converts to a plain function pointer cannot capture the child
    // panel.
    static int s_panel = 0;
    s_panel = child;
    const int item = NewCtrlMenuItem(
        child, DATA_VALUE, "Close", -1, [](int, int, int, void*) { DiscardPanel(s_panel); },
        nullptr);
    EXPECT_EQ(ChooseCtrlMenuItem(child, DATA_VALUE, item), 0);
    Settle();
    std::string text;
    // Once the callback has discarded the panel, both reading a control and choosing the item give
    // UIE_BAD_PANEL.
    EXPECT_EQ(GetCtrlVal(child, DATA_VALUE, text), UIE_BAD_PANEL);
    EXPECT_EQ(ChooseCtrlMenuItem(child, DATA_VALUE, item), UIE_BAD_PANEL);
}

} // namespace
} // namespace ui_test
