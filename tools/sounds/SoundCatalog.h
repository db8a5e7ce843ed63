#pragma once
// Every sound file the game loads, how it is made and how loud it sits.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/LoopTrack.h"

namespace qmsound {

/// One output file.
struct SoundJob {
    std::string file;               ///< path under the content root, e.g. "raw/button.mp3"
    std::function<Mono()> effect;   ///< makes a one-shot (mono), or empty for music
    std::function<Stereo()> music;  ///< makes a music loop (stereo), or empty for effects
    float loudnessDb = -14.0f;      ///< effects: RMS of the loudest 0.3 s, in dBFS
    int kbps = 128;                 ///< MP3 bit rate
    std::size_t loopFrames = 0;     ///< music: the loop's exact length in samples
};

/// All sound files, music first (they take longest).
const std::vector<SoundJob>& soundCatalog();

}  // namespace qmsound
