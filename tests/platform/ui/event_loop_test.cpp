// The event loop: deferred calls, nested waiting loops, quitting, the cost of waiting;
// discarding panels (also from their own callbacks).

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// The test probes count the windows that exist: whether a discarded panel is really
// deleted cannot be seen through the layer's other functions.
#include "platform/event_wait.h"
#include "platform/testing/test_probes.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

int WindowsNamed(const char* name) {
    return CountTopLevelWindowsNamed(name);
}

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

using EventLoopTest = UiTest;

TEST_F(EventLoopTest, DeferredCallRunsLaterNotInsideThePoster) {
    static bool ran = false;
    ran = false;
    static int data = 5;
    EXPECT_EQ(PostDeferredCall(
                  [](void* p) {
                      ran = true;
                      EXPECT_EQ(p, &data);
                  },
                  &data),
              0);
    EXPECT_FALSE(ran);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ran && std::chrono::steady_clock::now() < deadline) {
        ProcessSystemEvents();
    }
    EXPECT_TRUE(ran);

    // Posted from a callback: it runs after the callback has returned.
    Trace().clear();
    RegisterCallback("CB_CTRL", [](int, int control, int event, void*, int, int) {
        if (control == MAIN_START && event == EVENT_COMMIT) {
            Trace().push_back("callback begins");
            PostDeferredCall([](void*) { Trace().push_back("deferred"); }, nullptr);
            Trace().push_back("callback ends");
        }
        return 0;
    });
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    RunEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"callback begins", "callback ends", "deferred"}));
    EXPECT_EQ(PostDeferredCall(nullptr, nullptr), UIE_BAD_VALUE_TYPE);
}

// A callback that waits in its own loop of ProcessSystemEvents while another event is
// delivered (here a click on another button, given from a deferred call).
TEST_F(EventLoopTest, CallbackMayWaitInANestedLoopWhileOtherEventsArrive) {
    Trace().clear();
    static int s_main = 0;
    s_main = main_;
    static bool released = false;
    released = false;
    RegisterCallback("CB_CTRL", [](int, int control, int event, void*, int, int) {
        if (event != EVENT_COMMIT) {
            return 0;
        }
        if (control == MAIN_START) {
            Trace().push_back("start waits");
            PostDeferredCall([](void*) { OperatorClickCtrl(s_main, MAIN_NOHELP, CLICK_LEFT); },
                             nullptr);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!released && std::chrono::steady_clock::now() < deadline) {
                ProcessSystemEvents();
            }
            Trace().push_back(released ? "start released" : "start timed out");
        } else if (control == MAIN_NOHELP) {
            Trace().push_back("other button");
            released = true;
        }
        return 0;
    });
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"start waits", "other button", "start released"}));
}

// How long the waits below sleep, and that they sleep rather than spin, is measured by
// bench/io_wait_bench.cpp; these tests check what ends them, without the clock.

// A bounded wait ends early for an event: a wait bounded far beyond the test's own limit
// returns once a timer of 20 ms has ticked (were the bound waited out, the test would fail
// by its limit). With no bound it only handles what is pending.
TEST_F(EventLoopTest, BoundedWaitEndsForAnEvent) {
    static int ticks = 0;
    ticks = 0;
    const int timer = StartRepeatingTimer(
        20, [](void*) { ++ticks; }, nullptr);
    while (ticks == 0) {
        ProcessSystemEventsFor(100000.0);
    }
    StopRepeatingTimer(timer);
    EXPECT_GE(ticks, 1);

    // No bound: a deferred call already posted runs.
    static bool ran = false;
    ran = false;
    ASSERT_EQ(PostDeferredCall([](void*) { ran = true; }, nullptr), 0);
    ProcessSystemEventsFor(0.0);
    EXPECT_TRUE(ran);
    // A call without events returns.
    ProcessSystemEvents();
}

