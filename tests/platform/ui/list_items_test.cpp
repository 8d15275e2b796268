// List items of rings, combo boxes and list boxes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace ui_test {
namespace {

using ListItemsTest = UiTest;

// Labels and values of a list control, in order.
std::vector<std::pair<std::string, int>> ItemsOf(int panel, int control) {
    // Each item's label is read directly, but its value is recovered by asking GetIndexFromValue
    // about every candidate from -100 to 100 until one maps back to index i. An item whose value
    // lies outside that range is listed with -1.
    std::vector<std::pair<std::string, int>> items;
    int count = 0;
    // EXPECT rather than ASSERT is used throughout, so a failed count leaves count at 0 and the
    // helper returns an empty list instead of aborting.
    EXPECT_EQ(GetNumListItems(panel, control, count), 0);
    for (int i = 0; i < count; ++i) {
        std::string label;
        EXPECT_EQ(GetLabelFromIndex(panel, control, i, label), 0);
        // The value of item i is found back through its index.
        int value = -1;
        // Example: for the items a=1, b=2, c=3, d=4, item 2 is matched at candidate 3, and the
        // loop stops there because value is no longer -1.
        for (int candidate = -100; candidate <= 100 && value == -1; ++candidate) {
            // The index starts at -2, which equals no item index, so a call that leaves the index
            // unwritten never counts as a match.
            int index = -2;
            EXPECT_EQ(GetIndexFromValue(panel, control, index, candidate), 0);
            if (index == i) {
                value = candidate;
            }
        }
        items.emplace_back(label, value);
    }
    return items;
}

using Items = std::vector<std::pair<std::string, int>>;

TEST_F(ListItemsTest, InsertReplaceAndDeleteKeepLabelsAndValues) {
    // The same sequence runs on a ring, an editable combo box and a list box. SCOPED_TRACE names
    // the control in each failure.
    for (int control : {MAIN_MODE, MAIN_PORT, MAIN_LIST}) {
        SCOPED_TRACE(control);
        // Start index 0 with count -1 deletes every item, so each control starts empty whatever
        // items it was loaded with.
        ASSERT_EQ(DeleteListItem(main_, control, 0, -1), 0);
        EXPECT_EQ(ItemsOf(main_, control), Items{});
        // Index -1 appends. Trace: [b]; insert at 0 gives [a,b]; insert at 2 (equal to the count)
        // gives [a,b,d]; insert at 2 again gives [a,b,c,d].
        EXPECT_EQ(InsertListItem(main_, control, -1, "b", 2), 0);
        EXPECT_EQ(InsertListItem(main_, control, 0, "a", 1), 0);
        EXPECT_EQ(InsertListItem(main_, control, 2, "d", 4), 0); // index == count appends
        EXPECT_EQ(InsertListItem(main_, control, 2, "c", 3), 0);
        EXPECT_EQ(ItemsOf(main_, control), (Items{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
        EXPECT_EQ(ReplaceListItem(main_, control, 1, "B", -7), 0);
        EXPECT_EQ(ItemsOf(main_, control), (Items{{"a", 1}, {"B", -7}, {"c", 3}, {"d", 4}}));
        // Deletes two items starting at index 1, which removes B and c.
        EXPECT_EQ(DeleteListItem(main_, control, 1, 2), 0);
        EXPECT_EQ(ItemsOf(main_, control), (Items{{"a", 1}, {"d", 4}}));
        EXPECT_EQ(InsertListItem(main_, control, -1, "e", 5), 0);
        // The list is [a,d,e] here, and count -1 deletes from index 1 to the end, leaving [a].
        EXPECT_EQ(DeleteListItem(main_, control, 1, -1), 0);
        EXPECT_EQ(ItemsOf(main_, control), (Items{{"a", 1}}));
    }
    EXPECT_TRUE(Events().empty()) << "the program's list changes raise no events";
}

TEST_F(ListItemsTest, IndexesOutOfRangeAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        int result;
    };
    std::string label;
    // Each call runs while the array is built, in order, before any check. The ring and the list
    // both hold three items, so index 3 is one past the end, while insert allows index 3 (equal to
    // the count) and is refused only at 4.
    const Case cases[] = {
        {"insert past the end", InsertListItem(main_, MAIN_MODE, 4, "x", 1)},
        {"insert at -2", InsertListItem(main_, MAIN_MODE, -2, "x", 1)},
        {"replace past the end", ReplaceListItem(main_, MAIN_MODE, 3, "x", 1)},
        {"delete from past the end", DeleteListItem(main_, MAIN_MODE, 3, 1)},
        {"delete more than there are", DeleteListItem(main_, MAIN_MODE, 1, 3)},
        {"delete a negative count", DeleteListItem(main_, MAIN_MODE, 0, -2)},
        {"label past the end", GetLabelFromIndex(main_, MAIN_LIST, 3, label)},
        {"index past the end", SetCtrlIndex(main_, MAIN_LIST, 3)},
        {"negative index", SetCtrlIndex(main_, MAIN_MODE, -1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, UIE_INDEX_OUT_OF_RANGE) << c.what;
    }
    // The ring still holds its three items with values 10, 20 and 30, so none of the refused calls
    // changed it.
    EXPECT_EQ(ItemsOf(main_, MAIN_MODE), (Items{{"Slow", 10}, {"Normal", 20}, {"Fast", 30}}));
    int count = 0;
    // A list call on a control without items is a value-type error, which is kept apart from an
    // unknown control and an unknown panel.
    EXPECT_EQ(InsertListItem(main_, MAIN_NAME, -1, "x", 1), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(GetNumListItems(main_, MAIN_TABLE, count), UIE_BAD_VALUE_TYPE);
    EXPECT_EQ(GetNumListItems(main_, UNKNOWN_CONTROL, count), UIE_BAD_CONTROL);
    EXPECT_EQ(GetNumListItems(8888, MAIN_MODE, count), UIE_BAD_PANEL);
}

TEST_F(ListItemsTest, IndexFromValueAndLabelAndTheCurrentItem) {
    // The index starts at 7 so that the test shows a missing value writes -1 rather than leaving
    // the output untouched.
    int index = 7;
    EXPECT_EQ(GetIndexFromValue(main_, MAIN_MODE, index, 20), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GetIndexFromValue(main_, MAIN_MODE, index, 21), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetIndexFromLabel(main_, MAIN_LIST, index, "Blue"), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(GetIndexFromLabel(main_, MAIN_LIST, index, "blue"), 0);
    EXPECT_EQ(index, -1) << "labels are compared exactly";
    EXPECT_EQ(GetIndexFromValue(main_, MAIN_LIST, index, 1), 0);
    EXPECT_EQ(index, 1) << "list values default to the index";

    EXPECT_EQ(SetCtrlIndex(main_, MAIN_MODE, 2), 0);
    EXPECT_EQ(GetCtrlIndex(main_, MAIN_MODE, index), 0);
    EXPECT_EQ(index, 2);
    int value = 0;
    // The control's value is the chosen item's value, 30, not its index.
    EXPECT_EQ(GetCtrlVal(main_, MAIN_MODE, value), 0);
    EXPECT_EQ(value, 30);
    EXPECT_EQ(GetCtrlIndex(main_, MAIN_LIST, index), 0);
    EXPECT_EQ(index, -1) << "nothing chosen in the list yet";
    EXPECT_EQ(SetCtrlIndex(main_, MAIN_LIST, 1), 0);
    EXPECT_EQ(GetCtrlIndex(main_, MAIN_LIST, index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(Events().empty());

    // Items added by the program can be chosen by their value.
    EXPECT_EQ(InsertListItem(main_, MAIN_MODE, -1, "Turbo", 99), 0);
    // SetCtrlVal picks the item by value. The program appended "Turbo" after the three loaded
    // items, so value 99 selects index 3.
    EXPECT_EQ(SetCtrlVal(main_, MAIN_MODE, 99), 0);
    EXPECT_EQ(GetCtrlIndex(main_, MAIN_MODE, index), 0);
    EXPECT_EQ(index, 3);
}

TEST_F(ListItemsTest, EnterInAnEditableComboDoesNotAddItems) {
    EXPECT_EQ(OperatorType(main_, MAIN_PORT, "COM7"), 0);
    int count = 0;
    EXPECT_EQ(GetNumListItems(main_, MAIN_PORT, count), 0);
    // The combo still has its two items; the typed text becomes only the control's value.
    EXPECT_EQ(count, 2);
    std::string text;
    EXPECT_EQ(GetCtrlVal(main_, MAIN_PORT, text), 0);
    EXPECT_EQ(text, "COM7");
    EXPECT_EQ(EventsOf(main_, MAIN_PORT), (std::vector<int>{EVENT_COMMIT}));
}

} // namespace
} // namespace ui_test
