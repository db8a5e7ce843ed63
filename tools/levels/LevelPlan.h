#pragma once
// The difficulty plan: per world its zombies, boss and the gear it is balanced for, and the rule
// that turns the plan into the fifteen scripts of the world.

#include <array>
#include <vector>

#include "tools/levels/LevelScript.h"

namespace qmlevels {

/// A zombie type in a world's mix: from which level it comes and how often.
struct RosterEntry {
    int type;       ///< zombie type 0 to 14
    int fromLevel;  ///< first level of the world that sends it
    float weight;   ///< share in the mix once fully in (it ramps in over three levels)
};

/// One world's plan.
struct WorldPlan {
    const char* name;                 ///< as the world map shows it
    double pressure;                  ///< wave blood per second at level 0 (rises towards the next world's)
    int boss;                         ///< zombie type that ends levels 6 and 14 (requested as type + 20)
    std::vector<RosterEntry> roster;  ///< the mix
};

/// Wave blood per second of the first battle of all (world 0, level 0).
extern const double kFirstBattlePressure;
/// Wave blood per second that level 0 of a tenth world would have: where world 8 ends.
extern const double kFinalPressure;
/// The nine worlds.
const std::vector<WorldPlan>& worldPlans();

/// Per world and level, percent of the world's pressure curve.
using TrimTable = std::array<std::array<int, 15>, 9>;
/// Replaces the built-in trims (for trying a table without rebuilding: qm_levels --trims).
void setLevelTrims(const TrimTable& table);
/// Replaces the built-in chippers (zombies that hurt from afar, added to soften a cliff) by a count
/// per level (qm_levels --trims, a second table).
void setLevelChippers(const TrimTable& counts);
/// The trims and the chippers per level in use (qm_levels --plan-table prints them as --trims reads
/// them).
TrimTable levelTrims();
TrimTable levelChippers();

/// Within a world, the least share of the hardest earlier ordinary level's wave pressure a level asks.
extern const double kLeastOfHardestBefore;
/// Wave blood per second planned for a level (bosses excluded), rising through a world.
double plannedPressure(int world, int level);
/// Script length in seconds of a level.
int plannedLength(int world, int level);
/// True for the boss levels (6 and 14).
bool isBossLevel(int level);

/// Makes one level's script from the plan.
LevelScript composeLevel(int world, int level);

/// Adds zombies to a script's waves until its wave pressure is at least atLeast (where room allows).
void raisePressure(LevelScript& script, double atLeast);

/// Blood to clear per second of script, counting only the waves (the boss record excluded).
double wavePressure(const std::vector<Record>& records);

}  // namespace qmlevels
