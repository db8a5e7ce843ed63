// The difficulty plan and the composer that turns it into level scripts.
//
// The pressures below are tuned with the campaign runner, which plays every level with the real
// battle and a modelled player (`scripts/campaign.sh`; docs/balance.md has the table it measured
// and how to re-run it). `qm_levels --table` prints what the plan asks for.

#include "tools/levels/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/levels/ZombieStats.h"

namespace qmlevels {

namespace {

// A tiny deterministic generator so that every build writes the same scripts.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    float unit() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t s_;
};

// How many spawns of 0.3 s fit between two records gap seconds apart, with room for the spawn
// clock's phase (a record never loses spawns to the next one).
int spawnsThatFit(int gap) { return std::max(1, (40 * gap - 1) / 13); }

constexpr int kMaxRecords = 50;
constexpr int kMaxPerRecord = 12;
// Healers standing together heal one another faster than a gun can hurt them; a level sends a few,
// one at a time.
constexpr int kHealerType = 9;
constexpr int kMostHealers = 2;
// A boss level sends nearly a full level's waves before its boss, so that it is the hardest
// battle around it.
constexpr double kBossWaveShare = 0.85;

}  // namespace

// Within a world, the least share of the hardest earlier ordinary level's pressure a level asks.
const double kLeastOfHardestBefore = 0.9;

// ---------------------------------------------------------------------------------------------
// The plan, world by world: its name, the wave pressure (blood per second to shoot away) at level 0,
// its boss and its zombie mix (type, first level, weight).
//
// The pressure rises geometrically from one world's level-0 value to the next world's, so it climbs
// every level. It follows what a free player can afford: money carries the first worlds, and from
// the sixth world on the guns wait for gold, which comes slowly (daily tasks, boxes), so the late
// worlds climb gently. Within a level the waves swell, and more so late in a world (surge), so a
// world opens calmer than it closes even where the pressure carries straight on.
// ---------------------------------------------------------------------------------------------
const double kFirstBattlePressure = 20.0;
const double kFinalPressure = 780.0;

// clang-format off
const std::vector<WorldPlan>& worldPlans() {
    static const std::vector<WorldPlan> plans{
        {"Eden City", 34.0, 4,
         {{0, 0, 1.0f}, {1, 2, 0.5f}, {2, 4, 0.4f}}},
        {"Infected Beach", 60.0, 3,
         {{0, 0, 0.6f}, {1, 0, 0.5f}, {2, 0, 0.4f}, {3, 0, 0.8f}, {4, 5, 0.5f}}},
        {"Ancient Dungeon", 90.0, 6,
         {{0, 0, 0.3f}, {1, 0, 0.4f}, {2, 0, 0.4f}, {3, 0, 0.6f}, {4, 0, 0.5f}, {5, 0, 0.7f}, {6, 4, 0.6f}}},
        {"Frost Land", 150.0, 8,
         {{1, 0, 0.3f}, {2, 0, 0.3f}, {3, 0, 0.5f}, {4, 0, 0.5f}, {5, 0, 0.5f}, {6, 0, 0.5f}, {7, 0, 0.7f}, {8, 5, 0.6f}}},
        {"Zombie Hive", 185.0, 7,
         {{2, 0, 0.3f}, {3, 0, 0.3f}, {4, 0, 0.4f}, {5, 0, 0.4f}, {6, 0, 0.5f}, {7, 0, 0.6f}, {8, 0, 0.6f}, {9, 2, 0.3f}}},
        {"Laboratory", 205.0, 9,
         {{2, 0, 0.2f}, {5, 0, 0.3f}, {6, 0, 0.4f}, {7, 0, 0.5f}, {8, 0, 0.5f}, {9, 0, 0.3f}, {10, 0, 0.6f}}},
        {"Inferno", 600.0, 10,
         {{5, 0, 0.2f}, {6, 0, 0.3f}, {7, 0, 0.4f}, {8, 0, 0.5f}, {9, 0, 0.3f}, {10, 0, 0.5f}, {11, 0, 0.6f}, {12, 5, 0.5f}}},
        {"Alien District", 680.0, 12,
         {{6, 0, 0.2f}, {7, 0, 0.3f}, {8, 0, 0.4f}, {9, 0, 0.3f}, {10, 0, 0.5f}, {11, 0, 0.5f}, {12, 0, 0.7f}}},
        {"Chaos Area", 740.0, 10,
         {{7, 0, 0.2f}, {8, 0, 0.3f}, {9, 0, 0.3f}, {10, 0, 0.5f}, {11, 0, 0.5f}, {12, 0, 0.6f}}},
    };
    return plans;
}
// clang-format on

