/*
 * Renders single notes and drum hits into freshly allocated mono buffers, one sample at a time.
 * Each voice turns the sample index into seconds, builds a raw signal from oscillators, wrapped
 * phase counters, seeded noise or a delay line, and shapes it with envelopes and, in many voices,
 * a filter. Pitched voices size the buffer as the held time plus a release tail, while drums have
 * fixed lengths. Oscillators, filters and generators are local to each call, so calls share no
 * state here and can run in any order.
 */
#include "tools/sounds/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/Oscillator.h"
#include "tools/sounds/Rng.h"
#include "tools/sounds/Svf.h"

namespace qmsound {

// Fills a delay line with one period of noise, then reads it back one period later while writing
// an averaged, slightly damped copy. Each pass loses more treble than bass, which gives the decay
// of a string. hz must be above zero, since it divides the sample rate.
Mono pluck(float hz, float dur, std::uint64_t seed, float brightness) {
    const float total = dur + 0.6f;
    Mono out(samples(total), 0.0f);
    const float period = kRateF / hz;
    // Two slots beyond the whole period leave room for both interpolation reads without touching
    // the slot about to be written. A period of 100.25 gives 102 slots and reads 100 and 101
    // samples back, weighted 0.75 and 0.25.
    const std::size_t len = static_cast<std::size_t>(period) + 2;
    std::vector<float> line(len, 0.0f);
    Rng rng(seed);
    // Excitation: noise softened by a one-pole so that darker plucks start darker.
    float lp = 0.0f;
    // Runs from 0.25 at brightness 0 to 0.95 at brightness 1; a smaller value smooths the noise
    // more.
    const float exCoef = 0.25f + 0.7f * brightness;
    for (std::size_t i = 0; i < len; ++i) {
        lp += exCoef * (rng.bipolar() - lp);
        line[i] = lp;
    }
    const float frac = period - std::floor(period);
    const std::size_t ip = static_cast<std::size_t>(period);
    // Loop gain, 0.992 for the darkest and 0.996 for the brightest pluck. It must stay below 1 so
    // that the string dies away.
    const float damp = 0.996f - 0.004f * (1.0f - brightness);
    std::size_t w = 0;
    float prev = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Read one period back with linear interpolation for in-tune pitch.
        const std::size_t r0 = (w + len - ip) % len;
        // Adding len before subtracting keeps the unsigned index from wrapping below zero; len -
        // ip - 1 is 1 here.
        const std::size_t r1 = (w + len - ip - 1) % len;
        const float y = line[r0] * (1.0f - frac) + line[r1] * frac;
        const float avg = 0.5f * (y + prev) * damp;
        prev = y;
        line[w] = avg;
        w = (w + 1) % len;
        const float t = timeOf(i);
        // The string rings freely until dur, then is muted. The extra 0.6 s spans five time
        // constants, leaving under one percent for the closing fade.
        const float env = t < dur ? 1.0f : std::exp(-(t - dur) / 0.12f);
        out[i] = y * env;
    }
    fadeEnds(out, 0.0005f, 0.02f);
    return out;
}

Mono bell(float hz, float dur, float ratio, float index) {
    const float total = dur + 1.2f;
    Mono out(samples(total), 0.0f);
    float pc = 0.0f, pm = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float env = attackDecay(t, 0.002f, 0.25f + dur * 0.6f) * (t < dur ? 1.0f : std::exp(-(t - dur) / 0.35f));
        // The modulation depth falls faster than the loudness, so the strike is rich and the tail
        // nearly a sine. With index 2 it starts at 2.15 and settles towards 0.15.
        const float idx = index * std::exp(-t / 0.18f) + 0.15f;
        pm += hz * ratio / kRateF;
        pc += hz / kRateF;
        // Phases count cycles and are wrapped to one cycle, so float precision does not degrade
        // over long notes.
        pm -= std::floor(pm);
        pc -= std::floor(pc);
        out[i] = std::sin(kTwoPi * pc + idx * std::sin(kTwoPi * pm)) * env;
    }
    fadeEnds(out, 0.0005f, 0.05f);
    return out;
}

Mono pad(float hz, float dur, float cutoff, std::uint64_t seed) {
    const float release = 0.9f;
    Mono out(samples(dur + release), 0.0f);
    Rng rng(seed);
    Oscillator a(Oscillator::Shape::Saw, rng.unit());
    Oscillator b(Oscillator::Shape::Saw, rng.unit());
    Oscillator c(Oscillator::Shape::Saw, rng.unit());
    Svf f;
    f.set(cutoff, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The two main saws sit 0.4 percent either side of the note and beat slowly: at 440 Hz
        // they differ by about 3.5 Hz. The third adds weight an octave below.
        const float s = a.next(hz * 0.996f) + b.next(hz * 1.004f) + 0.5f * c.next(hz * 0.5f);
        const float env = ahr(t, 0.35f, dur, release);
        out[i] = f.step(s * 0.35f).low * env;
    }
    return out;
}

