#include "tools/sounds/Oscillator.h"

#include <cmath>

#include "tools/sounds/Dsp.h"

namespace qmsound {

namespace {
// Residual that rounds a naive step into a band-limited one over one sample either side.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

float Oscillator::next(float hz, float width) {
    const float dt = clampf(hz / kRateF, 0.0f, 0.49f);
    float out = 0.0f;
    switch (shape_) {
        case Shape::Sine:
            out = std::sin(kTwoPi * phase_);
            break;
        case Shape::Saw:
            out = 2.0f * phase_ - 1.0f - polyBlep(phase_, dt);
            break;
        case Shape::Square:
        case Shape::Triangle: {
            float sq = phase_ < width ? 1.0f : -1.0f;
            sq += polyBlep(phase_, dt);
            float t2 = phase_ - width;
            if (t2 < 0.0f) t2 += 1.0f;
            sq -= polyBlep(t2, dt);
            if (shape_ == Shape::Square) {
                out = sq;
            } else {
                // A leaky integral of the square is a band-limited triangle.
                tri_ = dt * 4.0f * sq + (1.0f - dt * 0.05f) * tri_;
                out = tri_;
            }
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return out;
}

}  // namespace qmsound
