#pragma once
// Note and drum voices. Each returns one mono note, its release tail included, starting at sample 0.

#include <cstdint>

#include "tools/sounds/Dsp.h"

namespace qmsound {

/// Plucked string (Karplus-Strong); brightness in [0, 1].
Mono pluck(float hz, float dur, std::uint64_t seed, float brightness = 0.5f);
/// Two-operator FM bell; ratio is modulator / carrier, index the brightness at the strike.
Mono bell(float hz, float dur, float ratio = 3.5f, float index = 2.0f);
/// Soft pad of three detuned saws through a low-pass, slow attack and release.
Mono pad(float hz, float dur, float cutoff, std::uint64_t seed);
/// Round bass: sine with a little filtered saw for definition.
Mono softBass(float hz, float dur);
/// Driving bass: saw through a low-pass whose cutoff snaps shut after each hit.
Mono punchBass(float hz, float dur);
/// Lead: square/saw mix with delayed vibrato and a filter envelope.
Mono lead(float hz, float dur, float cutoff);
/// Saw arpeggio blip with a short filter envelope.
Mono arpBlip(float hz, float dur, float cutoff);
/// Brass: saw stack with a filter that opens on the attack, vibrato after the attack.
Mono brass(float hz, float dur, float brightness, std::uint64_t seed);

/// Kick drum with a pitch drop; punch in [0, 1].
Mono kick(float punch);
/// Snare: tone body plus noise.
Mono snare(std::uint64_t seed, float tone = 190.0f);
/// Hi-hat: open = longer ring.
Mono hat(std::uint64_t seed, bool open);
/// Hand clap: three quick bursts and a tail.
Mono clap(std::uint64_t seed);
/// Tom at a pitch.
Mono tom(float hz, std::uint64_t seed);
/// Crash cymbal.
Mono crash(std::uint64_t seed);
/// Shaker: soft band-passed noise tick.
Mono shaker(std::uint64_t seed);
/// Deep drum hit (timpani / taiko-like).
Mono boomDrum(float hz, std::uint64_t seed);

}  // namespace qmsound
