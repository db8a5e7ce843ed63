#include "engine/platform/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace eng {

FrameClock::FrameClock(double step, int maxCatchUp)
    : step_(step > 0.0 ? step : kFrameStep), maxCatchUp_(std::max(1, maxCatchUp)) {}

void FrameClock::setSpeed(int stepsPerPeriod) { speed_ = std::clamp(stepsPerPeriod, 1, 8); }

int FrameClock::advance(double realSeconds) {
    if (realSeconds > 0.0 && std::isfinite(realSeconds)) pending_ += realSeconds;
    if (!std::isfinite(pending_)) pending_ = 0.0;
    int periods = 0;
    while (pending_ >= step_ && periods < maxCatchUp_) {
        pending_ -= step_;
        ++periods;
    }
    // After a stall (a dragged window, a debugger) racing through the backlog would only make the
    // game jump; the player loses that time instead.
    if (pending_ >= step_) pending_ = 0.0;
    return periods * speed_;
}

double FrameClock::untilNext() const { return std::max(0.0, step_ - pending_); }

}  // namespace eng
