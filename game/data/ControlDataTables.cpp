// The constant tables of ControlData: balance numbers, names, icons and skeleton files.
// Every number here is a design decision, given per zombie type, gun, body, skill or level.

#include "game/data/ControlData.h"

// Tables are laid out by hand, one row of a table per line.
// clang-format off

// ---- Zombies ------------------------------------------------------------------------------

const float ControlData::arrSpeedZombie[TableIndex::kZombieTypes][2] = {
    {100.0f, 0.0f}, {100.0f, 0.0f}, {120.0f, 0.0f}, {100.0f, 0.0f}, {120.0f, 0.0f},
    {100.0f, 0.0f}, {120.0f, 0.0f}, {100.0f, 0.0f}, {120.0f, 0.0f}, {100.0f, 0.0f},
    {80.0f, 0.0f},  {80.0f, 0.0f},  {120.0f, 0.0f}, {80.0f, 0.0f},  {100.0f, 0.0f},
};

// Pairs with arrZombieDamage by type: damage divided by this interval is the rate of a zombie
// whose every attack lands. Type 2 deals 160 each 0.5 s, or 320 a second, which is more than type
// 14 with 800 each 2.6 s, about 308. Halving an interval doubles that rate just as doubling the
// damage does, so weigh both tables when changing either.
const float ControlData::arrTimeZombieAttack[TableIndex::kZombieTypes] = {
    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.6f, 0.6f, 0.6f, 4.0f, 0.6f, 0.6f, 1.0f, 1.8f, 2.6f,
};

// Type 1's 10000 is a marker: the first hit makes it vanish and come back with 200 blood.
const float ControlData::arrZombieBlood[TableIndex::kZombieTypes] = {
    100.0f,  10000.0f, 200.0f,  400.0f,  700.0f,    250.0f,  800.0f,  1200.0f,
    2000.0f, 3000.0f,  3500.0f, 3000.0f, 5000.0f, 300000.0f, 600000.0f,
};

// Type 9's entry works the other way round: its 200 every 4 s gives back 50 blood a second, so
// raising it makes the zombies last longer instead of hurting the robot more. For the others,
// compare with arrBodyInfo: one 800 from type 14 leaves body 0 at level 0 with 200 of its 1000
// blood and a second one ends it, before any multiplier or damage cut.
const float ControlData::arrZombieDamage[TableIndex::kZombieTypes] = {
    10.0f, 20.0f, 160.0f, 40.0f, 10.0f, 20.0f, 80.0f, 100.0f, 40.0f, 200.0f, 100.0f, 50.0f, 80.0f, 500.0f, 800.0f,
};

// Measured against the totals in arrExpLevel. A new profile starts at 1 and level 2 begins at 500,
// so kills alone take 250 zombies of type 0 (1 + 250 * 2 = 501) or five of type 13 (1 + 5 * 120 =
// 601). The values do not rise steadily with the type: type 11 gives 30, half of type 10's 60.
const int ControlData::arrZombieExp[TableIndex::kZombieTypes] = {
    2, 5, 5, 10, 10, 5, 20, 40, 40, 40, 60, 30, 90, 120, 120,
};

// Zombies walk toward smaller x, so a stop x has to stay below the start x of 1500. With
// arrSpeedZombie the two give the walking time: type 0 needs (1500 - 420) / 100 = 10.8 s and type
// 13 needs (1500 - 900) / 80 = 7.5 s, although it is slower. Types 5 and 12 start higher, at y 420
// and 392, where the rest use 188.
const int ControlData::arrZombieLocation[TableIndex::kZombieTypes][3] = {
    {1500, 188, 420}, {1500, 188, 428}, {1500, 188, 416}, {1500, 188, 440}, {1500, 188, 448},
    {1500, 420, 500}, {1500, 188, 800}, {1500, 188, 452}, {1500, 188, 456}, {1500, 188, 700},
    {1500, 188, 452}, {1500, 188, 456}, {1500, 392, 700}, {1500, 188, 900}, {1500, 188, 520},
};