// Per level, percent of the world's pressure curve, fitted with the campaign runner
// (tools/levels/calibrate.py fit): the average player's health left at each level's first win, mean
// over several seeds, follows a curve that falls gently through a world, sits lower on the boss
// levels and opens each world a little easier than the last one ended. The trims are uneven because
// the player's strength is: it jumps where a gun or a body is bought, and near the player's strength a
// few percent more pressure costs tens of points of health.
// clang-format off
constexpr int kLevelTrim[9][15] = {
    // trim table begin
    {100, 100, 100, 125, 125, 125, 156, 125, 121, 117, 116, 116, 114, 106, 120},
    {100, 100, 108, 120, 134, 150, 185, 165, 148, 157, 145, 140, 156, 183, 244},
    {172, 167, 162, 166, 161, 164, 169, 150, 144, 144, 136, 133, 122, 128, 145},
    {116, 117, 116, 128, 120, 118, 117, 115, 121, 117, 110, 110, 110, 110, 112},
    {103, 103,  95, 100,  96, 111, 120, 107, 130, 204, 201, 229, 213, 215, 250},
    {260, 265, 268, 240, 235, 212, 250, 190, 177, 165, 147, 154, 132, 143, 150},
    {104, 105, 108, 112, 101, 100, 121, 100, 100, 100,  97,  97, 100, 100, 110},
    { 94,  98,  94,  91, 100,  95, 113,  98, 102, 100, 100, 100,  99, 100, 115},
    { 92,  97,  91,  98, 100,  98, 100,  98,  98,  99,  99,  99, 100, 100, 100},
    // trim table end
};
// clang-format on

// Zombies that hurt the robot from afar for as long as they live, added where wave pressure alone is
// a cliff (the robot loses health only once the waves reach it, so a few percent more pressure can
// cost tens of points): each costs the player a few points of health, so their number gives a slope.
// On an ordinary level they come one at a time through the middle of the level in place of as much
// of the waves (the pressure stays); on a boss level they escort the boss, a few seconds before it.
// They are drones: a drone lives long (it can be hurt only while it attacks), so it chips for most
// of a level; Zombie Hive and Laboratory meet their first ones this way, before Inferno sends them
// in its waves.
struct Chippers {
    int world, level, count;
};
constexpr Chippers kChippers[] = {
    // Zombie Hive's late levels sit where the player buys gun 6: its tenth and twelfth eased a little
    // with a drone each, four on the fourteenth (94 % without them, a cliff in its waves) and two at
    // the side of its last boss, which is a cliff too (95 % at a trim of 255, 60 % at 260).
    {4, 9, 1}, {4, 11, 1}, {4, 13, 4}, {4, 14, 2},
    // Laboratory's last boss: one at its side, for a boss below the level before it.
    {5, 14, 1},
    // Inferno opens where its pressure is a cliff: full health at the trims below, retries a little above.
    {6, 0, 3}, {6, 1, 3}, {6, 2, 2}, {6, 3, 2}, {6, 4, 3}, {6, 5, 3},
    // Its eleventh and twelfth levels were a dip on a cliff (54 % at a trim of 100, 83 % at 97): eased,
    // with drones for the health they should still cost; one on the thirteenth, which stood above them.
    {6, 10, 1}, {6, 11, 2}, {6, 12, 1},
    // Chaos Area's bosses: stronger waves stop seeds for many tries, drones at their side do not.
    {8, 6, 2}, {8, 14, 2},
};
constexpr int kChipperType = 12;  // the drone
// Seconds between a boss's escort and the boss.
constexpr int kEscortLead = 3;

bool isBossLevel(int level) { return level == 6 || level == 14; }

