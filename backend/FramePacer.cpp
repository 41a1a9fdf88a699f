#include "backend/FramePacer.h"

#include <algorithm>

namespace backend {

FramePacer::FramePacer(int frameCap, double now)
    : interval_(1.0 / std::max(1, frameCap)), lastFrame_(now), nextDue_(now) {}

double FramePacer::frameDue(double now) {
    if (paused_ || now + kEarlySeconds < nextDue_) return -1.0;
    const double real = now - lastFrame_;
    lastFrame_ = now;
    // Keeps the cadence; after a frame later than a whole interval the cadence starts anew
    // instead of catching up in a burst.
    nextDue_ += interval_;
    if (nextDue_ < now) nextDue_ = now + interval_;
    return real;
}

double FramePacer::untilDue(double now) const {
    return std::max(0.0, nextDue_ - kEarlySeconds - now);
}

double FramePacer::sinceFrame(double now) const {
    return paused_ ? 0.0 : std::max(0.0, now - lastFrame_);
}

void FramePacer::resume(double now) {
    if (!paused_) return;
    paused_ = false;
    lastFrame_ = now;
    nextDue_ = now + interval_;
}

}  // namespace backend