// ---- Guns ---------------------------------------------------------------------------------

const float ControlData::arrGunInfo[TableIndex::kGuns][TableIndex::kItemLevels][2] = {
    {{4.0f, 0.30f}, {6.0f, 0.28f}, {8.0f, 0.26f}, {10.0f, 0.24f}, {12.0f, 0.22f}, {14.0f, 0.20f}},
    {{10.0f, 0.20f}, {12.0f, 0.18f}, {14.0f, 0.16f}, {16.0f, 0.14f}, {18.0f, 0.12f}, {20.0f, 0.10f}},
    {{6.0f, 0.28f}, {8.0f, 0.26f}, {10.0f, 0.24f}, {12.0f, 0.22f}, {14.0f, 0.20f}, {16.0f, 0.18f}},
    {{23.0f, 0.45f}, {25.0f, 0.42f}, {27.0f, 0.39f}, {29.0f, 0.36f}, {31.0f, 0.33f}, {34.0f, 0.30f}},
    {{38.0f, 0.45f}, {40.0f, 0.42f}, {42.0f, 0.39f}, {44.0f, 0.36f}, {47.0f, 0.33f}, {50.0f, 0.30f}},
    {{19.0f, 1.28f}, {21.0f, 1.26f}, {23.0f, 1.24f}, {25.0f, 1.22f}, {27.0f, 1.20f}, {30.0f, 1.18f}},
    {{100.0f, 0.20f}, {106.0f, 0.18f}, {112.0f, 0.16f}, {120.0f, 0.14f}, {130.0f, 0.12f}, {140.0f, 0.10f}},
    {{70.0f, 0.28f}, {76.0f, 0.26f}, {82.0f, 0.24f}, {90.0f, 0.22f}, {100.0f, 0.20f}, {110.0f, 0.18f}},
    {{76.0f, 0.45f}, {82.0f, 0.42f}, {88.0f, 0.39f}, {94.0f, 0.36f}, {100.0f, 0.33f}, {110.0f, 0.30f}},
    {{114.0f, 0.45f}, {120.0f, 0.42f}, {126.0f, 0.39f}, {132.0f, 0.36f}, {140.0f, 0.33f}, {150.0f, 0.30f}},
    {{124.0f, 1.28f}, {130.0f, 1.26f}, {136.0f, 1.24f}, {142.0f, 1.22f}, {150.0f, 1.20f}, {160.0f, 1.18f}},
    {{300.0f, 0.20f}, {450.0f, 0.18f}, {650.0f, 0.16f}, {900.0f, 0.14f}, {1000.0f, 0.12f}, {1200.0f, 0.10f}},
    {{180.0f, 0.28f}, {280.0f, 0.26f}, {400.0f, 0.24f}, {540.0f, 0.22f}, {700.0f, 0.20f}, {900.0f, 0.18f}},
    {{190.0f, 0.45f}, {240.0f, 0.42f}, {290.0f, 0.39f}, {340.0f, 0.36f}, {400.0f, 0.33f}, {500.0f, 0.30f}},
    {{240.0f, 0.45f}, {280.0f, 0.42f}, {320.0f, 0.39f}, {390.0f, 0.36f}, {470.0f, 0.33f}, {600.0f, 0.30f}},
    {{230.0f, 1.28f}, {270.0f, 1.26f}, {320.0f, 1.24f}, {380.0f, 1.22f}, {450.0f, 1.20f}, {600.0f, 1.18f}},
};