namespace {

// Drones per level in play: kChippers, or a count table given for a trial.
TrimTable& chipperCounts() {
    static TrimTable counts = [] {
        TrimTable c{};
        for (const Chippers& k : kChippers)
            c[static_cast<std::size_t>(k.world)][static_cast<std::size_t>(k.level)] = k.count;
        return c;
    }();
    return counts;
}

int chippers(int world, int level) {
    return chipperCounts()[static_cast<std::size_t>(world)][static_cast<std::size_t>(level)];
}

TrimTable& trims() {
    static TrimTable table = [] {
        TrimTable t{};
        for (int w = 0; w < 9; ++w)
            for (int l = 0; l < 15; ++l) t[static_cast<std::size_t>(w)][static_cast<std::size_t>(l)] = kLevelTrim[w][l];
        return t;
    }();
    return table;
}

// The world's curve times the level's trim.
double trimmedPressure(int world, int level) {
    // The very first battle of a new player is a lesson more than a fight: a handful of walkers.
    if (world == 0 && level == 0) return kFirstBattlePressure;
    const auto& plans = worldPlans();
    const double a = plans[static_cast<std::size_t>(world)].pressure;
    const double b = world + 1 < static_cast<int>(plans.size()) ? plans[static_cast<std::size_t>(world + 1)].pressure
                                                                : kFinalPressure;
    const double trim = trims()[static_cast<std::size_t>(world)][static_cast<std::size_t>(level)] / 100.0;
    return trim * a * std::pow(b / a, static_cast<double>(level) / 15.0);
}

}  // namespace

void setLevelTrims(const TrimTable& table) { trims() = table; }

TrimTable levelTrims() { return trims(); }

TrimTable levelChippers() { return chipperCounts(); }

void setLevelChippers(const TrimTable& counts) { chipperCounts() = counts; }

double plannedPressure(int world, int level) {
    // Within a world an ordinary level asks nearly as much as the hardest one before it: a trim may
    // ease a level that comes just before the player can afford the next gun, but no more than a
    // player would notice. A new world may open below the last one's end: the player arrives stronger
    // and its first levels are meant to be a breather.
    double p = trimmedPressure(world, level);
    if (isBossLevel(level)) return p;
    for (int l = level - 1; l >= 0; --l)
        if (!isBossLevel(l)) p = std::max(p, kLeastOfHardestBefore * trimmedPressure(world, l));
    return p;
}

int plannedLength(int world, int level) {
    const int g = world * 15 + level;
    return static_cast<int>(std::lround(62.0 + 116.0 * g / 134.0));
}

double wavePressure(const std::vector<Record>& records) {
    if (records.empty()) return 0.0;
    double blood = 0.0;
    for (const Record& r : records)
        if (r.type < 20) blood += effectiveBlood(r.type) * r.count;
    return blood / records.back().time;
}

