#pragma once

// Answers the real operator's dialogs in tests, the way an operator would, while the
// pop-up function waits inside the dialog's modal loop: a repeating timer of the layer
// offers the modal dialog on top (as the test probes describe it) to an action, which
// works it through the probes of platform/test_probes.h.

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/test_probes.h"

namespace popup_test {

// Every 10 ms offers the modal dialog on top to the action, until the action says it
// has answered (returns true). An action may take several steps, one per call. If the
// dialog is not answered before the deadline, the test fails and every dialog is
// closed, so the pop-up function returns instead of hanging the test. A dialog that
// turns up after the answer (an unexpected question) fails the test as well.
class ModalAnswerer {
public:
    using Action = std::function<bool(const ModalDialogInfo& modal)>;

    explicit ModalAnswerer(Action action,
                           std::chrono::milliseconds deadline = std::chrono::seconds(20))
        : action_(std::move(action)), deadline_(std::chrono::steady_clock::now() + deadline) {
        poll_ = StartRepeatingTimer(10, &ModalAnswerer::PollTick, this);
        // A timer of its own: the poll timer does not fire again while its action is
        // stuck in an unexpected nested dialog.
        watchdog_ = StartRepeatingTimer(10, &ModalAnswerer::WatchTick, this);
        EXPECT_GT(poll_, 0);
        EXPECT_GT(watchdog_, 0);
    }
    ~ModalAnswerer() {
        StopRepeatingTimer(poll_);
        StopRepeatingTimer(watchdog_);
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    bool answered() const { return answered_; }
    int steps() const { return steps_; }

private:
    static void PollTick(void* self) { static_cast<ModalAnswerer*>(self)->Poll(); }
    static void WatchTick(void* self) { static_cast<ModalAnswerer*>(self)->Watch(); }

    void Poll() {
        const int modal = ActiveModalDialogId();
        if (modal == 0 || timedOut_) {
            return;
        }
        if (answered_) {
            if (modal != answeredDialog_) {
                ADD_FAILURE() << "an unexpected dialog appeared after the answer: "
                              << DescribeActiveModalDialog().title;
                CloseAllDialogs();
            }
            return;
        }
        ++steps_;
        if (action_(DescribeActiveModalDialog())) {
            answered_ = true;
            answeredDialog_ = modal;
        }
    }

    void Watch() {
        if (std::chrono::steady_clock::now() < deadline_ || answered_) {
            return;
        }
        if (!timedOut_) {
            timedOut_ = true;
            ADD_FAILURE() << "the dialog was not answered before the deadline";
        }
        CloseAllDialogs();
    }

    Action action_;
    std::chrono::steady_clock::time_point deadline_;
    int poll_ = 0;
    int watchdog_ = 0;
    bool answered_ = false;
    bool timedOut_ = false;
    int steps_ = 0;
    int answeredDialog_ = 0; // the number of the dialog the action answered
};

} // namespace popup_test
