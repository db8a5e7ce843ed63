#pragma once
// The zombie balance rows the generator estimates threat from (the game's zombie tables, type 0 to 14).
// The tools may not include game code, so the rows the estimate needs are repeated here.

#include <array>

namespace qmlevels {

/// One zombie type's numbers.
struct ZombieStats {
    float speed;           ///< points per second, walking left
    float attackInterval;  ///< seconds between attack events
    int blood;             ///< starting blood (type 1: the 10000 marker)
    float damage;          ///< per attack event (type 9: blood healed on neighbours)
    int experience;        ///< paid when it dies for good
    float stopX;           ///< where it stops walking and attacks
};

/// Rows by zombie type.
inline constexpr std::array<ZombieStats, 15> kZombies{{
    {100, 0.5f, 100, 10, 2, 420},        // 0 walker
    {100, 0.5f, 10000, 20, 5, 428},      // 1 blinker: first hit blinks it 300 nearer, then 200 blood
    {120, 0.5f, 200, 160, 5, 416},       // 2 bomber: explodes once at the robot
    {100, 0.5f, 400, 40, 10, 440},       // 3 brute
    {120, 0.5f, 700, 10, 10, 448},       // 4 charger
    {100, 1.0f, 250, 20, 5, 500},        // 5 spitter: throws from the air
    {120, 0.6f, 800, 80, 20, 800},       // 6 lasher: strikes from far out
    {100, 0.6f, 1200, 100, 40, 452},     // 7 hulk
    {120, 0.6f, 2000, 40, 40, 456},      // 8 tank
    {100, 4.0f, 3000, 200, 40, 700},     // 9 healer: heals its neighbours
    {80, 0.6f, 3500, 100, 60, 452},      // 10 splitter: becomes an 11 when it dies
    {80, 0.6f, 3000, 50, 30, 456},       // 11 crawler
    {120, 1.0f, 5000, 80, 90, 700},      // 12 drone: hurt only while it attacks
    {80, 1.8f, 300000, 500, 120, 900},   // 13 titan: becomes a 14 when it dies
    {100, 2.6f, 600000, 800, 120, 520},  // 14 colossus
}};

/// Experience at which player levels 1 to 30 begin.
inline constexpr std::array<long, 30> kExpLevel{0,      500,    1100,   1800,   3000,   4500,   6500,   9000,
                                                14000,  20000,  29000,  35000,  42000,  50000,  59000,  69000,
                                                80000,  92000,  100000, 120000, 140000, 160000, 180000, 200000,
                                                220000, 240000, 280000, 320000, 350000, 500000};

/// Player level reached with an experience total.
constexpr int playerLevel(long exp) {
    int level = 1;
    for (std::size_t i = 0; i < kExpLevel.size(); ++i)
        if (exp >= kExpLevel[i]) level = static_cast<int>(i) + 1;
    return level;
}

/// Short names for the script comments.
inline constexpr std::array<const char*, 15> kZombieNames{"walker",   "blinker", "bomber", "brute", "charger",
                                                          "spitter",  "lasher",  "hulk",   "tank",  "healer",
                                                          "splitter", "crawler", "drone",  "titan", "colossus"};

/// Blood a boss of this type starts with.
constexpr int bossBlood(int type) {
    if (type == 1) return 500;
    if (type == 13 || type == 14) return kZombies[static_cast<std::size_t>(type)].blood;
    if (type >= 7 && type <= 10) return 10 * kZombies[static_cast<std::size_t>(type)].blood;
    return 5 * kZombies[static_cast<std::size_t>(type)].blood;
}

/// Blood that must be shot away to clear one zombie as a script requests it (20 + t for a boss),
/// counting the forms it changes into and type 1's real 200 blood.
constexpr double effectiveBlood(int requested) {
    const bool boss = requested >= 20;
    const int t = boss ? requested - 20 : requested;
    if (t < 0 || t > 14) return 0.0;
    double b = boss ? bossBlood(t) : kZombies[static_cast<std::size_t>(t)].blood;
    if (t == 1) b = boss ? 500 : 200;
    if (t == 10) b += boss ? bossBlood(11) : kZombies[11].blood;
    if (t == 13) b += kZombies[14].blood;
    return b;
}

}  // namespace qmlevels