// The level-5 row is never charged (5 is the top); only the hub's "something to craft" marker reads it.
const int ControlData::arrGunCostUpgrade[TableIndex::kGuns][TableIndex::kItemLevels][3] = {
    {{0, 50, 50}, {100, 50, 50}, {200, 50, 50},
     {350, 50, 50}, {500, 50, 50}, {500, 50, 50}},
    {{100, 50, 100}, {200, 100, 200}, {400, 100, 200},
     {600, 100, 200}, {800, 100, 200}, {800, 100, 200}},
    {{200, 50, 100}, {300, 150, 200}, {500, 150, 200},
     {700, 150, 200}, {900, 150, 200}, {900, 150, 200}},
    {{400, 100, 300}, {700, 200, 400}, {1000, 150, 200},
     {1300, 150, 200}, {1600, 150, 200}, {1600, 150, 200}},
    {{500, 200, 400}, {800, 400, 500}, {1100, 400, 500},
     {1400, 400, 500}, {1800, 400, 500}, {1800, 400, 500}},
    {{500, 200, 400}, {800, 400, 500}, {1100, 400, 500},
     {1400, 400, 500}, {1800, 400, 500}, {1800, 400, 500}},
    {{900, 450, 800}, {1200, 800, 1000}, {1500, 600, 1000},
     {1800, 600, 1000}, {2200, 600, 1000}, {2200, 600, 1000}},
    {{1500, 500, 1000}, {1800, 800, 1200}, {2100, 800, 1200},
     {2400, 800, 1200}, {2800, 800, 1200}, {2800, 800, 1200}},
    {{1800, 800, 1200}, {2200, 1000, 1500}, {2600, 1000, 1500},
     {3000, 1000, 1500}, {3500, 1000, 1500}, {3500, 1000, 1500}},
    {{2200, 1200, 1800}, {2600, 1500, 2500}, {3000, 1500, 2500},
     {3400, 1500, 2500}, {4000, 1500, 2500}, {4000, 1500, 2500}},
    {{2200, 1200, 1800}, {2600, 1500, 2500}, {3000, 1500, 2500},
     {3400, 1500, 2500}, {4000, 1500, 2500}, {4000, 1500, 2500}},
    {{2200, 1200, 1800}, {2600, 1500, 2500}, {3000, 1500, 2500},
     {3400, 1500, 2500}, {4000, 1500, 2500}, {4000, 1500, 2500}},
    {{2200, 1200, 1800}, {2600, 1500, 2500}, {3000, 1500, 2500},
     {3400, 1500, 2500}, {4000, 1500, 2500}, {4000, 1500, 2500}},
    {{2200, 1300, 2000}, {2600, 1800, 2800}, {3000, 1800, 2800},
     {4000, 1800, 2800}, {5000, 1800, 2800}, {5000, 1800, 2800}},
    {{2200, 1300, 2000}, {2600, 1800, 2800}, {3000, 1800, 2800},
     {4000, 1800, 2800}, {5000, 1800, 2800}, {5000, 1800, 2800}},
    {{2200, 1300, 2000}, {2600, 1800, 2800}, {3000, 1800, 2800},
     {4000, 1800, 2800}, {5000, 1800, 2800}, {5000, 1800, 2800}},
};

// One level per gun, whatever the gun's own level, so the same bar holds for crafting it and for
// each later upgrade. Gun 0's 0 is met by everyone, as convertExpToLevel answers at least 1. It
// also answers at most kPlayerLevels, so a larger entry here would lock a gun for good. The last
// gun's 29 is reached at 350000 experience.
const int ControlData::arrGunRequireLevel[TableIndex::kGuns] = {
    0, 3, 5, 7, 9, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29,
};

const float ControlData::arrBulletRadius[TableIndex::kBulletTypes] = {
    5.0f, 5.0f, 5.0f, 120.0f, 80.0f, 20.0f, 5.0f, 5.0f, 120.0f, 80.0f, 20.0f, 5.0f, 5.0f, 120.0f, 80.0f, 20.0f, 80.0f,
};

// ---- Robot bodies -------------------------------------------------------------------------

