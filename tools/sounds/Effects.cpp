/*
 * Synthesises one-shot sounds, each from constants written into its own function. synth calls a
 * lambda once per sample, and the filters, oscillators and phase counters it captures by reference
 * live outside it, because they must carry their state from one sample to the next. The cries fill
 * in a VoiceShape for creatureVoice, and the musical pieces add instrument notes at sample offsets
 * with addInto. Where a function uses both withRoom and fadeEnds, the room comes first, so that
 * the fade also closes the reverb's tail.
 */
#include "tools/sounds/Effects.h"

#include <cmath>

#include "tools/sounds/CreatureVoice.h"
#include "tools/sounds/Instruments.h"
#include "tools/sounds/Oscillator.h"
#include "tools/sounds/Reverb.h"
#include "tools/sounds/Rng.h"
#include "tools/sounds/Svf.h"

namespace qmsound::effects {

namespace {

// Fills dur seconds with f(t), one call per sample in order (f may keep filter state).
template <class F>
Mono synth(float dur, F&& f) {
    Mono out(samples(dur), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(timeOf(i));
    return out;
}

// Adds a mono room to a dry signal; tail seconds of extra length let the room ring out.
Mono withRoom(const Mono& dry, float room, float damp, float wet, float tail) {
    Reverb rv(room, damp);
    Mono out(dry.size() + samples(tail), 0.0f);
    // Past the end of the dry signal the reverb is fed zeros but still stepped, since that is what
    // brings out its tail. The dry signal keeps its full level, and the average of the two outputs
    // is added on top.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = i < dry.size() ? dry[i] : 0.0f;
        float l = 0.0f, r = 0.0f;
        rv.step(x, x, l, r);
        out[i] = x + wet * 0.5f * (l + r);
    }
    return out;
}

// Sparse random clicks, denser at the start: sparks and debris.
float crackle(Rng& rng, float t, float density, float tau) {
    // density is the expected number of clicks per second at t = 0, so 2600 gives a sample a
    // chance of about 0.059. The click's value is drawn only when one falls, so changing density
    // also alters later noise from the same rng.
    const float p = density * std::exp(-t / tau) / kRateF;
    return rng.unit() < p ? rng.bipolar() : 0.0f;
}

float expGlide(float from, float to, float t, float tau) { return to + (from - to) * std::exp(-t / tau); }

}  // namespace

// Layers one noise stream through three filters over a falling sine. The high crack decays with a
// time constant of 2.5 ms, the middle band with 22 ms and the low part with 60 ms, so the shot
// darkens as it dies.
Mono gunAssault() {
    Rng rng(101);
    Svf body, tail, click;
    body.set(1900.0f, 0.9f);
    tail.set(850.0f, 0.7f);
    click.set(3500.0f, 0.7f);
    float ph = 0.0f;
    Mono s = synth(0.22f, [&](float t) {
        const float n = rng.bipolar();
        // The pitch moves, so the phase is summed step by step; multiplying the current pitch by t
        // would give the wrong frequency. The wrap into 0..1 keeps the float precise.
        ph += expGlide(170.0f, 55.0f, t, 0.025f) / kRateF;
        ph -= std::floor(ph);
        const float thump = std::sin(kTwoPi * ph) * std::exp(-t / 0.045f);
        const float crack = click.step(n).high * std::exp(-t / 0.0025f);
        const float mid = body.step(n).band * std::exp(-t / 0.022f) * 2.2f;
        const float room = tail.step(n).low * std::exp(-t / 0.06f) * 0.5f;
        return softClip(2.0f * (0.9f * thump + 0.8f * crack + mid + room));
    });
    // No fade-in, which would blunt the attack; only the tail is brought to zero.
    fadeEnds(s, 0.0f, 0.03f);
    return s;
}

Mono gunRifle() {
    Rng rng(202);
    Svf air, mid, low, ring;
    air.set(4500.0f, 0.7f);
    mid.set(1100.0f, 1.0f);
    low.set(600.0f, 0.7f);
    ring.set(3100.0f, 14.0f);
    float ph = 0.0f;
    Mono s = synth(0.42f, [&](float t) {
        const float n = rng.bipolar();
        // The crack: a near-instant N-wave, then bright air.
        float nwave = 0.0f;
        // 0.4 ms is about 18 samples up, then as many down, so the two halves cancel and leave no
        // offset.
        if (t < 0.0004f)
            nwave = 1.0f;
        else if (t < 0.0008f)
            nwave = -1.0f;
        const float crack = air.step(n).high * std::exp(-t / 0.007f);
        const float body = mid.step(n).band * std::exp(-t / 0.045f) * 1.8f;
        ph += expGlide(120.0f, 45.0f, t, 0.04f) / kRateF;
        ph -= std::floor(ph);
        const float boom = std::sin(kTwoPi * ph) * std::exp(-t / 0.08f);
        const float echoT = t - 0.035f;
        // The echo's filter gets silence for the first 35 ms, so it starts with no noise stored
        // from the shot itself.
        const float echo = echoT > 0.0f ? low.step(n).low * std::exp(-echoT / 0.13f) * 0.7f : low.step(0.0f).low;
        // Only the first 2 ms of noise excite this narrow filter; its high Q lets it ring on with
        // zero input.
        const float metal = ring.step(t < 0.002f ? n : 0.0f).band * 0.08f;
        return softClip(2.2f * (0.9f * nwave + crack + body + 0.8f * boom + echo + metal));
    });
    fadeEnds(s, 0.0f, 0.05f);
    return s;
}

// A saw drops from 2400 towards 160 Hz while a 55 Hz sine swings its pitch by up to a quarter,
// which roughens the fall. The low-pass closes along with it and so has to be set again for every
// sample.
Mono gunThunder() {
    Rng rng(303);
    Oscillator saw(Oscillator::Shape::Saw);
    Oscillator buzz(Oscillator::Shape::Square);
    Oscillator wob(Oscillator::Shape::Sine);
    Svf tone, spark;
    spark.set(3200.0f, 2.5f);
    Mono s = synth(0.5f, [&](float t) {
        const float hz = expGlide(2400.0f, 160.0f, t, 0.07f) * (1.0f + 0.25f * wob.next(55.0f));
        tone.set(expGlide(7000.0f, 900.0f, t, 0.12f), 3.0f);
        const float zap = tone.step(saw.next(hz)).low * attackDecay(t, 0.002f, 0.12f);
        const float hum = buzz.next(97.0f, 0.3f) * std::exp(-t / 0.16f) * 0.35f;
        // A one-sample click carries little energy into the band-pass, hence the gain of 6 before
        // it. About 440 clicks are expected over the half second.
        const float sparks = spark.step(crackle(rng, t, 2600.0f, 0.18f) * 6.0f).band;
        const float hiss = rng.bipolar() * std::exp(-t / 0.03f) * 0.3f;
        return softClip(2.6f * (zap + hum + sparks + hiss));
    });
    fadeEnds(s, 0.0f, 0.06f);
    return s;
}

// Three stages share one clock: the launch thump from 0, the flight up to kHit and the blast from
// kHit on. Moving kHit shifts the end of the flight and the blast together, while the total length
// stays 0.95 s.
Mono gunMissile() {
    Rng rng(404);
    Svf whoosh, boomNoise, debris;
    debris.set(2600.0f, 1.5f);
    Oscillator whine(Oscillator::Shape::Sine);
    float launchPh = 0.0f, boomPh = 0.0f;
    constexpr float kHit = 0.26f;
    Mono s = synth(0.95f, [&](float t) {
        const float n = rng.bipolar();
        // Launch: a dull thump as the missile leaves the tube.
        launchPh += expGlide(140.0f, 70.0f, t, 0.03f) / kRateF;
        launchPh -= std::floor(launchPh);
        const float launch = std::sin(kTwoPi * launchPh) * std::exp(-t / 0.03f) * 0.7f;
        // Flight: noise through a band that rises with the missile's speed.
        float fly = 0.0f;
        // The flight runs 20 ms past the hit with a 6 ms decay, so it is down to about 4 % when it
        // stops and leaves no audible step.
        if (t < kHit + 0.02f) {
            const float k = clampf(t / kHit, 0.0f, 1.0f);
            // Squaring k saves most of the rise for the end: halfway through, the band is only at
            // 350 + 2450 * 0.25, about 960 Hz.
            whoosh.set(lerp(350.0f, 2800.0f, k * k), 2.2f);
            const float env = (0.25f + 0.75f * k * k) * (t < kHit ? 1.0f : std::exp(-(t - kHit) / 0.006f));
            fly = whoosh.step(n).band * env * 1.3f + whine.next(lerp(400.0f, 1100.0f, k)) * env * 0.08f;
        }
        // Impact: sub drop, falling noise roar, debris.
        float boom = 0.0f;
        if (t >= kHit) {
            const float u = t - kHit;
            boomPh += expGlide(85.0f, 30.0f, u, 0.09f) / kRateF;
            boomPh -= std::floor(boomPh);
            boomNoise.set(expGlide(3200.0f, 180.0f, u, 0.09f), 0.7f);
            boom = std::sin(kTwoPi * boomPh) * attackDecay(u, 0.002f, 0.24f) * 1.2f +
                   boomNoise.step(n).low * attackDecay(u, 0.001f, 0.17f) * 1.4f +
                   debris.step(crackle(rng, u, 500.0f, 0.22f) * 2.5f).band;
        } else {
            // Keeps the filter at rest on the cutoff the blast begins with, so that no jump in its
            // setting falls on the impact.
            boomNoise.set(3200.0f, 0.7f);
            boomNoise.step(0.0f);
        }
        return softClip(1.8f * (launch + fly + boom));
    });
    fadeEnds(s, 0.0f, 0.12f);
    return s;
}

// The charge (0 to 0.6 s) and the beam (from 0.48 s) overlap by 120 ms, so one fades out while the
// other is already up. Their oscillators advance only inside their own stage.
Mono gunLaser() {
    Rng rng(505);
    Oscillator charge(Oscillator::Shape::Saw);
    Oscillator chargeSine(Oscillator::Shape::Sine);
    Oscillator humA(Oscillator::Shape::Saw);
    Oscillator humB(Oscillator::Shape::Saw, 0.4f);
    Oscillator whine(Oscillator::Shape::Sine);
    Oscillator vib(Oscillator::Shape::Sine);
    Oscillator trem(Oscillator::Shape::Sine);
    Svf humLp, chargeLp, zapBp;
    humLp.set(1500.0f, 1.2f);
    zapBp.set(2600.0f, 2.0f);
    // The beam strikes 0.7, 0.9 and 1.1 s after the shot; the sound lands its accents there.
    const float strikes[3] = {0.7f, 0.9f, 1.1f};
    Mono s = synth(1.45f, [&](float t) {
        float out = 0.0f;
        if (t < 0.6f) {
            const float k = t / 0.55f;
            // Rises two octaves, evenly to the ear: 220 Hz at k = 0, 440 at 0.5, and 880 from k =
            // 1 on, where the clamp holds it.
            const float hz = 220.0f * std::pow(4.0f, clampf(k, 0.0f, 1.0f));
            chargeLp.set(hz * 4.0f, 2.0f);
            const float tr = 0.7f + 0.3f * trem.next(lerp(10.0f, 32.0f, clampf(k, 0.0f, 1.0f)));
            const float env = clampf(k, 0.0f, 1.0f) * (t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.1f);
            out += (chargeLp.step(charge.next(hz)).low * 0.5f + chargeSine.next(hz * 2.0f) * 0.25f) * tr * env;
        }
        if (t >= 0.48f) {
            const float u = t - 0.48f;
            // Up in 40 ms, level until 1.2 s, then down to zero at 1.45 s. That is the length
            // passed to synth, so the two must change together.
            const float env =
                clampf(u / 0.04f, 0.0f, 1.0f) * (t < 1.2f ? 1.0f : clampf((1.45f - t) / 0.25f, 0.0f, 1.0f));
            const float v = 1.0f + 0.004f * vib.next(6.0f);
            // The two saws lie 0.8 Hz apart and so beat slowly against each other.
            const float hum = humLp.step(humA.next(110.0f * v) + humB.next(110.8f * v)).low * 0.6f;
            const float wh = whine.next(1760.0f * v) * 0.12f;
            float accent = 0.0f;
            // An accent has decayed to about 2 % by the next strike, 0.2 s later, so they hardly
            // add up. Before 0.7 s the sum is 0 and zap is silent.
            for (float st : strikes)
                if (t >= st) accent += std::exp(-(t - st) / 0.05f);
            const float zap = zapBp.step(rng.bipolar()).band * accent * 0.9f;
            out += (hum * (1.0f + 0.8f * accent) + wh + zap) * env;
        }
        return softClip(1.6f * out);
    });
    fadeEnds(s, 0.003f, 0.05f);
    return s;
}

// A gliding sub sine, a roar whose low-pass closes, a short snap and scattered debris. The room
// brings the length to 1.9 + 0.3 = 2.2 s. giantDie14 mixes this sound in, so a change here is
// heard there too.
Mono explosionBig() {
    Rng rng(606);
    Svf roar, debris, crack;
    debris.set(2200.0f, 1.4f);
    crack.set(3000.0f, 0.7f);
    float ph = 0.0f;
    Mono s = synth(1.9f, [&](float t) {
        const float n = rng.bipolar();
        ph += expGlide(70.0f, 24.0f, t, 0.25f) / kRateF;
        ph -= std::floor(ph);
        const float sub = std::sin(kTwoPi * ph) * attackDecay(t, 0.004f, 0.5f) * 1.3f;
        roar.set(expGlide(3500.0f, 140.0f, t, 0.2f), 0.7f);
        const float body = roar.step(n).low * attackDecay(t, 0.002f, 0.42f) * 1.6f;
        const float snap = crack.step(n).high * std::exp(-t / 0.006f);
        // Debris fades in over 80 ms, which leaves the first moment to the snap.
        const float bits = debris.step(crackle(rng, t, 700.0f, 0.6f) * 5.0f).band * clampf(t / 0.08f, 0.0f, 1.0f);
        return softClip(1.7f * (sub + body + snap + bits));
    });
    s = withRoom(s, 0.5f, 0.5f, 0.25f, 0.3f);
    fadeEnds(s, 0.0f, 0.35f);
    return s;
}

// The voice lasts 0.62 + 0.2 = 0.82 s, while its pitch falls from 160 to 62 Hz and its vowel
// closes from a to u.
Mono zombieDie() {
    VoiceShape v;
    v.duration = 0.62f;
    v.pitchStart = 160.0f;
    v.pitchEnd = 62.0f;
    v.from = vowels::a;
    v.to = vowels::u;
    v.size = 0.9f;
    v.breath = 0.35f;
    v.sub = 0.35f;
    v.rasp = 0.55f;
    v.raspHz = 28.0f;
    v.release = 0.2f;
    v.seed = 707;
    Mono s = creatureVoice(v);
    // A wet splat under the last breath.
    Rng rng(708);
    Svf lp;
    lp.set(700.0f, 0.9f);
    Mono splat =
        synth(0.3f, [&](float t) { return lp.step(rng.bipolar()).low * attackDecay(t, 0.003f, 0.06f) * 1.6f; });
    // The splat ends at 0.34 s, well inside the voice, so the sound doesn't get longer.
    addInto(s, splat, samples(0.04f), 1.0f);
    return s;
}

namespace {
// A giant's last roar, then its body hitting the ground at fall seconds.
Mono giantFall(float pitch, float len, float fall, float size, std::uint64_t seed, float boom) {
    // The pitch falls to 45 % of its start, from 95 to about 43 Hz in giantDie13. boom scales only
    // the noise in the thud, not its sine. The thud takes seed + 1, so callers need seeds at least
    // two apart to keep their noise distinct.
    VoiceShape v;
    v.duration = len;
    v.pitchStart = pitch;
    v.pitchEnd = pitch * 0.45f;
    v.from = vowels::a;
    v.to = vowels::u;
    v.size = size;
    v.breath = 0.3f;
    v.sub = 0.6f;
    v.rasp = 0.6f;
    v.raspHz = 24.0f;
    v.drive = 2.2f;
    v.attack = 0.06f;
    v.release = 0.35f;
    v.seed = seed;
    Mono s = creatureVoice(v);
    Rng rng(seed + 1);
    Svf lp;
    lp.set(400.0f, 0.7f);
    float ph = 0.0f;
    Mono thud = synth(1.0f, [&](float t) {
        ph += expGlide(60.0f, 28.0f, t, 0.12f) / kRateF;
        ph -= std::floor(ph);
        return softClip(1.5f * (std::sin(kTwoPi * ph) * attackDecay(t, 0.003f, 0.3f) +
                                lp.step(rng.bipolar()).low * attackDecay(t, 0.002f, 0.15f) * 2.0f * boom));
    });
    // The thud outlasts the voice, so addInto lengthens the buffer: in giantDie13 to 1.15 + 1 =
    // 2.15 s, against 1.25 + 0.35 = 1.6 s of voice. The room then adds 0.4 s.
    addInto(s, thud, samples(fall), 1.0f);
    s = withRoom(s, 0.6f, 0.5f, 0.3f, 0.4f);
    fadeEnds(s, 0.0f, 0.3f);
    return s;
}
}  // namespace

// The body lands 0.1 s before the roar starts its release, so the two overlap.
Mono giantDie13() { return giantFall(95.0f, 1.25f, 1.15f, 0.75f, 801, 1.0f); }

Mono giantDie14() {
    Mono s = giantFall(72.0f, 1.45f, 1.3f, 0.68f, 811, 1.6f);
    Mono blast = explosionBig();
    // Starts 20 ms after the thud and stretches the sound from 2.7 to about 3.5 s. The blast
    // brings its own closing fade, so none follows here.
    addInto(s, blast, samples(1.32f), 0.55f);
    return s;
}

// Fields left unset keep VoiceShape's defaults, among them a release of 0.15 s, which makes 0.7 s
// in all.
Mono zombie0() {
    VoiceShape v;
    v.duration = 0.55f;
    v.pitchStart = 118.0f;
    v.pitchEnd = 92.0f;
    v.from = vowels::uh;
    v.to = vowels::a;
    v.size = 0.95f;
    v.breath = 0.3f;
    v.sub = 0.15f;
    v.rasp = 0.45f;
    v.seed = 900;
    return creatureVoice(v);
}

// Much breath and little sub make this more hiss than growl. A size above 1 moves the formants up,
// as in a smaller throat: F1 of a goes from 730 to about 767 Hz.
Mono zombie1() {
    VoiceShape v;
    v.duration = 0.42f;
    v.pitchStart = 200.0f;
    v.pitchEnd = 165.0f;
    v.from = vowels::a;
    v.to = vowels::e;
    v.size = 1.05f;
    v.breath = 0.75f;
    v.sub = 0.05f;
    v.rasp = 0.35f;
    v.raspHz = 40.0f;
    v.attack = 0.015f;
    v.release = 0.1f;
    v.seed = 901;
    return creatureVoice(v);
}

Mono zombie25() {
    // Three quick wet "heh"s, each a little lower.
    Mono s;
    // A part lasts 0.16 s and the next starts after 0.15 s, so neighbours overlap by 10 ms. They
    // start at 250, 232 and 214 Hz with gains of 1, 0.88 and 0.76.
    for (int k = 0; k < 3; ++k) {
        VoiceShape v;
        v.duration = 0.1f;
        v.pitchStart = 250.0f - 18.0f * static_cast<float>(k);
        v.pitchEnd = 215.0f - 18.0f * static_cast<float>(k);
        v.from = vowels::e;
        v.to = vowels::ae;
        v.breath = 0.55f;
        v.sub = 0.1f;
        v.rasp = 0.5f;
        v.raspHz = 45.0f;
        v.attack = 0.01f;
        v.release = 0.06f;
        // A seed of its own keeps each part's noise from repeating the last one's.
        v.seed = 902 + static_cast<std::uint64_t>(k);
        addInto(s, creatureVoice(v), samples(0.15f * static_cast<float>(k)), 1.0f - 0.12f * static_cast<float>(k));
    }
    return s;
}

// The strong sub, a square wave at half the pitch, runs from 44 down to 34 Hz and gives the grunt
// its weight.
Mono zombie6() {
    VoiceShape v;
    v.duration = 0.45f;
    v.pitchStart = 88.0f;
    v.pitchEnd = 68.0f;
    v.from = vowels::o;
    v.to = vowels::uh;
    v.size = 0.85f;
    v.breath = 0.2f;
    v.sub = 0.55f;
    v.rasp = 0.35f;
    v.drive = 2.4f;
    v.attack = 0.02f;
    v.seed = 906;
    return creatureVoice(v);
}

// A rasp of 0.75 lets the flutter pull the level down to as little as a quarter, deeper than in
// the other cries.
Mono zombie10_11() {
    VoiceShape v;
    v.duration = 0.7f;
    v.pitchStart = 145.0f;
    v.pitchEnd = 88.0f;
    v.from = vowels::ae;
    v.to = vowels::a;
    v.size = 0.85f;
    v.breath = 0.4f;
    v.sub = 0.45f;
    v.rasp = 0.75f;
    v.raspHz = 36.0f;
    v.drive = 2.2f;
    v.seed = 910;
    return creatureVoice(v);
}

Mono zombie34() {
    VoiceShape v;
    v.duration = 0.8f;
    v.pitchStart = 78.0f;
    v.pitchEnd = 60.0f;
    v.from = vowels::o;
    v.to = vowels::a;
    v.size = 0.78f;
    v.breath = 0.25f;
    v.sub = 0.6f;
    v.rasp = 0.55f;
    v.raspHz = 26.0f;
    v.drive = 2.6f;
    v.attack = 0.05f;
    v.release = 0.2f;
    v.seed = 934;
    return creatureVoice(v);
}

// The slow attack and a pitch that sinks by only 14 Hz make a moan rather than a bark; with its
// release it lasts 1.25 s.
Mono zombie13() {
    VoiceShape v;
    v.duration = 1.0f;
    v.pitchStart = 100.0f;
    v.pitchEnd = 86.0f;
    v.from = vowels::u;
    v.to = vowels::o;
    v.size = 0.9f;
    v.breath = 0.35f;
    v.sub = 0.25f;
    v.rasp = 0.3f;
    v.attack = 0.12f;
    v.release = 0.25f;
    v.seed = 913;
    return creatureVoice(v);
}

Mono zombie15() {
    // The titan's roar: huge chest, slow swell, torn at the top.
    VoiceShape v;
    // Scaled by size, F1 climbs from about 410 to 526 Hz, so the voice opens while its pitch
    // sinks. Voice, release and room come to 1.55 s.
    v.duration = 0.95f;
    v.pitchStart = 84.0f;
    v.pitchEnd = 66.0f;
    v.from = vowels::o;
    v.to = vowels::a;
    v.size = 0.72f;
    v.breath = 0.3f;
    v.sub = 0.65f;
    v.rasp = 0.65f;
    v.raspHz = 22.0f;
    v.drive = 2.8f;
    v.attack = 0.12f;
    v.release = 0.3f;
    v.seed = 915;
    return withRoom(creatureVoice(v), 0.55f, 0.5f, 0.25f, 0.3f);
}

Mono zombie16() {
    // The colossus: a low bellow that rumbles under everything else.
    VoiceShape v;
    // The sub runs at only 29 down to 24 Hz, so it is heard mainly through the harmonics of its
    // square wave.
    v.duration = 1.0f;
    v.pitchStart = 58.0f;
    v.pitchEnd = 48.0f;
    v.from = vowels::u;
    v.to = vowels::o;
    v.size = 0.65f;
    v.breath = 0.2f;
    v.sub = 0.75f;
    v.rasp = 0.6f;
    v.raspHz = 18.0f;
    v.drive = 2.6f;
    v.attack = 0.15f;
    v.release = 0.3f;
    v.seed = 916;
    return withRoom(creatureVoice(v), 0.6f, 0.5f, 0.25f, 0.35f);
}

// A sine dropping quickly from 1500 towards 1150 Hz, with a weaker partial and a noise tick that
// are gone within milliseconds, so only the opening sounds hard.
Mono button() {
    Rng rng(1001);
    Svf hp;
    hp.set(5000.0f, 0.7f);
    float p1 = 0.0f, p2 = 0.0f;
    Mono s = synth(0.09f, [&](float t) {
        const float hz = expGlide(1500.0f, 1150.0f, t, 0.01f);
        p1 += hz / kRateF;
        // At 2.01 rather than 2 the partial lies just off the octave, which sounds struck rather
        // than sung, and it needs a phase of its own.
        p2 += hz * 2.01f / kRateF;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        const float tone = std::sin(kTwoPi * p1) * attackDecay(t, 0.001f, 0.016f) +
                           0.3f * std::sin(kTwoPi * p2) * std::exp(-t / 0.007f);
        const float tick = hp.step(rng.bipolar()).high * std::exp(-t / 0.0015f) * 0.4f;
        return tone + tick;
    });
    fadeEnds(s, 0.0f, 0.02f);
    return s;
}

Mono callBoss() {
    // Two blasts of a low war horn over big drum hits; the second sags a semitone at its end.
    Mono s;
    const float root = midiHz(38.0f);  // D2
    struct Blast {
        float start, len;
        std::uint64_t seed;
    };
    for (const Blast& b : {Blast{0.0f, 0.85f, 1101}, Blast{1.05f, 1.45f, 1111}}) {
        Mono horn = brass(root, b.len, 0.55f, b.seed);
        // 1.4983 is 2^(7/12), an equal-tempered fifth.
        Mono fifth = brass(root * 1.4983f, b.len, 0.45f, b.seed + 1);
        Mono octave = brass(root * 2.0f, b.len, 0.35f, b.seed + 2);
        // fifth and octave are indexed up to horn's size, so brass must return at least as many
        // samples for the same len at the higher pitches.
        for (std::size_t i = 0; i < horn.size(); ++i) horn[i] += 0.55f * fifth[i] + 0.3f * octave[i];
        // Holds only for the second blast, which starts at 1.05 s.
        if (b.start > 0.5f) {
            // Sag: resample the last third slightly slower by reading with a drifting index.
            Mono bent(horn.size(), 0.0f);
            double pos = 0.0;
            for (std::size_t i = 0; i < bent.size(); ++i) {
                // k climbs from 0 at 60 % of len to 1 at its end, here between 0.87 and 1.45 s.
                const float k = clampf((timeOf(i) - b.len * 0.6f) / (b.len * 0.4f), 0.0f, 1.0f);
                const auto ip = static_cast<std::size_t>(pos);
                // Interpolation also reads the sample after ip, so the loop stops before that
                // would pass the end; what is left of bent stays zero.
                if (ip + 1 >= horn.size()) break;
                const float fr = static_cast<float>(pos - static_cast<double>(ip));
                bent[i] = horn[ip] * (1.0f - fr) + horn[ip + 1] * fr;
                // At k = 1 the step is 0.9439 samples, or 2^(-1/12), which is one semitone down.
                pos += 1.0 - 0.0561 * static_cast<double>(k);
            }
            horn = bent;
        }
        addInto(s, horn, samples(b.start), 0.8f);
        addInto(s, boomDrum(48.0f, b.seed + 3), samples(b.start), 0.9f);
    }
    s = withRoom(s, 0.75f, 0.45f, 0.4f, 0.9f);
    fadeEnds(s, 0.002f, 0.4f);
    return s;
}

Mono callSoldier() {
    Rng rng(1201);
    Svf radio, radioHp, stat;
    radio.set(2600.0f, 0.7f);
    radioHp.set(380.0f, 0.7f);
    stat.set(2000.0f, 0.8f);
    float ph = 0.0f;
    Mono s = synth(0.9f, [&](float t) {
        float tone = 0.0f;
        float hz = 0.0f;
        // Three beeps of 0.1 s with 20 ms gaps. hz stays 0 in a gap, so the phase stands still and
        // no tone is made.
        if (t >= 0.08f && t < 0.18f)
            hz = 1250.0f;
        else if (t >= 0.2f && t < 0.3f)
            hz = 1650.0f;
        else if (t >= 0.32f && t < 0.42f)
            hz = 1250.0f;
        if (hz > 0.0f) {
            ph += hz / kRateF;
            ph -= std::floor(ph);
            tone = (std::sin(kTwoPi * ph) > 0.0f ? 0.5f : -0.5f);
        }
        // Static: bursts at the key-up and a squelch tail when the channel closes.
        float statEnv = t < 0.08f ? 0.9f * (1.0f - t / 0.08f) : 0.08f;
        // From 0.6 s the squelch replaces the 0.08 floor and decays from 0.7 to about 0.01 at the
        // end.
        if (t > 0.6f) statEnv = 0.7f * std::exp(-(t - 0.6f) / 0.07f);
        const float noise = stat.step(rng.bipolar()).band * statEnv * 2.0f;
        // The low-pass at 2600 Hz and the high-pass at 380 Hz after it leave the narrow band of a
        // small radio. The noise goes through both as well, so it sits in the same channel as the
        // beeps.
        const float band = radio.step(tone + noise).low;
        return softClip(2.0f * radioHp.step(band).high);
    });
    fadeEnds(s, 0.002f, 0.05f);
    return s;
}

Mono appear() {
    Mono s;
    const float notes[4] = {88.0f, 92.0f, 95.0f, 100.0f};  // E6 G#6 B6 E7
    for (int k = 0; k < 4; ++k)
        addInto(s, bell(midiHz(notes[k]), 0.12f, 2.0f, 1.2f), samples(0.055f * static_cast<float>(k)), 0.5f);
    Rng rng(1301);
    Svf bp;
    Mono swish = synth(0.4f, [&](float t) {
        bp.set(lerp(800.0f, 6000.0f, clampf(t / 0.35f, 0.0f, 1.0f)), 2.5f);
        // Half a sine cycle over the 0.4 s: silent at both ends and loudest at 0.2 s, so the swish
        // needs no fade of its own.
        return bp.step(rng.bipolar()).band * std::sin(3.14159f * clampf(t / 0.4f, 0.0f, 1.0f)) * 0.7f;
    });
    addInto(s, swish, 0, 1.0f);
    // Cuts or pads to 0.75 s, however long the bells ring; the room then makes it 0.95 s.
    s.resize(samples(0.75f), 0.0f);
    s = withRoom(s, 0.5f, 0.3f, 0.3f, 0.2f);
    fadeEnds(s, 0.002f, 0.2f);
    return s;
}

Mono upgrade() {
    Mono s;
    const float notes[5] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};  // C5 E5 G5 C6 E6
    for (int k = 0; k < 5; ++k) {
        const float start = 0.07f * static_cast<float>(k);
        // Notes start every 0.07 s but last 0.25 s, so they pile up into a chord, and the top one
        // is held longest.
        const float len = k == 4 ? 0.7f : 0.25f;
        addInto(s, bell(midiHz(notes[k]), len, 3.5f, 1.6f), samples(start), 0.55f);
        addInto(s, bell(midiHz(notes[k] + 12.0f), len, 1.0f, 0.6f), samples(start), 0.2f);
    }
    s.resize(samples(1.4f), 0.0f);
    s = withRoom(s, 0.6f, 0.3f, 0.35f, 0.3f);
    fadeEnds(s, 0.001f, 0.3f);
    return s;
}

