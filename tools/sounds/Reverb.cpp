/*
 * Turns a send signal into a stereo room tail, one frame per call. step feeds eight damped combs
 * per side in parallel, sums them and passes the sum through four all-passes in series. The delay
 * lines keep their contents between calls, so frames must arrive in order and the tail carries on
 * into later calls.
 */
#include "tools/sounds/Reverb.h"

namespace qmsound {

namespace {
// Mutually prime delay lengths (samples at 44.1 kHz) so that the echoes do not pile up on one pitch.
constexpr std::array<std::size_t, 8> kCombLengths{1103, 1171, 1259, 1327, 1409, 1483, 1559, 1613};
constexpr std::array<std::size_t, 4> kAllPassLengths{223, 347, 443, 569};
constexpr std::size_t kSpread = 23;
}  // namespace

// The feedback stays below 0.98 for room below 1, so the tail dies away; room 0.78 gives 0.9184.
Reverb::Reverb(float room, float damping) : feedback_(0.7f + 0.28f * room), damp_(damping * 0.4f) {
    for (int i = 0; i < kCombs; ++i) {
        combL_[i].buf.assign(kCombLengths[i], 0.0f);
        combR_[i].buf.assign(kCombLengths[i] + kSpread, 0.0f);
    }
    for (int i = 0; i < kAllPasses; ++i) {
        apL_[i].buf.assign(kAllPassLengths[i], 0.0f);
        apR_[i].buf.assign(kAllPassLengths[i] + kSpread, 0.0f);
    }
}

float Reverb::comb(Comb& c, float x) {
    const float y = c.buf[c.pos];
    // Low-passes what is fed back, so highs fade faster than lows with each round.
    c.store = y * (1.0f - damp_) + c.store * damp_;
    c.buf[c.pos] = x + c.store * feedback_;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return y;
}

float Reverb::allPass(AllPass& a, float x) {
    const float b = a.buf[a.pos];
    const float y = b - x;
    a.buf[a.pos] = x + b * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return y;
}

void Reverb::step(float inL, float inR, float& outL, float& outR) {
    const float in = (inL + inR) * 0.015f;
    float l = 0.0f, r = 0.0f;
    for (int i = 0; i < kCombs; ++i) {
        l += comb(combL_[i], in + inL * 0.005f);
        r += comb(combR_[i], in + inR * 0.005f);
    }
    for (int i = 0; i < kAllPasses; ++i) {
        l = allPass(apL_[i], l);
        r = allPass(apR_[i], r);
    }
    outL = l;
    outR = r;
}

}  // namespace qmsound
