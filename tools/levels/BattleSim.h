#pragma once
// A coarse battle, frame by frame, to estimate how hard a script is for a given gun and body: the
// spawner runs exactly as the battle's; zombies walk, pause when hit, stop, attack, heal, blink,
// explode and change form by their rows; the player shoots the nearest zombie that can be hurt,
// with every shot landing its expected share of damage.

#include <vector>

#include "tools/levels/LevelScript.h"

namespace qmlevels {

/// The player's gear for an estimate.
struct Loadout {
    const char* name;       ///< e.g. "gun 0 L5, body 0 L5"
    float damage;           ///< one bullet
    float interval;         ///< fire interval of the gun
    float bulletsOnTarget;  ///< bullets of one shot that reach the target (rifles fire three)
    float robotBlood;       ///< the body's blood
    float accuracy;         ///< share of bullets that hit
    float radius;           ///< burst radius of thunder and missile guns (0 for single-target guns)
    int needLevel;          ///< player level the gun and body need
};

/// What happened.
struct SimResult {
    bool won = false;          ///< the script ran out and the field stayed clear
    float robotLeft = 0.0f;    ///< blood left as a share of the maximum
    float seconds = 0.0f;      ///< until won or lost
    int maxAlive = 0;          ///< most zombies on the field at once
    int lostSpawns = 0;        ///< spawns dropped because all 30 slots were busy
    int kills = 0;             ///< zombies that died for good
    long experience = 0;       ///< experience those kills pay
    float bossSeconds = 0.0f;  ///< from the boss's entry to its end (0 with no boss)
};

/// Shots per second of a gun at the battle's 40 frames a second.
float shotsPerSecond(float interval);
/// Damage per second that the loadout lands on one target.
float effectiveDps(const Loadout& gear);

/// Runs one script with one loadout.
SimResult simulate(const std::vector<Record>& records, const Loadout& gear);

}  // namespace qmlevels
