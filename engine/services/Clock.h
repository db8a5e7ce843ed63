#pragma once
// Wall clock in seconds, replaceable for tests.

#include <functional>

namespace eng {

/// Seconds since the Unix epoch (fractional). Uses the installed override when one is set.
double wallClockSeconds();
/// Replaces the wall clock (tests); an empty function restores the system clock.
void setWallClockOverride(std::function<double()> clock);

}  // namespace eng
