/*
 * Gives the UI tests one way to start: SetUp registers the control names and points all three
 * panel callbacks at RecordEvent, loads MAINP from the test panel file and shows it. It then lets
 * the loop settle and clears the event list, so a test sees only the events its own actions cause.
 * Tests inspect the list through Events() or EventsOf() after calling RunEventsFor or Settle.
 * TearDown discards every panel that Load opened and clears the list and the record of shown
 * popups again, because both outlive a single test.
 */
#pragma once

// Shared by the UI tests: the test resource file, the ids of its controls, a callback
// that records every event it receives, and a fixture that loads the main panel.

#include <chrono>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/panels.h"
#include "platform/tables.h"
#include "platform/testing/operator_input.h"
#include "platform/testing/scripted_operator.h"

namespace ui_test {

// Numbered from 1 in declaration order, so MAIN_NOHELP is 2, PAGE_A_FIELD is 24 and POPUP_CANCEL
// is 32; inserting an enumerator shifts every id after it.
enum ControlId : int {
    MAIN_START = 1,
    MAIN_NOHELP,
    MAIN_TOGGLE,
    MAIN_RADIO,
    MAIN_CHECK,
    MAIN_NAME_LABEL,
    MAIN_NAME,
    MAIN_SPIN,
    MAIN_GAIN,
    MAIN_COUNT,
    MAIN_STATUS,
    MAIN_LED,
    MAIN_SWATCH,
    MAIN_PICTURE,
    MAIN_LEVEL,
    MAIN_MODE,
    MAIN_PORT,
    MAIN_LIST,
    MAIN_LOG,
    MAIN_GROUP,
    MAIN_INNER,
    MAIN_FRAME,
    MAIN_TABS,
    PAGE_A_FIELD,
    PAGE_B_BUTTON,
    PAGE_C_SPIN,
    MAIN_TABLE,
    MAIN_GRAPH,
    DATA_VALUE,
    DATA_OK,
    POPUP_OK,
    POPUP_CANCEL,
    UNKNOWN_CONTROL = 999, // registered, but no panel holds it
};

inline std::string PanelFile() {
    // TALVEX_TEST_DATA_DIR must be defined by the build; the file sits under platform/ui in that
    // folder.
    return std::string(TALVEX_TEST_DATA_DIR) + "/platform/ui/test_panels.ui";
}

inline void RegisterTestControls() {
    // Static, so the table and its strings outlive the call; UNKNOWN_CONTROL is registered under a
    // name that differs from its enumerator.
    static const ControlName names[] = {
        {MAIN_START, "MAIN_START"},
        {MAIN_NOHELP, "MAIN_NOHELP"},
        {MAIN_TOGGLE, "MAIN_TOGGLE"},
        {MAIN_RADIO, "MAIN_RADIO"},
        {MAIN_CHECK, "MAIN_CHECK"},
        {MAIN_NAME_LABEL, "MAIN_NAME_LABEL"},
        {MAIN_NAME, "MAIN_NAME"},
        {MAIN_SPIN, "MAIN_SPIN"},
        {MAIN_GAIN, "MAIN_GAIN"},
        {MAIN_COUNT, "MAIN_COUNT"},
        {MAIN_STATUS, "MAIN_STATUS"},
        {MAIN_LED, "MAIN_LED"},
        {MAIN_SWATCH, "MAIN_SWATCH"},
        {MAIN_PICTURE, "MAIN_PICTURE"},
        {MAIN_LEVEL, "MAIN_LEVEL"},
        {MAIN_MODE, "MAIN_MODE"},
        {MAIN_PORT, "MAIN_PORT"},
        {MAIN_LIST, "MAIN_LIST"},
        {MAIN_LOG, "MAIN_LOG"},
        {MAIN_GROUP, "MAIN_GROUP"},
        {MAIN_INNER, "MAIN_INNER"},
        {MAIN_FRAME, "MAIN_FRAME"},
        {MAIN_TABS, "MAIN_TABS"},
        {PAGE_A_FIELD, "PAGE_A_FIELD"},
        {PAGE_B_BUTTON, "PAGE_B_BUTTON"},
        {PAGE_C_SPIN, "PAGE_C_SPIN"},
        {MAIN_TABLE, "MAIN_TABLE"},
        {MAIN_GRAPH, "MAIN_GRAPH"},
        {DATA_VALUE, "DATA_VALUE"},
        {DATA_OK, "DATA_OK"},
        {POPUP_OK, "POPUP_OK"},
        {POPUP_CANCEL, "POPUP_CANCEL"},
        {UNKNOWN_CONTROL, "NOT_IN_ANY_PANEL"},
    };
    // The count comes from std::size, so adding an entry to the table needs no other change; SetUp
    // calls this before every test.
    RegisterControlNames(names, static_cast<int>(std::size(names)));
}

// One callback invocation; operator== compares all five fields, so EXPECT_EQ can compare whole
// event lists.
struct Event {
    int panel;
    int control;
    int event;
    int data1;
    int data2;
    bool operator==(const Event& o) const {
        return panel == o.panel && control == o.control && event == o.event && data1 == o.data1 &&
               data2 == o.data2;
    }
};

// gtest finds this through argument-dependent lookup in ui_test and uses it to print an Event in
// failure messages.
inline void PrintTo(const Event& e, std::ostream* os) {
    *os << "{panel " << e.panel << ", control " << e.control << ", event " << e.event << ", data "
        << e.data1 << "/" << e.data2 << "}";
}

// A function-local static, so there is one list for the whole test process; only the fixture's
// SetUp and TearDown empty it.
inline std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}

