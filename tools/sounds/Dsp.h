#pragma once
// Small signal helpers shared by the effects and the music: sample rate, notes, envelopes, mixing.

#include <cmath>
#include <cstddef>
#include <vector>

namespace qmsound {

/// Every file is made and encoded at this rate.
constexpr int kRate = 44100;
/// The rate as a float, for time arithmetic.
constexpr float kRateF = 44100.0f;
/// Two pi, as a float.
constexpr float kTwoPi = 6.28318530718f;

/// A mono signal.
using Mono = std::vector<float>;

/// Number of samples in a duration, rounded down.
inline std::size_t samples(float seconds) { return static_cast<std::size_t>(seconds * kRateF); }
/// Time of a sample index in seconds.
inline float timeOf(std::size_t i) { return static_cast<float>(i) / kRateF; }
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
/// Decibels to a linear gain.
inline float dbGain(float db) { return std::pow(10.0f, db / 20.0f); }
/// Linear interpolation.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
/// Clamp to [lo, hi].
inline float clampf(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

/// Exponential decay with time constant tau (seconds): 1 at t = 0.
inline float decay(float t, float tau) { return std::exp(-t / tau); }
/// Attack-decay envelope: linear rise over a seconds, then exponential decay with time constant tau.
inline float attackDecay(float t, float a, float tau) {
    if (t < a) return t / a;
    return std::exp(-(t - a) / tau);
}
/// Attack-hold-release envelope for a note of length dur: linear attack, level 1, linear release after dur.
float ahr(float t, float attack, float dur, float release);

/// Soft saturation that keeps small signals linear and rounds peaks towards +-1.
inline float softClip(float x) { return std::tanh(x); }

/// Adds src into dst starting at offset (grows dst as needed) with a gain.
void addInto(Mono& dst, const Mono& src, std::size_t offset, float gain);
/// Short linear fades at both ends so that a one-shot starts and ends on silence.
void fadeEnds(Mono& s, float fadeIn, float fadeOut);
/// Largest absolute sample.
float peak(const Mono& s);
/// Root mean square over the loudest window of the given length (whole signal if shorter).
float loudestRms(const Mono& s, float window);
/// Soft limiter: linear below 70 % of the ceiling, then bent by tanh so it never passes the ceiling.
float limit(float x, float ceiling);
/// Scales s so that its loudest-window RMS is targetDb, then limits peaks softly below ceilingDb.
void normalise(Mono& s, float targetDb, float ceilingDb, float window = 0.3f);
/// Drops trailing samples below the threshold (keeps a short tail).
void trimTail(Mono& s, float thresholdDb);

}  // namespace qmsound
