#pragma once
// The two looping music tracks.

#include <cstddef>

#include "tools/sounds/LoopTrack.h"

namespace qmsound::music {

/// Length of the menu loop: 16 bars of 16 sixteenths of 7350 samples (42.67 s).
constexpr std::size_t kMenuFrames = 16 * 16 * 7350;
/// Length of the battle loop: 24 bars of 16 sixteenths of 4410 samples (38.4 s).
constexpr std::size_t kBattleFrames = 24 * 16 * 4410;

/// "raw/bgm_menu.mp3": calm and catchy, 90 beats a minute, 16 bars of A minor.
Stereo menuTheme();
/// "raw/bgm_gp.mp3": driving, 150 beats a minute, 24 bars of D minor.
Stereo battleTheme();

}  // namespace qmsound::music
