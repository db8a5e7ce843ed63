#pragma once
// State-variable filter (trapezoidal form): stable while its cutoff moves every sample, for sweeps.

namespace qmsound {

/// Two-pole filter with low, band and high outputs.
class Svf {
public:
    /// The three outputs of one step.
    struct Out {
        float low;   ///< low-pass
        float band;  ///< band-pass
        float high;  ///< high-pass
    };
    /// Sets the cutoff in Hz (clamped below Nyquist) and the resonance Q (0.5 is gentle, 10 rings).
    void set(float cutoffHz, float q);
    /// Filters one sample.
    Out step(float x);

private:
    float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f, k_ = 1.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace qmsound
