#pragma once
// Band-limited oscillator (polyBLEP edges) so that saws and squares stay clean at high pitches.

namespace qmsound {

/// One oscillator voice; the frequency may change every sample.
class Oscillator {
public:
    /// Waveforms.
    enum class Shape { Sine, Saw, Square, Triangle };
    /// Makes an oscillator of a shape starting at a phase in [0, 1).
    explicit Oscillator(Shape shape, float phase = 0.0f) : shape_(shape), phase_(phase) {}
    /// Next sample in [-1, 1] at the given frequency in Hz; pulse width applies to Square.
    float next(float hz, float width = 0.5f);

private:
    Shape shape_;
    float phase_;
    float tri_ = 0.0f;
};

}  // namespace qmsound
