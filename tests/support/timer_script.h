#pragma once

// The operator's steps taken while the program runs a long operation inside a press (GO, a
// scan): a script run from a 1 ms timer inside the operation's event processing. Each step
// is tried at every tick until it reports done, then the next one follows. A step that pumps
// events itself gets no second tick inside it. Past the deadline the script gives up and
// calls giveUp, which ends the operation, so a failing test ends instead of hanging.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/testing/test_probes.h"
#include "platform/timefiles.h"

class TimerScript {
public:
    using Step = std::function<bool()>;

    TimerScript(std::vector<Step> steps, double seconds, std::function<void()> giveUp)
        : steps_(std::move(steps)), giveUp_(std::move(giveUp)), deadline_(Timer() + seconds) {
        timer_ = StartRepeatingTimer(1, &TimerScript::Tick, this);
    }
    ~TimerScript() { StopRepeatingTimer(timer_); }
    TimerScript(const TimerScript&) = delete;
    TimerScript& operator=(const TimerScript&) = delete;

    bool Finished() const { return next_ == steps_.size(); }
    bool TimedOut() const { return timedOut_; }
    std::size_t StepsDone() const { return next_; }

private:
    static void Tick(void* data) {
        auto* self = static_cast<TimerScript*>(data);
        if (self->Finished() || self->inStep_) {
            return;
        }
        if (Timer() > self->deadline_) {
            self->timedOut_ = true;
            self->giveUp_();
            return;
        }
        self->inStep_ = true;
        if (self->steps_[self->next_]()) {
            ++self->next_;
        }
        self->inStep_ = false;
    }

    std::vector<Step> steps_;
    std::function<void()> giveUp_;
    std::size_t next_ = 0;
    double deadline_;
    bool timedOut_ = false;
    bool inStep_ = false;
    int timer_ = 0;
};