// A value set on every pass of a fast loop repaints its window at the screen's pace, not
// on every pass; the last value is still painted once its frame is due. The pace itself
// is measured by bench/io_wait_bench.cpp.
TEST_F(EventLoopTest, FastChangesAreAllPaintedInTheEnd) {
    int passedBefore = 0;
    bool heldBack = false;
    ASSERT_EQ(PanelWindowRepaints(main_, passedBefore, heldBack), 0);
    constexpr int kChanges = 300;
    for (int i = 0; i < kChanges; ++i) {
        ASSERT_EQ(SetCtrlVal(main_, MAIN_COUNT, i), 0);
        ProcessSystemEventsFor(0.0);
    }
    int passed = 0;
    ASSERT_EQ(PanelWindowRepaints(main_, passed, heldBack), 0);
    // Nothing is left held back once the next frame is due (waiting on the window's state).
    while (heldBack) {
        ProcessSystemEventsFor(0.05);
        ASSERT_EQ(PanelWindowRepaints(main_, passed, heldBack), 0);
    }
    EXPECT_GE(passed - passedBefore, 1);
}

// While a live loop asks for the live pace, a window repaints at most LIVE_DISPLAY_RATE
// times a second, however often its values change; the screen's pace comes back after.
TEST_F(EventLoopTest, TheLivePaceHoldsRepaintsToItsRate) {
    struct PaceOff {
        ~PaceOff() { SetLiveDisplayPace(0); }
    } paceOff;
    EXPECT_EQ(SetLiveDisplayPace(1), 0);
    EXPECT_EQ(SetLiveDisplayPace(1), 1);
    int passedBefore = 0;
    bool heldBack = false;
    ASSERT_EQ(PanelWindowRepaints(main_, passedBefore, heldBack), 0);
    const auto start = std::chrono::steady_clock::now();
    const auto span = std::chrono::milliseconds(300);
    for (int i = 0; std::chrono::steady_clock::now() - start < span; ++i) {
        ASSERT_EQ(SetCtrlVal(main_, MAIN_COUNT, i % 1000), 0);
        ProcessSystemEventsFor(0.002);
    }
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    int passed = 0;
    ASSERT_EQ(PanelWindowRepaints(main_, passed, heldBack), 0);
    // Repaints pass at least a live frame apart (the screen's pace would allow twice as many).
    EXPECT_LE(passed - passedBefore, elapsedMs / (1000 / LIVE_DISPLAY_RATE) + 1);
    EXPECT_GE(passed - passedBefore, 2);
    EXPECT_EQ(SetLiveDisplayPace(0), 1);
}

// With the live pace on, a loop that processes no events between its passes still gets its
// values on the screen: it draws each due display frame itself, at most one per live frame.
TEST_F(EventLoopTest, ALiveLoopDrawsItsOwnDisplayFrames) {
    struct PaceOff {
        ~PaceOff() { SetLiveDisplayPace(0); }
    } paceOff;
    EXPECT_EQ(DrawDueDisplayFrame(), 0) << "nothing to draw without the live pace";
    SetLiveDisplayPace(1);
    int passedBefore = 0;
    bool heldBack = false;
    ASSERT_EQ(PanelWindowRepaints(main_, passedBefore, heldBack), 0);
    const auto start = std::chrono::steady_clock::now();
    const auto span = std::chrono::milliseconds(300);
    int framesDrawn = 0;
    int i = 0;
    for (; std::chrono::steady_clock::now() - start < span; ++i) {
        ASSERT_EQ(SetCtrlVal(main_, MAIN_LEVEL, static_cast<double>(i)), 0);
        ASSERT_EQ(SetCtrlVal(main_, MAIN_COUNT, i % 1000), 0);
        framesDrawn += DrawDueDisplayFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the loop's own work
    }
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    int passed = 0;
    ASSERT_EQ(PanelWindowRepaints(main_, passed, heldBack), 0);
    EXPECT_GE(framesDrawn, 2);
    EXPECT_LE(framesDrawn, elapsedMs / (1000 / LIVE_DISPLAY_RATE) + 1);
    EXPECT_GE(passed - passedBefore, 2) << "the window repainted without event processing";
    EXPECT_LE(passed - passedBefore, framesDrawn);

    // The last frame drawn showed the value set in its pass.
    std::string shown;
    ASSERT_EQ(ShownControlText(main_, MAIN_LEVEL, shown), 0);
    EXPECT_NE(shown, "1.5") << "the value in the file, never replaced";
    const double shownValue = std::stod(shown);
    EXPECT_GE(shownValue, 1.0);
    EXPECT_LE(shownValue, i - 1);
}