// Has the shape of a panel callback; the pointer argument is ignored and every event is appended
// and answered with 0.
inline int RecordEvent(int panel, int control, int event, void*, int data1, int data2) {
    Events().push_back({panel, control, event, data1, data2});
    return 0;
}

// The events of one control (or of a panel, control 0), in order.
inline std::vector<int> EventsOf(int panel, int control) {
    // For example, events (5,3,2), (5,4,9), (5,3,7) give EventsOf(5,3) == {2,7}.
    std::vector<int> kinds;
    for (const Event& e : Events()) {
        if (e.panel == panel && e.control == control) {
            kinds.push_back(e.event);
        }
    }
    return kinds;
}

// Runs the event loop for a while (sleeping on the dispatcher, not spinning).
inline void RunEventsFor(std::chrono::milliseconds duration) {
    // The deadline is taken once from the steady clock, so a change of wall-clock time cannot
    // shorten or stretch the wait; the last call may run past it.
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        ProcessSystemEvents();
    }
}

inline void Settle() {
    RunEventsFor(std::chrono::milliseconds(20));
}

// Loads the main panel, shows it and records the events of every callback of the file.
class UiTest : public ::testing::Test {
protected:
    // Names and callbacks are registered before the panel is loaded; Settle then Events().clear()
    // drops whatever loading and displaying produced.
    void SetUp() override {
        RegisterTestControls();
        RegisterCallback("CB_CTRL", RecordEvent);
        RegisterCallback("CB_MAINP", RecordEvent);
        RegisterCallback("CB_DATAP", RecordEvent);
        UseScriptedOperator();
        main_ = Load(0, "MAINP");
        // An ASSERT failing in SetUp skips the test body, so main_ is a valid handle in every test
        // that runs.
        ASSERT_GT(main_, 0);
        ASSERT_EQ(DisplayPanel(main_), 0);
        Settle();
        Events().clear();
    }

    void TearDown() override {
        RemovePopup(1);
        // Every handle Load returned, including panels a test already discarded itself.
        for (int panel : loaded_) {
            DiscardPanel(panel); // already discarded ones answer UIE_BAD_PANEL
        }
        Settle();
        Events().clear();
        // Otherwise popups shown in this test would still be listed in the next one.
        ClearShownPopups();
    }

    // Only positive handles are remembered, so a failed load is not discarded later; the handle is
    // returned either way for the test to check.
    int Load(int parent, const std::string& name) {
        const int handle = LoadPanel(parent, PanelFile(), name);
        if (handle > 0) {
            loaded_.push_back(handle);
        }
        return handle;
    }

    int main_ = 0;
    std::vector<int> loaded_;
};

} // namespace ui_test
