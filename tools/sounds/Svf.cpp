/*
 * Filters one sample at a time: set derives the coefficients, step applies them and carries two
 * state values over to the next sample.
 */
#include "tools/sounds/Svf.h"

#include <cmath>

#include "tools/sounds/Dsp.h"

namespace qmsound {

void Svf::set(float cutoffHz, float q) {
    // tan has its pole at half the sample rate, so the cutoff stops at 0.45 of the rate.
    const float fc = clampf(cutoffHz, 10.0f, 0.45f * kRateF);
    const float g = std::tan(3.14159265f * fc / kRateF);
    k_ = 1.0f / (q < 0.1f ? 0.1f : q);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::step(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace qmsound