TEST_F(EventLoopTest, RunUserInterfaceReturnsTheCodeGivenToQuit) {
    EXPECT_EQ(PostDeferredCall([](void*) { QuitUserInterface(42); }, nullptr), 0);
    EXPECT_EQ(RunUserInterface(), 42);
    // Quitting from an operator's callback inside the loop works the same way.
    static int s_main = 0;
    s_main = main_;
    RegisterCallback("CB_CTRL", [](int, int, int event, void*, int, int) {
        if (event == EVENT_COMMIT) {
            QuitUserInterface(7);
        }
        return 0;
    });
    EXPECT_EQ(
        PostDeferredCall([](void*) { OperatorClickCtrl(s_main, MAIN_START, CLICK_LEFT); }, nullptr),
        0);
    EXPECT_EQ(RunUserInterface(), 7);
}

TEST_F(EventLoopTest, QuitEndsOnlyTheInnermostRunUserInterface) {
    Trace().clear();
    PostDeferredCall(
        [](void*) {
            Trace().push_back("inner loop starts");
            PostDeferredCall([](void*) { QuitUserInterface(1); }, nullptr);
            const int inner = RunUserInterface();
            Trace().push_back("inner loop returned " + std::to_string(inner));
            PostDeferredCall([](void*) { QuitUserInterface(2); }, nullptr);
        },
        nullptr);
    EXPECT_EQ(RunUserInterface(), 2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"inner loop starts", "inner loop returned 1"}));
}

TEST_F(EventLoopTest, CallPanelCallbackAndCallCtrlCallbackDeliverAsTheLayerDoes) {
    EXPECT_EQ(CallPanelCallback(main_, EVENT_CLOSE, 3, 4), 0);
    EXPECT_EQ(CallCtrlCallback(main_, MAIN_SPIN, EVENT_COMMIT, 5, 6), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{main_, 0, EVENT_CLOSE, 3, 4},
                                            {main_, MAIN_SPIN, EVENT_COMMIT, 5, 6}}));
    EXPECT_EQ(CallPanelCallback(6060, EVENT_CLOSE, 0, 0), UIE_BAD_PANEL);
    EXPECT_EQ(CallCtrlCallback(main_, UNKNOWN_CONTROL, EVENT_COMMIT, 0, 0), UIE_BAD_CONTROL);
    EXPECT_EQ(CallCtrlCallback(6060, MAIN_SPIN, EVENT_COMMIT, 0, 0), UIE_BAD_PANEL);
    EXPECT_EQ(SetWaitCursor(1), 0);
    EXPECT_EQ(SetWaitCursor(1), 0);
    EXPECT_EQ(SetWaitCursor(0), 0);
    EXPECT_EQ(SetWaitCursor(0), 0);
    EXPECT_EQ(SetWaitCursor(0), 0) << "one release too many is harmless";
}

TEST_F(EventLoopTest, DiscardPanelInvalidatesItsPagesAndChildPanels) {
    const int child = Load(main_, "DATAP");
    ASSERT_GT(child, 0);
    int page = 0;
    ASSERT_EQ(GetPanelHandleFromTabPage(main_, MAIN_TABS, 1, page), 0);
    ASSERT_EQ(WindowsNamed("MAINP"), 1);
    // Looked up once before: no lookup remembered may outlive the panel.
    ASSERT_EQ(SetCtrlVal(main_, MAIN_NAME, "before"), 0);
    ASSERT_EQ(SetCtrlVal(child, DATA_VALUE, "before"), 0);

    EXPECT_EQ(DiscardPanel(main_), 0);
    std::string text;
    int value = 0;
    for (int handle : {main_, child, page}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(DisplayPanel(handle), UIE_BAD_PANEL);
        EXPECT_EQ(SetCtrlVal(handle, MAIN_NAME, "x"), UIE_BAD_PANEL);
        EXPECT_EQ(GetCtrlVal(handle, PAGE_B_BUTTON, value), UIE_BAD_PANEL);
        EXPECT_EQ(OperatorClickPanel(handle, CLICK_LEFT), UIE_BAD_PANEL);
        EXPECT_EQ(DiscardPanel(handle), UIE_BAD_PANEL);
    }
    EXPECT_EQ(WindowsNamed("MAINP"), 0) << "discarded outside a callback: deleted at once";
    EXPECT_EQ(GetCtrlVal(child, DATA_VALUE, text), UIE_BAD_PANEL);
    // A new load gives a working panel again.
    const int again = Load(0, "MAINP");
    ASSERT_GT(again, 0);
    EXPECT_NE(again, main_) << "handles are not reused";
    EXPECT_EQ(SetCtrlVal(again, MAIN_NAME, "fresh"), 0);
}