const float ControlData::arrBodyInfo[TableIndex::kBodies][TableIndex::kItemLevels] = {
    {1000.0f, 2000.0f, 3000.0f, 4000.0f, 5000.0f, 6000.0f},
    {8000.0f, 10000.0f, 12000.0f, 14000.0f, 16000.0f, 20000.0f},
    {20000.0f, 23000.0f, 26000.0f, 29000.0f, 32000.0f, 38000.0f},
    {24000.0f, 29000.0f, 35000.0f, 42000.0f, 50000.0f, 60000.0f},
    {42000.0f, 48000.0f, 55000.0f, 63000.0f, 72000.0f, 82000.0f},
};

// The row is picked by the level before the upgrade, so read the price first and raise the level
// afterwards, or the next row is charged. Taking body 4 from level 0 to 5 adds up rows 0 to 4:
// 20700 money, 11400 gold and 14000 silver. Row 5 has no higher level to pay for and repeats row
// 4.
const int ControlData::arrBodyCostUpgrade[TableIndex::kBodies][TableIndex::kItemLevels][3] = {
    {{0, 0, 0}, {100, 50, 50}, {200, 50, 50},
     {350, 50, 50}, {500, 50, 50}, {500, 50, 50}},
    {{100, 50, 100}, {300, 150, 300}, {500, 150, 300},
     {700, 150, 300}, {1000, 150, 300}, {1000, 150, 300}},
    {{500, 200, 400}, {800, 400, 500}, {1100, 400, 500},
     {1400, 400, 500}, {1800, 400, 500}, {1800, 400, 500}},
    {{1000, 800, 800}, {1800, 1000, 1400}, {2100, 1000, 1400},
     {2400, 1000, 1400}, {2800, 1000, 1400}, {2800, 1000, 1400}},
    {{2000, 1800, 2000}, {3200, 2400, 3000}, {4000, 2400, 3000},
     {5000, 2400, 3000}, {6500, 2400, 3000}, {6500, 2400, 3000}},
};

// Compared with the player level, not with the body's own level. Through arrExpLevel, body 1 opens
// at 3000 experience and body 4 at 120000; a total of 119999 is still level 19 and falls short.
const int ControlData::arrBodyRequireLevel[TableIndex::kBodies] = {0, 5, 10, 15, 20};

// ---- Skills -------------------------------------------------------------------------------

const int ControlData::arrSkillCost[TableIndex::kSkills][TableIndex::kSkillLevels] = {
    {500, 1200, 3000, 3900, 4900, 6000, 7200, 8400, 10000, 10000, 10000},
    {500, 1200, 3000, 3900, 4900, 6000, 7200, 8400, 10000, 10000, 10000},
};

// Row 0 (shield cooldown) parts from arrSkillBombTime at level 7: 36, 30, 23, 15 against 37, 33, 29, 25.
const int ControlData::arrSkillInfo[TableIndex::kSkills][TableIndex::kSkillLevels] = {
    {60, 60, 57, 53, 49, 45, 41, 36, 30, 23, 15},
    {150, 150, 200, 250, 300, 370, 450, 540, 640, 750, 870},
};

// The rain skill needs two numbers per level: its cooldown here and its drop damage in row 1 of
// arrSkillInfo, both read at the same level. They multiply: from level 1 to level 10 the damage
// grows from 150 to 870 while the wait falls from 60 s to 25 s, so damage per second of cooldown
// rises from 2.5 to 34.8 for each drop. Levels 0 and 1 are equal, so the first gain comes at level
// 2.
const int ControlData::arrSkillBombTime[TableIndex::kSkillLevels] = {60, 60, 57, 53, 49, 45, 41, 37, 33, 29, 25};

// ---- Player experience --------------------------------------------------------------------

const int ControlData::arrExpLevel[TableIndex::kPlayerLevels] = {
    0,     500,   1100,  1800,   3000,   4500,   6500,   9000,   14000,  20000,  29000,  35000,  42000,  50000,  59000,
    69000, 80000, 92000, 100000, 120000, 140000, 160000, 180000, 200000, 220000, 240000, 280000, 320000, 350000, 500000,
};

