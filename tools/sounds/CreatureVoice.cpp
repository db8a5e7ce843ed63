#include "tools/sounds/CreatureVoice.h"

#include <cmath>

#include "tools/sounds/Oscillator.h"
#include "tools/sounds/Rng.h"
#include "tools/sounds/Svf.h"

namespace qmsound {

Mono creatureVoice(const VoiceShape& v) {
    Mono out(samples(v.duration + v.release), 0.0f);
    Rng rng(v.seed);
    Oscillator glottis(Oscillator::Shape::Saw);
    Oscillator subOsc(Oscillator::Shape::Square);
    Svf f1, f2, f3;
    Svf breathLp;
    breathLp.set(3500.0f, 0.6f);
    float wander = 0.0f;
    float flutter = 0.0f;
    float flutterPhase = 0.0f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const float t = timeOf(n);
        const float k = clampf(t / v.duration, 0.0f, 1.0f);
        // Pitch glides on a curve (speech falls faster at the start), with a slow random wander.
        const float curve = 1.0f - (1.0f - k) * (1.0f - k);
        wander += 0.002f * (rng.bipolar() - wander * 0.5f);
        const float hz = lerp(v.pitchStart, v.pitchEnd, curve) * (1.0f + v.jitter * wander * 10.0f);
        float src = glottis.next(hz) + v.sub * subOsc.next(hz * 0.5f);
        src += v.breath * 2.0f * breathLp.step(rng.bipolar()).low;
        // Rough flutter: an irregular amplitude wobble that makes the throat sound wet and torn.
        flutterPhase += v.raspHz * (1.0f + 0.3f * rng.bipolar()) / kRateF;
        if (flutterPhase >= 1.0f) {
            flutterPhase -= 1.0f;
            flutter = rng.unit();
        }
        const float am = 1.0f - v.rasp * flutter * (0.5f + 0.5f * std::sin(kTwoPi * flutterPhase));
        src *= am;

        const Vowel w{lerp(v.from.f1, v.to.f1, k) * v.size, lerp(v.from.f2, v.to.f2, k) * v.size,
                      lerp(v.from.f3, v.to.f3, k) * v.size};
        f1.set(w.f1, 5.0f);
        f2.set(w.f2, 8.0f);
        f3.set(w.f3, 10.0f);
        // Band outputs scaled by 1/Q so each formant peaks near unity.
        const float voiced =
            f1.step(src).band / 5.0f * 1.0f + f2.step(src).band / 8.0f * 0.55f + f3.step(src).band / 10.0f * 0.3f;
        const float env = ahr(t, v.attack, v.duration, v.release) * (0.8f + 0.2f * std::sin(kTwoPi * 2.0f * t));
        out[n] = softClip(voiced * v.drive * 2.5f) * env;
    }
    fadeEnds(out, 0.002f, 0.03f);
    return out;
}

}  // namespace qmsound
