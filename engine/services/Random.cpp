#include "engine/services/Random.h"

namespace eng {

namespace {

// PCG32 (XSH RR, 64-bit state): small, fast and specified bit for bit, so a seed replays the same
// battle on every compiler and machine, unlike std::rand or the standard distributions.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The stream is fixed; only the state is seeded. 54 is the reference implementation's demo stream,
// which lets the tests check our numbers against its published output.
constexpr uint64_t kStream = 54;
constexpr uint64_t kIncrement = (kStream << 1u) | 1u;

constexpr uint64_t step(uint64_t state) { return state * kMultiplier + kIncrement; }

// The reference seeding: one step from zero, add the seed, one more step.
constexpr uint64_t seededState(uint64_t seed) { return step(step(0) + seed); }

// Constant-initialised, so even code running before main sees the seed-1 sequence.
uint64_t g_state = seededState(1);

}  // namespace

void seedRandom(uint64_t seed) { g_state = seededState(seed); }

int randomInt() {
    const uint64_t old = g_state;
    g_state = step(old);
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    const uint32_t out = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    // The top 31 bits: PCG's high bits are its strongest.
    return static_cast<int>(out >> 1u);
}

}  // namespace eng