// ---- Skeletons ----------------------------------------------------------------------------

// Keys follow the row number; file numbers do not (there is no zombie_13, so row 17 is zombie_14).
// Rows 32 to 34 are spare and hold empty strings, never null, so a stray read stays harmless.
const char* const ControlData::arrFileSpineRender[kSpineRows * 3] = {
    "0",  "spine/character.json",          "spine/character.atlas",
    "1",  "spine/gun.json",                "spine/gun.atlas",
    "2",  "spine/bullet.json",             "spine/bullet.atlas",
    "3",  "spine/base.json",               "spine/base.atlas",
    "4",  "spine/effect_explosion.json",   "spine/effect_explosion.atlas",
    "5",  "spine/zombie_01.json",          "spine/group_zombie.atlas",
    "6",  "spine/zombie_02.json",          "spine/group_zombie.atlas",
    "7",  "spine/zombie_03.json",          "spine/group_zombie.atlas",
    "8",  "spine/zombie_04.json",          "spine/group_zombie.atlas",
    "9",  "spine/zombie_05.json",          "spine/group_zombie.atlas",
    "10", "spine/zombie_06.json",          "spine/group_zombie.atlas",
    "11", "spine/zombie_07.json",          "spine/group_zombie.atlas",
    "12", "spine/zombie_08.json",          "spine/group_zombie.atlas",
    "13", "spine/zombie_09.json",          "spine/group_zombie.atlas",
    "14", "spine/zombie_10.json",          "spine/group_zombie.atlas",
    "15", "spine/zombie_11.json",          "spine/group_zombie.atlas",
    "16", "spine/zombie_12.json",          "spine/group_zombie.atlas",
    "17", "spine/zombie_14.json",          "spine/group_zombie.atlas",
    "18", "spine/zombie_15.json",          "spine/group_zombie.atlas",
    "19", "spine/zombie_16.json",          "spine/group_zombie.atlas",
    "20", "spine/shield.json",             "spine/shield.atlas",
    "21", "spine/effect_heal_zombie.json", "spine/effect_heal_zombie.atlas",
    "22", "spine/support_01.json",         "spine/group_support.atlas",
    "23", "spine/support_02.json",         "spine/group_support.atlas",
    "24", "spine/support_03.json",         "spine/group_support.atlas",
    "25", "spine/support_04.json",         "spine/group_support.atlas",
    "26", "spine/zombie_bomb.json",        "spine/group_zombie.atlas",
    "27", "spine/effect_ui.json",          "spine/effect_ui.atlas",
    "28", "spine/ui_start_game.json",      "spine/group_ui_start_end.atlas",
    "29", "spine/tutorial_hand.json",      "spine/tutorial_hand.atlas",
    "30", "spine/aura.json",               "spine/aura.atlas",
    "31", "spine/ui_end_game.json",        "spine/group_ui_start_end.atlas",
    "",   "",                              "",
    "",   "",                              "",
    "",   "",                              "",
};

// Every type plays the same five names; a type keeps its own row so a new figure can differ.
const char* const ControlData::arrZombieAnimation[TableIndex::kZombieTypes * 5] = {
    "move", "attack", "die", "disappear", "appear",  // type 0
    "move", "attack", "die", "disappear", "appear",  // type 1
    "move", "attack", "die", "disappear", "appear",  // type 2
    "move", "attack", "die", "disappear", "appear",  // type 3
    "move", "attack", "die", "disappear", "appear",  // type 4
    "move", "attack", "die", "disappear", "appear",  // type 5
    "move", "attack", "die", "disappear", "appear",  // type 6
    "move", "attack", "die", "disappear", "appear",  // type 7
    "move", "attack", "die", "disappear", "appear",  // type 8
    "move", "attack", "die", "disappear", "appear",  // type 9
    "move", "attack", "die", "disappear", "appear",  // type 10
    "move", "attack", "die", "disappear", "appear",  // type 11
    "move", "attack", "die", "disappear", "appear",  // type 12
    "move", "attack", "die", "disappear", "appear",  // type 13
    "move", "attack", "die", "disappear", "appear",  // type 14
};