Mono missionComplete() {
    // "Ta-ta-ta-taaa" up a C major arpeggio, the last note held over a full chord, drum and crash.
    Mono s;
    struct Note {
        float start, len, midi;
    };
    const Note run[] = {{0.0f, 0.11f, 67.0f}, {0.14f, 0.11f, 72.0f}, {0.28f, 0.11f, 76.0f}, {0.42f, 1.5f, 79.0f}};
    // Each call that takes a seed uses up the next one, so adding or moving an instrument changes
    // the noise of those after it.
    std::uint64_t seed = 1401;
    for (const Note& n : run) {
        addInto(s, brass(midiHz(n.midi), n.len, 0.8f, seed++), samples(n.start), 0.55f);
        addInto(s, pluck(midiHz(n.midi + 12.0f), n.len, seed++, 0.7f), samples(n.start), 0.25f);
    }
    // C3, G3, C4 and E4 enter at 0.42 s, together with the long top note of run.
    for (float m : {48.0f, 55.0f, 60.0f, 64.0f}) addInto(s, brass(midiHz(m), 1.5f, 0.5f, seed++), samples(0.42f), 0.3f);
    addInto(s, boomDrum(65.0f, seed++), samples(0.42f), 0.6f);
    addInto(s, crash(seed++), samples(0.42f), 0.35f);
    // Alternates notes 91 and 96 at 0.6, 0.72, 0.84 and 0.96 s, a quiet glitter over the held
    // chord.
    for (int k = 0; k < 4; ++k)
        addInto(s, bell(midiHz(91.0f + 5.0f * static_cast<float>(k % 2)), 0.1f, 2.0f, 1.0f),
                samples(0.6f + 0.12f * static_cast<float>(k)), 0.12f);
    s.resize(samples(2.6f), 0.0f);
    s = withRoom(s, 0.65f, 0.4f, 0.35f, 0.6f);
    fadeEnds(s, 0.002f, 0.4f);
    return s;
}

