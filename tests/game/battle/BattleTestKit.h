#pragma once
// Shared set-up for the battle scene suites and the battle benchmark: a skeleton cache of
// stand-in figures that know every name the battle asks for, a level script served from a
// temporary content folder, a running battle, and a battle at full load.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/services/Audio.h"

class ScenePlay;

namespace battletest {

/// One logic step.
inline constexpr float kFrame = 0.025f;
/// Frames in a duration, rounded.
inline int framesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

/// A player that plays nothing and records nothing (the recording test double allocates for its record).
std::unique_ptr<eng::AudioPlayer> makeQuietAudio();

/// Fills rows "0".."31" of the skeleton cache with a stand-in figure that has every skin and
/// animation of the robot, the zombies, the bullets, the bursts and the gun marker.
void fillBattleSkeletonCache();

/// Replaces the stand-ins with the built figures wherever the content has them.
void useContentFigures();

/// Writes `script` as the level script of world 0, level 0 into a fresh folder searched before the
/// built content, selects that battle, runs a new battle scene until its set-up timer has fired and
/// answers the battle layer. The frame loop then runs only when the caller steps it. An empty
/// script stands for a battle with nothing to come (a file without a wave would be refused).
ScenePlay* startBattle(std::string_view script);

/// Starts the zombie in slot `slot` as `type` at `position` and poses it there (one step of 0 s).
void placeZombie(ScenePlay& play, int slot, int type, eng::Vec2 position);

/// Fills the battle to its limits: 30 zombies (half attacking at their stop lines, half walking),
/// 20 bullets in flight of every family with two beams about to strike, so that the frame's hit
/// list fills up, all ten zombie projectiles in the air and a bullet rain falling. The shield is put
/// up so that the robot survives the blows.
void loadFullBattle(ScenePlay& play);

}  // namespace battletest