LevelScript composeLevel(int world, int level) {
    const WorldPlan& plan = worldPlans()[static_cast<std::size_t>(world)];
    const bool boss = isBossLevel(level);
    const int length = plannedLength(world, level);
    const double pressure = plannedPressure(world, level) * (boss ? kBossWaveShare : 1.0);
    Dice dice(static_cast<std::uint32_t>(world * 100 + level + 1));

    // The mix at this level: a type ramps in over three levels from its first.
    struct Pick {
        int type;
        double weight;
        bool entering;
    };
    std::vector<Pick> mix;
    for (const RosterEntry& e : plan.roster) {
        if (level < e.fromLevel) continue;
        const double ramp = std::min(1.0, (level - e.fromLevel + 1) / 3.0);
        const bool newInWorld = e.fromLevel > 0 || world == 0 ||
                                std::none_of(worldPlans()[static_cast<std::size_t>(world - 1)].roster.begin(),
                                             worldPlans()[static_cast<std::size_t>(world - 1)].roster.end(),
                                             [&](const RosterEntry& p) { return p.type == e.type; });
        mix.push_back({e.type, e.weight * ramp, newInWorld && level == e.fromLevel});
    }
    const int cheapest = std::min_element(mix.begin(), mix.end(), [](const Pick& a, const Pick& b) {
                             return effectiveBlood(a.type) < effectiveBlood(b.type);
                         })->type;

    LevelScript script;
    script.world = world;
    script.level = level;
    const int lastWave = boss ? length - 8 : length;
    const int drones = chippers(world, level);
    const int escort = boss ? drones : 0;
    const int slotsWanted = boss ? kMaxRecords - (escort > 0 ? 2 : 1) : kMaxRecords;
    // What follows the waves: the escort, else the boss, else nothing.
    const int afterWaves = escort > 0 ? length - kEscortLead : length;

    // Slot times: gaps of 3 to 6 s, denser as the level goes on; the last wave lands on the last second.
    std::vector<int> times{1};
    while (true) {
        const double tau = static_cast<double>(times.back()) / lastWave;
        const int gap = 3 + static_cast<int>(dice.unit() * (tau < 0.5 ? 4.0f : 3.0f));
        if (times.back() + gap >= lastWave - 1 || static_cast<int>(times.size()) >= slotsWanted - 1) break;
        times.push_back(times.back() + gap);
    }
    times.push_back(lastWave);
    // The slots an ordinary level's chippers take, spread evenly over the middle of the level.
    std::vector<std::size_t> chipSlots;
    if (!boss)
        for (int k = 0; k < drones; ++k)
            chipSlots.push_back(1 + static_cast<std::size_t>(std::lround(
                                        (0.3 + 0.6 * (k + 0.5) / drones) * static_cast<double>(times.size() - 2))));

    bool introduced = false;
    double pending = 0.0;
    double sent[15] = {};
    double sentTotal = 0.0;
    int healers = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int t = times[i];
        const int gap = i + 1 < times.size() ? times[i + 1] - t : (boss ? afterWaves - t : 6);
        const double tau = static_cast<double>(t) / lastWave;
        // Waves swell through the level (mean 1), more steeply late in a world, with a last push.
        const double surge = 0.2 + 0.25 * level / 14.0;
        double intensity = 1.0 - surge + 2.0 * surge * tau;
        if (!boss && tau > 0.88) intensity *= 1.15;
        const int prevGap = i > 0 ? t - times[i - 1] : 1;
        pending += pressure * prevGap * intensity;

        int type = -1;
        if (i == 0) {
            type = cheapest;  // every battle opens at second 1 with something easy
        } else if (std::find(chipSlots.begin(), chipSlots.end(), i) != chipSlots.end()) {
            // One at a time, whatever is due: the waves after it make up the blood.
            pending -= effectiveBlood(kChipperType);
            sent[kChipperType] += effectiveBlood(kChipperType);
            sentTotal += effectiveBlood(kChipperType);
            script.records.push_back({t, kChipperType, 1});
            continue;
        } else if (!introduced && tau >= 0.25 &&
                   std::any_of(mix.begin(), mix.end(), [](const Pick& p) { return p.entering; })) {
            for (const Pick& p : mix)
                if (p.entering) type = p.type;
            introduced = true;
        } else {
            // The type furthest behind its share of the blood sent so far, so that each level's mix
            // follows the plan closely and neighbouring levels differ only as their plan does.
            double total = 0.0;
            for (const Pick& p : mix) total += p.weight;
            double worst = 0.0;
            for (const Pick& p : mix) {
                if (p.type == kHealerType && healers >= kMostHealers) continue;
                const double owed = p.weight / total * (sentTotal + pending) - sent[p.type];
                if (type < 0 || owed > worst) {
                    type = p.type;
                    worst = owed;
                }
            }
        }
        const double each = effectiveBlood(type);
        if (i > 0 && each > pending) {
            // Too big for what is due: send the biggest type that fits, or wait for the next slot.
            int best = -1;
            for (const Pick& p : mix) {
                if (p.type == kHealerType && healers >= kMostHealers) continue;
                if (effectiveBlood(p.type) <= pending && (best < 0 || effectiveBlood(p.type) > effectiveBlood(best)))
                    best = p.type;
            }
            if (best < 0 && !(i + 1 == times.size() && !boss)) continue;
            type = best < 0 ? cheapest : best;
        }
        const double unit = effectiveBlood(type);
        int count = static_cast<int>(pending / unit);
        count = std::clamp(count, 1, std::min(kMaxPerRecord, spawnsThatFit(gap)));
        if (type == kHealerType) {
            count = 1;
            ++healers;
        }
        // The opening zombie is a free extra, so the next waves come on time rather than paying it back.
        if (i > 0) pending -= unit * count;
        sent[type] += unit * count;
        sentTotal += unit * count;
        script.records.push_back({t, type, count});
    }
    if (escort > 0) script.records.push_back({afterWaves, kChipperType, escort});
    if (boss) script.records.push_back({length, plan.boss + 20, 1});
    return script;
}

void raisePressure(LevelScript& script, double atLeast) {
    // Adds one zombie at a time, always the lightest that still fits its gap, until the level asks at
    // least as much as the one before it; light steps keep the curve from drifting upwards.
    auto& recs = script.records;
    while (wavePressure(recs) < atLeast) {
        Record* best = nullptr;
        for (std::size_t i = 1; i < recs.size(); ++i) {
            Record& r = recs[i];
            if (r.type >= 20 || r.type == kHealerType) continue;
            const int gap = i + 1 < recs.size() ? recs[i + 1].time - r.time : 6;
            if (r.count >= std::min(kMaxPerRecord, spawnsThatFit(gap))) continue;
            if (!best || effectiveBlood(r.type) <= effectiveBlood(best->type)) best = &r;
        }
        if (!best) return;
        ++best->count;
    }
}

}  // namespace qmlevels
