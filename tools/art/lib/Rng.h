#pragma once

#include <cstdint>

namespace art {

/// A small seeded generator (xorshift64*) so scattered details are the same on every run and machine.
class Rng {
public:
    /// A generator for the given seed; equal seeds give equal sequences.
    explicit Rng(std::uint64_t seed);

    /// Next raw 64-bit value.
    std::uint64_t next();
    /// Uniform in [0, 1).
    double unit();
    /// Uniform in [lo, hi).
    double range(double lo, double hi);
    /// Uniform integer in [lo, hi].
    int pick(int lo, int hi);

private:
    std::uint64_t state_;
};

/// Smooth value noise in about [0, 1] at (x, y), one lattice cell per unit.
double valueNoise(double x, double y, std::uint32_t seed);

/// Fractal sum of value noise over the given number of octaves, in about [0, 1].
double fbm(double x, double y, std::uint32_t seed, int octaves);

}  // namespace art
