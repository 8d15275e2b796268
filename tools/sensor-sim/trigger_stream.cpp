/*
 * Hands out the frames of a triggered recording, either one per timer tick or, unpaced, in batches
 * whenever the output queue runs low. Each frame is counted against the optional limit.
 */
#include "sensor-sim/trigger_stream.h"

#include <algorithm>

namespace tsim {

void TriggerStream::setPeriod(double seconds) {
    period_ = std::max(0.0, seconds);
}

void TriggerStream::start(double now) {
    // A start while already running keeps the current schedule and count.
    if (!running_) {
        next_ = now + period_;
        sent_ = 0;
    }
    running_ = true;
}

int TriggerStream::take(int frames) {
    if (limit_ != 0) {
        // Clamps the request to what remains below the limit: with limit 100, sent 90 and a
        // request of 32, it gives 10.
        frames =
            static_cast<int>(std::min<std::uint64_t>(frames, limit_ - std::min(sent_, limit_)));
    }
    sent_ += static_cast<std::uint64_t>(frames);
    return frames;
}

int TriggerStream::takeDue(double now, std::size_t queuedBytes) {
    if (!running_ || atLimit()) {
        return 0;
    }
    if (period_ <= 0.0) {
        return queuedBytes < kLowWater ? take(kBatchFrames) : 0;
    }
    if (now < next_) {
        return 0;
    }
    // Keep the rhythm, but never owe a burst of frames after a stall.
    next_ = std::max(next_ + period_, now + period_ / 2);
    return take(1);
}

double TriggerStream::nextDue() const {
    return running_ && period_ > 0.0 && !atLimit() ? next_ : -1.0;
}

} // namespace tsim