Mono softBass(float hz, float dur) {
    const float release = 0.08f;
    Mono out(samples(dur + release), 0.0f);
    Oscillator s(Oscillator::Shape::Sine);
    Oscillator w(Oscillator::Shape::Saw);
    Svf f;
    // The cutoff follows the pitch, so the saw keeps about the same harmonics on every note.
    f.set(hz * 3.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float env = ahr(t, 0.008f, dur, release) * (0.75f + 0.25f * std::exp(-t / 0.2f));
        out[i] = (s.next(hz) + 0.25f * f.step(w.next(hz)).low) * env;
    }
    return out;
}

Mono punchBass(float hz, float dur) {
    const float release = 0.04f;
    Mono out(samples(dur + release), 0.0f);
    Oscillator w(Oscillator::Shape::Saw);
    Oscillator sub(Oscillator::Shape::Sine);
    Svf f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Reset per sample because the cutoff moves: at 55 Hz it falls from about 578 Hz towards
        // 83 Hz, with a 60 ms time constant.
        f.set(hz * (1.5f + 9.0f * std::exp(-t / 0.06f)), 1.1f);
        const float env = ahr(t, 0.003f, dur, release);
        // Clipping comes before the envelope, so the drive does not weaken as the note fades.
        out[i] = softClip(1.4f * (f.step(w.next(hz)).low * 0.8f + sub.next(hz) * 0.5f)) * env;
    }
    return out;
}

Mono lead(float hz, float dur, float cutoff) {
    const float release = 0.12f;
    Mono out(samples(dur + release), 0.0f);
    Oscillator sq(Oscillator::Shape::Square);
    Oscillator sw(Oscillator::Shape::Saw, 0.3f);
    Oscillator vib(Oscillator::Shape::Sine);
    Svf f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Vibrato depth is zero for the first 0.18 s and reaches its full 0.6 percent at 0.43 s,
        // so short notes stay steady.
        const float depth = clampf((t - 0.18f) / 0.25f, 0.0f, 1.0f) * 0.006f;
        const float fr = hz * (1.0f + depth * vib.next(5.5f));
        f.set(cutoff * (0.6f + 0.8f * std::exp(-t / 0.15f)), 0.9f);
        const float s = 0.55f * sq.next(fr, 0.42f) + 0.45f * sw.next(fr * 1.003f);
        out[i] = f.step(s).low * ahr(t, 0.01f, dur, release);
    }
    return out;
}

Mono arpBlip(float hz, float dur, float cutoff) {
    const float release = 0.03f;
    Mono out(samples(dur + release), 0.0f);
    Oscillator sw(Oscillator::Shape::Saw);
    Oscillator sq(Oscillator::Shape::Square);
    Svf f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        f.set(cutoff * (0.35f + 1.2f * std::exp(-t / 0.05f)), 1.6f);
        const float s = 0.6f * sw.next(hz) + 0.4f * sq.next(hz * 2.0f, 0.3f);
        // The extra decay makes even a long held blip die out; after 0.25 s it is down to about 37
        // percent.
        out[i] = f.step(s).low * ahr(t, 0.002f, dur, release) * std::exp(-t / 0.25f);
    }
    return out;
}

Mono brass(float hz, float dur, float brightness, std::uint64_t seed) {
    const float release = 0.18f;
    Mono out(samples(dur + release), 0.0f);
    Rng rng(seed);
    Oscillator a(Oscillator::Shape::Saw, rng.unit());
    Oscillator b(Oscillator::Shape::Saw, rng.unit());
    Oscillator vib(Oscillator::Shape::Sine);
    Svf f;
    Svf formant;
    // Fixed resonance that does not move with the note, giving all pitches a common colour.
    formant.set(1100.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // A small scoop up into the note, then vibrato once the note has settled.
        const float scoop = 1.0f - 0.03f * std::exp(-t / 0.03f);
        const float depth = clampf((t - 0.3f) / 0.3f, 0.0f, 1.0f) * 0.007f;
        const float fr = hz * scoop * (1.0f + depth * vib.next(5.2f));
        const float open = 1.0f - std::exp(-t / 0.06f);
        // At 220 Hz and brightness 0.5 the cutoff opens from 330 Hz towards 1320 Hz.
        f.set(hz * (1.5f + brightness * 9.0f * open), 0.8f);
        const float s = a.next(fr) + b.next(fr * 1.005f);
        const float low = f.step(s * 0.5f).low;
        const float bright = formant.step(low).band * 0.5f;
        out[i] = softClip(1.3f * (low + bright)) * ahr(t, 0.025f, dur, release);
    }
    return out;
}

