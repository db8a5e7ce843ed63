#pragma once
// A tiny seeded generator (xorshift64*): the same seed gives the same noise on every machine.

#include <cstdint>

namespace qmsound {

/// Deterministic pseudo-random numbers for noise and small variations.
class Rng {
public:
    /// Starts the sequence from a seed (0 is replaced by a fixed constant).
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    /// Next raw 64-bit value.
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    /// Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }
    /// Uniform in [-1, 1).
    float bipolar() { return unit() * 2.0f - 1.0f; }

private:
    std::uint64_t state_;
};

}  // namespace qmsound
