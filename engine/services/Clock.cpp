/*
 * Answers the time from one replaceable function kept in a function-local static: the setter swaps
 * it, and each reading calls it when non-empty, else asks system_clock.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <utility>

namespace eng {

namespace {
std::function<double()>& clockOverride() {
    static std::function<double()> fn;
    return fn;
}
}  // namespace

double wallClockSeconds() {
    if (const auto& fn = clockOverride()) return fn();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void setWallClockOverride(std::function<double()> clock) { clockOverride() = std::move(clock); }

}  // namespace eng
