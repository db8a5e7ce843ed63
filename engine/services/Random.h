#pragma once
// The game's seedable pseudo-random integer generator (one stream for the process).

#include <cstdint>

namespace eng {

/// Largest value that randomInt() answers.
inline constexpr int kRandomMax = 0x7fffffff;

/// Seeds the process-wide generator.
void seedRandom(uint64_t seed);
/// Next integer in 0..kRandomMax; the same seed gives the same sequence on every machine.
int randomInt();

}  // namespace eng
