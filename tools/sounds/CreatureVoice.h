#pragma once
// Creature voices for the zombies: a rough glottal buzz through moving vowel formants.

#include <cstdint>

#include "tools/sounds/Dsp.h"

namespace qmsound {

/// Three formant frequencies in Hz (F1, F2, F3).
struct Vowel {
    float f1, f2, f3;
};

/// Common vowels, roughly an adult's; scale them down for bigger creatures.
namespace vowels {
inline constexpr Vowel a{730, 1090, 2440};
inline constexpr Vowel uh{640, 1190, 2390};
inline constexpr Vowel u{300, 870, 2240};
inline constexpr Vowel o{570, 840, 2410};
inline constexpr Vowel e{530, 1840, 2480};
inline constexpr Vowel i{270, 2290, 3010};
inline constexpr Vowel ae{660, 1720, 2410};
}  // namespace vowels

/// What one utterance sounds like.
struct VoiceShape {
    float duration = 0.6f;  ///< seconds of voice (the release adds a little)
    float pitchStart = 110.0f;
    float pitchEnd = 90.0f;
    Vowel from = vowels::uh;
    Vowel to = vowels::a;
    float size = 1.0f;     ///< formant scale: below 1 sounds bigger
    float breath = 0.3f;   ///< share of noise in the source
    float sub = 0.2f;      ///< subharmonic growl at half the pitch
    float rasp = 0.4f;     ///< depth of the rough amplitude flutter
    float raspHz = 32.0f;  ///< rate of that flutter
    float jitter = 0.03f;  ///< random pitch wander, as a fraction
    float drive = 1.5f;    ///< saturation
    float attack = 0.04f;
    float release = 0.15f;
    std::uint64_t seed = 1;
};

/// Renders one utterance.
Mono creatureVoice(const VoiceShape& shape);

}  // namespace qmsound