Mono missionFailed() {
    // Four falling brass notes, the last one long and wavering, over a soft low drum.
    Mono s;
    struct Note {
        float start, len, midi;
    };
    // Each note lies a semitone below the one before, G3 down to E3, and a new one starts every
    // 0.42 s.
    const Note fall[] = {{0.0f, 0.32f, 55.0f}, {0.42f, 0.32f, 54.0f}, {0.84f, 0.32f, 53.0f}, {1.26f, 1.2f, 52.0f}};
    std::uint64_t seed = 1501;
    for (const Note& n : fall) {
        Mono b = brass(midiHz(n.midi), n.len, 0.45f, seed++);
        // A closing "wah": the note darkens as it goes.
        Svf lp;
        // The filter is new for each note and its glide scales with len, so short and long notes
        // alike have closed to about 860 Hz when len is over.
        for (std::size_t i = 0; i < b.size(); ++i) {
            lp.set(expGlide(2400.0f, 500.0f, timeOf(i), n.len * 0.6f), 1.6f);
            b[i] = lp.step(b[i]).low;
        }
        addInto(s, b, samples(n.start), 0.8f);
        // The octave below skips the filter, so the bass holds while the upper note darkens.
        addInto(s, brass(midiHz(n.midi - 12.0f), n.len, 0.3f, seed++), samples(n.start), 0.35f);
    }
    addInto(s, boomDrum(45.0f, seed++), samples(1.26f), 0.5f);
    // Fixes the dry length at 2.7 s, past the last note's end at 2.46 s; the room brings it to 3.2
    // s.
    s.resize(samples(2.7f), 0.0f);
    s = withRoom(s, 0.65f, 0.5f, 0.35f, 0.5f);
    fadeEnds(s, 0.002f, 0.4f);
    return s;
}

}  // namespace qmsound::effects
