#pragma once

// The frames of a triggered recording: after ORD_TRIG_RECORD 1 the sensor sends one
// measurement frame per trigger, without being asked, until ORD_TRIG_RECORD 0 or the link
// goes. The trigger comes at a chosen period, or, with period 0, as fast as the link takes
// the frames: a new batch whenever the link's output queue has run low. An optional limit
// ends the triggers of one recording after that many frames, so that a test can compare
// what arrived with what was sent. Pure: time comes in as seconds, nothing is sent here.

#include <cstddef>
#include <cstdint>

namespace tsim {

class TriggerStream {
public:
    // Seconds between two frames; 0 = as fast as the link takes them.
    void setPeriod(double seconds);
    double period() const { return period_; }
    // Frames per recording; 0 = no limit.
    void setLimit(std::uint64_t frames) { limit_ = frames; }

    void start(double now);
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // How many frames to send now, counted as sent. queuedBytes is what the link has not
    // sent yet: the unpaced stream only adds frames when it has run low.
    int takeDue(double now, std::size_t queuedBytes);
    // When the next timed frame is due; negative when none is (stopped, unpaced or at
    // its limit).
    double nextDue() const;
    // The stream wants to send as soon as the link takes more.
    bool waitsForOutput() const { return running_ && period_ <= 0.0 && !atLimit(); }
    // Frames sent since the last start.
    std::uint64_t sent() const { return sent_; }

    // The unpaced stream tops the queue up to a batch when fewer bytes than this wait.
    static constexpr std::size_t kLowWater = 1024;
    static constexpr int kBatchFrames = 32;

private:
    bool atLimit() const { return limit_ != 0 && sent_ >= limit_; }
    int take(int frames);

    double period_ = 0.2;
    std::uint64_t limit_ = 0;
    bool running_ = false;
    double next_ = 0.0;
    std::uint64_t sent_ = 0;
};

} // namespace tsim