// ---- Support items ------------------------------------------------------------------------

const char* const ControlData::arrSupportImgIcon[TableIndex::kSupportItems] = {
    "equip/ics00.png", "equip/ics01.png", "equip/ics02.png", "equip/ics03.png",
};

// Item n has the same row here, in the icons and in the descriptions, and the profile stores that
// number, so moving a row changes what a player's saved items are. A stored 2 shows ics02.png, "SP
// Leviathan" and the text on regaining health. The choice can also be -1 for no item, which must
// be sorted out before indexing.
const char* const ControlData::arrSupportName[TableIndex::kSupportItems] = {
    "SP Nemesis", "SP Dreadnaut", "SP Leviathan", "SP Recyclopse",
};

// The percentages and seconds are plain text, not built from any balance value, so a change to an
// item's effect has to be repeated here by hand.
const char* const ControlData::arrSupportInfoText[TableIndex::kSupportItems] = {
    "Deal 10% more damage",
    "Start with 20% more health",
    "Regain 20 health every 20 s",
    "Take 10% less damage from zombies",
};

// ---- Guns and bodies ----------------------------------------------------------------------

const char* const ControlData::arrGunImgIcon[TableIndex::kGuns] = {
    "craft/ig00.png", "craft/ig01.png", "craft/ig02.png", "craft/ig03.png", "craft/ig04.png", "craft/ig05.png",
    "craft/ig06.png", "craft/ig07.png", "craft/ig08.png", "craft/ig09.png", "craft/ig10.png", "craft/ig11.png",
    "craft/ig12.png", "craft/ig13.png", "craft/ig14.png", "craft/ig15.png",
};

// After gun 0 come three series of five in a fixed order, so the gun at place k (0 to 4) of series
// s is 1 + 5 * (s - 1) + k: series 2, place 2 is gun 8, "F2 Thunder Gun". arrGunInfo follows the
// same order, and guns 3, 8 and 13 share the same fire intervals, so a new gun in the middle would
// shift every gun table and the saved gun numbers.
const char* const ControlData::arrGunName[TableIndex::kGuns] = {
    "Barry Gun",
    "M1 Assault Gun", "T1 Rifle Gun", "F1 Thunder Gun", "G1 Missile Gun", "S1 Laser Gun",
    "M2 Assault Gun", "T2 Rifle Gun", "F2 Thunder Gun", "G2 Missile Gun", "S2 Laser Gun",
    "M3 Assault Gun", "T3 Rifle Gun", "F3 Thunder Gun", "G3 Missile Gun", "S3 Laser Gun",
};

// The file number equals the body's row. getBodyInUse answers only valid rows, so a damaged stored
// body such as 9 shows ib00.png instead of reading past the end.
const char* const ControlData::arrBodyImgIcon[TableIndex::kBodies] = {
    "craft/ib00.png", "craft/ib01.png", "craft/ib02.png", "craft/ib03.png", "craft/ib04.png",
};

// For display only; tell bodies apart by row, not by name. "Barry" also begins the name of gun 0,
// and "Dreadnaut" is both body 3 and part of the name of support item 1.
const char* const ControlData::arrBodyName[TableIndex::kBodies] = {
    "Barry", "Scrapper", "Mortis", "Dreadnaut", "Reaper",
};

const char* const ControlData::arrBodyInfoText[TableIndex::kBodies] = {
    "BODY INFO TEXT 1", "BODY INFO TEXT 2", "BODY INFO TEXT 3", "BODY INFO TEXT 4", "BODY INFO TEXT 5",
};

// clang-format on
