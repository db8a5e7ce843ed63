/*
 * Holds the one table that ties each output path to the function that makes it, its level, its bit
 * rate and, for music, its exact length. A row fills either effect or music and leaves the other
 * empty, and that is how a user of the list tells the two kinds apart. The rows store functions
 * without calling them, so reading the catalog renders nothing.
 */
#include "tools/sounds/SoundCatalog.h"

#include "tools/sounds/Effects.h"
#include "tools/sounds/Music.h"

namespace qmsound {

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Rows are positional and must follow the field order of SoundJob; effect rows stop after
// the bit rate, which leaves loopFrames at 0.
const std::vector<SoundJob>& soundCatalog() {
    // Effect levels sit 6 to 10 dB over the music (mixed near -20 dBFS RMS); the click is quiet,
    // shots and blasts are loudest, voices sit between so that a crowd does not bury the guns.
    static const std::vector<SoundJob> jobs{
        {"raw/bgm_gp.mp3", {}, music::battleTheme, 0.0f, 160, music::kBattleFrames},
        {"raw/bgm_menu.mp3", {}, music::menuTheme, 0.0f, 160, music::kMenuFrames},
        {"raw/button.mp3", effects::button, {}, -19.0f, 128},
        {"raw/call_boss.mp3", effects::callBoss, {}, -13.0f, 128},
        {"raw/call_soldier.mp3", effects::callSoldier, {}, -17.0f, 128},
        {"raw/explo_big.mp3", effects::explosionBig, {}, -11.0f, 128},
        {"raw/mission_complete.mp3", effects::missionComplete, {}, -14.0f, 128},
        {"raw/mission_failed.mp3", effects::missionFailed, {}, -14.0f, 128},
        {"raw/s_cm_ap.mp3", effects::appear, {}, -19.0f, 128},
        {"raw/sfx_gun_01.mp3", effects::gunAssault, {}, -14.0f, 128},
        {"raw/sfx_gun_02.mp3", effects::gunRifle, {}, -13.0f, 128},
        {"raw/sfx_gun_03.mp3", effects::gunThunder, {}, -13.0f, 128},
        {"raw/sfx_gun_04.mp3", effects::gunMissile, {}, -12.0f, 128},
        {"raw/sfx_gun_05.mp3", effects::gunLaser, {}, -15.0f, 128},
        {"raw/sfx_zombie_die.mp3", effects::zombieDie, {}, -15.0f, 128},
        {"raw/upgrade.mp3", effects::upgrade, {}, -16.0f, 128},
        {"raw/z_die_15.mp3", effects::giantDie13, {}, -12.0f, 128},
        {"raw/z_die_16.mp3", effects::giantDie14, {}, -11.0f, 128},
        {"raw/z0.mp3", effects::zombie0, {}, -16.0f, 128},
        {"raw/z1.mp3", effects::zombie1, {}, -16.0f, 128},
        {"raw/z6.mp3", effects::zombie6, {}, -15.0f, 128},
        {"raw/z10_11.mp3", effects::zombie10_11, {}, -15.0f, 128},
        {"raw/z13.mp3", effects::zombie13, {}, -16.0f, 128},
        {"raw/z15.mp3", effects::zombie15, {}, -14.0f, 128},
        {"raw/z16.mp3", effects::zombie16, {}, -14.0f, 128},
        {"raw/z25.mp3", effects::zombie25, {}, -16.0f, 128},
        {"raw/z34.mp3", effects::zombie34, {}, -14.0f, 128},
    };
    return jobs;
}

}  // namespace qmsound
