#pragma once
// The campaign runner: plays the game from a fresh profile, battle after battle, as a free player
// would: between battles it collects what the hub and the daily tasks give, crafts, upgrades and
// equips through the armoury screens, then plays the newest open level with an autoplay player.
// It touches the screens like a person and reads only what they show; every price and reward is
// the screens' own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Types.h"

struct AutoPolicy;

/// How to run a campaign (from the command line).
struct CampaignOptions {
    std::string outDir;        ///< where the profile and the report go
    std::string policy = "average";
    uint64_t seed = 1;
    int maxBattles = 0;        ///< stop after this many battles (0: no limit)
    int worlds = 9;            ///< stop once this many worlds are won
    bool hostGrant = true;     ///< advertisements are watched to the end (double rewards)
};

/// One battle of the campaign, as the report lists it.
struct CampaignBattle {
    int world = 0, level = 0, attempt = 0;
    bool won = false;
    float healthLeft = 0.0f;   ///< percent of the robot's health left at the end
    float seconds = 0.0f;      ///< battle time from the first frame to the end
    int shots = 0, hits = 0;
    int money = 0, gold = 0, silver = 0, playerLevel = 1;  ///< after the battle's rewards
    std::string gear;          ///< guns, body, skills and support item it was played with
};

/// Plays a whole campaign inside a running headless game.
class CampaignRunner {
public:
    explicit CampaignRunner(const CampaignOptions& options);
    /// Plays until the campaign is won, stuck or out of battles, then writes the report; answers
    /// the process exit code (0 done, 1 the report could not be written).
    int run();

    /// The battles played.
    const std::vector<CampaignBattle>& battles() const { return battles_; }

    /// Moves an earlier profile in the folder aside (never deletes it) so that the campaign starts
    /// fresh; false when the folder cannot be made.
    static bool prepareFolder(const std::string& outDir);

private:
    // Moving through the game.
    void frames(int n);
    std::string screen() const;
    bool waitScreen(const char* name, float maxSeconds);
    void tap(eng::Vec2 at);
    bool tapShown(const char* file);
    void swipe(eng::Vec2 from, eng::Vec2 to);
    int countShown(const char* file) const;
    void back();
    // Between battles.
    void atHub();
    void collectRewards();
    void craft();
    void equip();
    // A battle.
    bool openLevel(int world, int level);
    CampaignBattle playBattle(int world, int level, int attempt);

    CampaignOptions options_;
    const AutoPolicy* policy_ = nullptr;
    std::vector<CampaignBattle> battles_;
    double dayOffset_ = 0.0;   ///< days the campaign's clock has been moved on
    int battlesToday_ = 0;
    bool dayDone_ = false;     ///< the day's tasks are done: the next battle is tomorrow's
    double battleWall_ = 0.0;  ///< wall seconds spent inside battle frames
    float gunPower_[16] = {};
    float bodyPower_[5] = {};
};