TEST_F(EventLoopTest, PanelMayBeDiscardedFromItsOwnCallback) {
    const int popup = Load(0, "POPUPP");
    ASSERT_GT(popup, 0);
    ASSERT_EQ(InstallPopup(popup), 0);
    RegisterCallback("CB_CTRL", [](int panel, int control, int event, void*, int, int) {
        if (control == POPUP_OK && event == EVENT_COMMIT) {
            Trace().push_back("discarding");
            EXPECT_EQ(DiscardPanel(panel), 0);
            int value = 0;
            EXPECT_EQ(GetCtrlVal(panel, POPUP_OK, value), UIE_BAD_PANEL);
        }
        return 0;
    });
    Trace().clear();
    // Double click: the second half reaches a panel that was discarded in the first.
    EXPECT_EQ(OperatorClickCtrl(popup, POPUP_OK, CLICK_LEFT_DOUBLE), 0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"discarding"}));
    Settle();
    EXPECT_EQ(WindowsNamed("POPUPP"), 0) << "deleted once its callback had returned";
    EXPECT_EQ(OperatorClickCtrl(popup, POPUP_OK, CLICK_LEFT), UIE_BAD_PANEL);
    // The pop-up is gone from the pop-up stack: the main panel takes input again.
    RegisterCallback("CB_CTRL", RecordEvent);
    Events().clear();
    EXPECT_EQ(OperatorClickCtrl(main_, MAIN_START, CLICK_LEFT), 0);
    EXPECT_EQ(EventsOf(main_, MAIN_START), (std::vector<int>{EVENT_LEFT_CLICK, EVENT_COMMIT}));
}

// The pop-up's OK callback waits in a loop of its own; meanwhile the close box's callback
// discards the pop-up. The pop-up must live until the OK callback has returned.
TEST_F(EventLoopTest, PanelDiscardedWhileItsCallbackWaitsLivesUntilTheCallbackReturns) {
    static int s_popup = 0;
    s_popup = Load(0, "POPUPP");
    ASSERT_GT(s_popup, 0);
    ASSERT_EQ(DisplayPanel(s_popup), 0);
    Trace().clear();
    RegisterCallback("CB_MAINP", [](int panel, int, int event, void*, int, int) {
        if (event == EVENT_CLOSE) {
            Trace().push_back("close: discard");
            DiscardPanel(panel);
        }
        return 0;
    });
    RegisterCallback("CB_CTRL", [](int, int control, int event, void*, int, int) {
        if (control != POPUP_OK || event != EVENT_COMMIT) {
            return 0;
        }
        PostDeferredCall([](void*) { OperatorCloseBox(s_popup); }, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (DisplayPanel(s_popup) != UIE_BAD_PANEL &&
               std::chrono::steady_clock::now() < deadline) {
            ProcessSystemEvents();
        }
        RunEventsFor(std::chrono::milliseconds(30)); // more rounds of the nested loop
        Trace().push_back(WindowsNamed("POPUPP") == 1 ? "ok callback: panel still there"
                                                      : "ok callback: panel deleted");
        return 0;
    });
    EXPECT_EQ(OperatorClickCtrl(s_popup, POPUP_OK, CLICK_LEFT), 0);
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"close: discard", "ok callback: panel still there"}));
    Settle();
    EXPECT_EQ(WindowsNamed("POPUPP"), 0) << "deleted once no callback was running";
}

TEST_F(EventLoopTest, ClosingFromTheCloseBoxCallbackIsSafe) {
    const int popup = Load(0, "POPUPP");
    ASSERT_EQ(DisplayPanel(popup), 0);
    RegisterCallback("CB_MAINP", [](int panel, int, int event, void*, int, int) {
        if (event == EVENT_CLOSE) {
            DiscardPanel(panel);
        }
        return 0;
    });
    EXPECT_EQ(OperatorCloseBox(popup), 0);
    Settle();
    EXPECT_EQ(DisplayPanel(popup), UIE_BAD_PANEL);
    EXPECT_EQ(WindowsNamed("POPUPP"), 0);
    int visible = 0;
    EXPECT_EQ(GetPanelAttribute(main_, ATTR_PANEL_VISIBLE, visible), 0);
    EXPECT_EQ(visible, 1);
}

} // namespace
} // namespace ui_test
