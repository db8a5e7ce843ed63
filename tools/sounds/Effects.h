#pragma once
// The one-shot effects, each a mono signal before loudness normalisation.

#include "tools/sounds/Dsp.h"

namespace qmsound::effects {

Mono gunAssault();       ///< "raw/sfx_gun_01.mp3": gun 0 and the assault guns, a short punchy pop
Mono gunRifle();         ///< "raw/sfx_gun_02.mp3": the rifles, a dry supersonic crack
Mono gunThunder();       ///< "raw/sfx_gun_03.mp3": the thunder guns, an electric zap
Mono gunMissile();       ///< "raw/sfx_gun_04.mp3": the missile guns, whoosh then boom
Mono gunLaser();         ///< "raw/sfx_gun_05.mp3": the laser guns, charge, hum and three strikes
Mono explosionBig();     ///< "raw/explo_big.mp3"
Mono zombieDie();        ///< "raw/sfx_zombie_die.mp3": most zombies dying
Mono giantDie13();       ///< "raw/z_die_15.mp3": the type 13 giant falling
Mono giantDie14();       ///< "raw/z_die_16.mp3": the type 14 giant falling
Mono zombie0();          ///< "raw/z0.mp3": walker attack, a moaning snarl
Mono zombie1();          ///< "raw/z1.mp3": the vanishing zombie, a hissing snarl
Mono zombie25();         ///< "raw/z25.mp3": bomb and thrower, a wet cackle
Mono zombie6();          ///< "raw/z6.mp3": a heavy grunt
Mono zombie10_11();      ///< "raw/z10_11.mp3": the changing brute, a torn snarl
Mono zombie34();         ///< "raw/z34.mp3": the big zombies and bosses, a deep roar
Mono zombie13();         ///< "raw/z13.mp3": a long hungry moan
Mono zombie15();         ///< "raw/z15.mp3": the titan (type 13), a huge roar
Mono zombie16();         ///< "raw/z16.mp3": the colossus (type 14), a low bellow
Mono button();           ///< "raw/button.mp3": a soft interface click
Mono callBoss();         ///< "raw/call_boss.mp3": a war horn with drum hits
Mono callSoldier();      ///< "raw/call_soldier.mp3": a radio chirp through static
Mono appear();           ///< "raw/s_cm_ap.mp3": a rising sparkle
Mono upgrade();          ///< "raw/upgrade.mp3": a bright rising chime
Mono missionComplete();  ///< "raw/mission_complete.mp3": a short fanfare
Mono missionFailed();    ///< "raw/mission_failed.mp3": a falling brass lament

}  // namespace qmsound::effects