Mono kick(float punch) {
    Mono out(samples(0.45f), 0.0f);
    float ph = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Drops from 158 Hz towards 48 Hz, passing about 88 Hz after 35 ms.
        const float hz = 48.0f + 110.0f * std::exp(-t / 0.035f);
        ph += hz / kRateF;
        ph -= std::floor(ph);
        const float body = std::sin(kTwoPi * ph) * std::exp(-t / 0.16f);
        // The click is a short decaying offset rather than noise, so the kick needs no seed. It
        // vanishes at punch 0.
        const float click = std::exp(-t / 0.002f) * 0.5f * punch;
        out[i] = softClip((body + click) * (1.2f + punch));
    }
    // A zero fade-in time keeps the sharp first sample of the hit; the other drums here do the
    // same.
    fadeEnds(out, 0.0f, 0.05f);
    return out;
}

Mono snare(std::uint64_t seed, float tone) {
    Mono out(samples(0.35f), 0.0f);
    Rng rng(seed);
    Svf hp;
    hp.set(1800.0f, 0.6f);
    float ph = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        ph += tone * (1.0f + 0.5f * std::exp(-t / 0.01f)) / kRateF;
        ph -= std::floor(ph);
        const float body = std::sin(kTwoPi * ph) * std::exp(-t / 0.05f);
        // Noise outlasts the 50 ms body, so the end of the hit is mostly rattle.
        const float noise = hp.step(rng.bipolar()).high * std::exp(-t / 0.08f);
        out[i] = 0.6f * body + 0.8f * noise;
    }
    fadeEnds(out, 0.0f, 0.04f);
    return out;
}

Mono hat(std::uint64_t seed, bool open) {
    Mono out(samples(open ? 0.35f : 0.07f), 0.0f);
    Rng rng(seed);
    Svf hp;
    hp.set(7500.0f, 0.7f);
    const float tau = open ? 0.11f : 0.018f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        out[i] = hp.step(rng.bipolar()).high * std::exp(-t / tau);
    }
    fadeEnds(out, 0.0f, 0.01f);
    return out;
}

Mono clap(std::uint64_t seed) {
    Mono out(samples(0.3f), 0.0f);
    Rng rng(seed);
    Svf bp;
    bp.set(1400.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        float env = std::exp(-t / 0.07f);
        // The larger of tail and burst wins, so bursts lift the envelope without stacking above 1.
        // At 0.011 s the tail is near 0.85 and the second burst jumps it back to 1.
        for (float start : {0.0f, 0.011f, 0.022f})
            if (t >= start && t < start + 0.01f) env = std::max(env, std::exp(-(t - start) / 0.004f));
        out[i] = bp.step(rng.bipolar()).band * env * 2.0f;
    }
    fadeEnds(out, 0.0f, 0.03f);
    return out;
}

Mono tom(float hz, std::uint64_t seed) {
    Mono out(samples(0.45f), 0.0f);
    Rng rng(seed);
    float ph = 0.0f;
    Svf lp;
    lp.set(900.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The pitch starts 60 percent high and settles on hz, so a 100 Hz tom begins near 160 Hz.
        ph += hz * (1.0f + 0.6f * std::exp(-t / 0.04f)) / kRateF;
        ph -= std::floor(ph);
        out[i] =
            std::sin(kTwoPi * ph) * std::exp(-t / 0.14f) + 0.2f * lp.step(rng.bipolar()).low * std::exp(-t / 0.03f);
    }
    fadeEnds(out, 0.0f, 0.05f);
    return out;
}

Mono crash(std::uint64_t seed) {
    Mono out(samples(1.8f), 0.0f);
    Rng rng(seed);
    Svf hp;
    hp.set(4200.0f, 0.6f);
    Svf bp;
    bp.set(6500.0f, 3.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Drawn once per sample so that both filters shape the same noise; a second draw would
        // also change the sequence for a given seed.
        const float n = rng.bipolar();
        out[i] = (hp.step(n).high * 0.8f + bp.step(n).band * 0.4f) * attackDecay(t, 0.002f, 0.55f);
    }
    fadeEnds(out, 0.0f, 0.2f);
    return out;
}

Mono shaker(std::uint64_t seed) {
    Mono out(samples(0.09f), 0.0f);
    Rng rng(seed);
    Svf bp;
    bp.set(6000.0f, 1.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The 12 ms attack is slow for a drum and gives a swish instead of a click.
        out[i] = bp.step(rng.bipolar()).band * attackDecay(t, 0.012f, 0.022f);
    }
    fadeEnds(out, 0.0f, 0.01f);
    return out;
}

Mono boomDrum(float hz, std::uint64_t seed) {
    Mono out(samples(1.4f), 0.0f);
    Rng rng(seed);
    Svf lp;
    lp.set(500.0f, 0.7f);
    float ph = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        ph += hz * (1.0f + 0.8f * std::exp(-t / 0.05f)) / kRateF;
        ph -= std::floor(ph);
        const float body = std::sin(kTwoPi * ph) * std::exp(-t / 0.45f);
        const float skin = lp.step(rng.bipolar()).low * std::exp(-t / 0.06f);
        // Body and skin are summed before clipping, so the loud onset is squashed together while
        // the quieter tail passes with less distortion.
        out[i] = softClip(1.5f * (body + 0.6f * skin));
    }
    fadeEnds(out, 0.0f, 0.2f);
    return out;
}

}  // namespace qmsound
