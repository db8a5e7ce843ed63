#pragma once
// The game's constant tables (balance, names, files), the player profile mirrored in memory,
// the skeleton cache, and the operations that read and write the saved profile.

#include <memory>
#include <string>
#include <unordered_map>

#include "game/data/TableIndex.h"

namespace eng {
struct SkeletonData;
}

/// Static holder of the game's tables and of the player's profile.
class ControlData {
public:
    /// Loaded skeletons by row key ("0" to "31"); filled once by the loading scene.
    using SkeletonCache = std::unordered_map<std::string, std::shared_ptr<const eng::SkeletonData>>;

    // ---- Zombie balance, one row per zombie type -------------------------------------------

    /// Walking speed (points/s toward smaller x) and an unused 0, per zombie type.
    static const float arrSpeedZombie[TableIndex::kZombieTypes][2];
    /// Seconds between two attack events, per zombie type.
    static const float arrTimeZombieAttack[TableIndex::kZombieTypes];
    /// Starting and maximum blood, per zombie type (made an integer when a zombie starts).
    static const float arrZombieBlood[TableIndex::kZombieTypes];
    /// Damage of one attack event (melee, thrown projectile, or healing for type 9), per type.
    static const float arrZombieDamage[TableIndex::kZombieTypes];
    /// Experience for a kill, per zombie type.
    static const int arrZombieExp[TableIndex::kZombieTypes];
    /// Start x, start y and stop x, per zombie type.
    static const int arrZombieLocation[TableIndex::kZombieTypes][3];

    // ---- Gun balance ------------------------------------------------------------------------

    /// Damage and fire interval (s) of gun g at level L: [g][L][0] and [g][L][1].
    static const float arrGunInfo[TableIndex::kGuns][TableIndex::kItemLevels][2];
    /// Money, gold and silver that take gun g from level L to L + 1: [g][L][0..2].
    static const int arrGunCostUpgrade[TableIndex::kGuns][TableIndex::kItemLevels][3];
    /// Player level needed to craft or upgrade each gun.
    static const int arrGunRequireLevel[TableIndex::kGuns];
    /// Radius of each bullet type's hit circle (made an integer when used).
    static const float arrBulletRadius[TableIndex::kBulletTypes];

    // ---- Robot body balance -----------------------------------------------------------------

    /// The robot's maximum blood with body b at level L, before the blood multiplier.
    static const float arrBodyInfo[TableIndex::kBodies][TableIndex::kItemLevels];
    /// Money, gold and silver that take body b from level L to L + 1: [b][L][0..2].
    static const int arrBodyCostUpgrade[TableIndex::kBodies][TableIndex::kItemLevels][3];
    /// Player level needed to craft or upgrade each body.
    static const int arrBodyRequireLevel[TableIndex::kBodies];

    // ---- Skills -----------------------------------------------------------------------------

    /// Money that takes skill s from level L to L + 1: [s][L].
    static const int arrSkillCost[TableIndex::kSkills][TableIndex::kSkillLevels];
    /// [0][L]: shield cooldown in seconds; [1][L]: the rain drop's base damage.
    static const int arrSkillInfo[TableIndex::kSkills][TableIndex::kSkillLevels];
    /// The bullet-rain skill's cooldown in seconds, per skill level.
    static const int arrSkillBombTime[TableIndex::kSkillLevels];

    // ---- Player experience ------------------------------------------------------------------

    /// Entry i: the experience total at which player level i + 1 begins.
    static const int arrExpLevel[TableIndex::kPlayerLevels];

    // ---- Names and files --------------------------------------------------------------------

    /// Rows of the skeleton table (35, of which 0 to 31 are filled).
    static constexpr int kSpineRows = 35;
    /// Rows that hold a skeleton.
    static constexpr int kSpineRowsFilled = 32;
    /// Key, skeleton description and atlas of row r at entries 3r, 3r + 1, 3r + 2.
    static const char* const arrFileSpineRender[kSpineRows * 3];
    /// Zombie animation names: type t, column c at entry 5t + c ("move", "attack", "die",
    /// "disappear", "appear").
    static const char* const arrZombieAnimation[TableIndex::kZombieTypes * 5];
    /// Icon of each support item.
    static const char* const arrSupportImgIcon[TableIndex::kSupportItems];
    /// Display name of each support item.
    static const char* const arrSupportName[TableIndex::kSupportItems];
    /// Description of each support item.
    static const char* const arrSupportInfoText[TableIndex::kSupportItems];
    /// Icon of each gun.
    static const char* const arrGunImgIcon[TableIndex::kGuns];
    /// Display name of each gun.
    static const char* const arrGunName[TableIndex::kGuns];
    /// Icon of each robot body.
    static const char* const arrBodyImgIcon[TableIndex::kBodies];
    /// Display name of each robot body.
    static const char* const arrBodyName[TableIndex::kBodies];
    /// Description of each robot body.
    static const char* const arrBodyInfoText[TableIndex::kBodies];

    // ---- The profile in memory (saved only at the save points) ------------------------------

    /// Money.
    static int varMoneyGame;
    /// Gold.
    static int varGoldGame;
    /// Silver.
    static int varSilverGame;
    /// Experience total.
    static int varExpGame;
    /// Player level 1 to 30, derived from the experience total.
    static int varLevelGame;
    /// Stored bonus boxes waiting on the hub.
    static int varBox;
    /// Daily task i: [i][0] progress, [i][1] target (10, 500, 500, 5).
    static int arrMisionCheck[TableIndex::kTasks][2];
    /// True while task i's reward has not been collected today.
    static bool arrMissionReceive[TableIndex::kTasks];
    /// World of the battle being played (not saved).
    static int varWorldInBoss;
    /// Level of that battle within its world (not saved).
    static int varWorldInBossLevel;

    /// Every loaded skeleton, shared by all figures made from it.
    static SkeletonCache skeleRendererCache;
    /// The cached skeleton under a key; null (an empty figure) when it is not cached.
    static std::shared_ptr<const eng::SkeletonData> cachedSkeleton(const char* key);
    /// The cached skeleton of a row of arrFileSpineRender; null when absent or out of range.
    static std::shared_ptr<const eng::SkeletonData> cachedSkeletonRow(int row);

    // ---- Profile operations -----------------------------------------------------------------

    /// One player action. Every profile write made while it lives, and the mirrored profile (the
    /// keys of saveDataPlay) as it stands at its end, reach the store in one transaction: all of
    /// the action or none of it. Actions nest; the outermost one commits.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Ends the action now (once); false when it did not reach the disk (it is kept in memory
        /// and goes with the next commit).
        bool commit();

    private:
        bool open_ = true;
        bool ok_ = true;
    };

    /// True while progress cannot be saved (a read-only or failing profile file).
    static bool isSaveFailing();
    /// value + amount, held within int's range instead of wrapping.
    static int addSaturated(int value, int amount);
    /// Adds amount to value in place, held within int's range.
    static void add(int& value, int amount) { value = addSaturated(value, amount); }

    /// Loads money, gold, silver, experience and boxes, derives the level, then the tasks.
    static void loadDataPlay();
    /// Writes "zz", "zj", "zk", "zl", "zzv" in this order, then the tasks, in one transaction;
    /// false if it did not reach the disk.
    static bool saveDataPlay();
    /// The player level for varExpGame (not stored).
    static int convertExpToLevel();
    /// The player level for an experience total.
    static int convertExpToLevel(int exp);
    /// Reads the four tasks' progress ("zp" i) and reward flags ("zzx" i).
    static void loadMission();
    /// Writes the four tasks' progress and reward flags; false if a write failed.
    static bool saveMission();
    /// The daily reset: clears the tasks when the last reset is over a day old or in the future,
    /// and saves the cleared tasks with the new reset time in one transaction.
    static void loadTimeMission();

    /// Gun g's level as a table row 0 to 5 ("zw" g; 5 for gun 0, else 0).
    static int getGunLevel(int gun);
    /// Stores gun g's level.
    static bool setGunLevel(int gun, int level);
    /// Body b's level as a table row 0 to 5 ("ze" b; 5 for body 0, else 0).
    static int getBodyLevel(int body);
    /// Stores body b's level.
    static bool setBodyLevel(int body, int level);
    /// Skill s's level as a table row 0 to 10 ("zr" s; default 1).
    static int getSkillLevel(int skill);
    /// Stores skill s's level.
    static bool setSkillLevel(int skill, int level);
    /// How many of support item n the player owns ("zo" n; default 0).
    static int getSupportNum(int item);
    /// Stores the count of support item n.
    static bool setSupportNum(int item, int count);
    /// The highest open level of world w, 0 to 14 ("zzc" w; default 0).
    static int getWorldBossActiveLevel(int world);
    /// Stores the highest open level of world w.
    static bool setWorldBossActiveLevel(int world, int level);

    /// The gun in use as a gun row ("zt"; default 0, also for a value that is no gun).
    static int getGunInUse();
    /// Stores the gun in use.
    static bool setGunInUse(int gun);
    /// The second gun, -1 for none, else a gun row ("zy"; default -1, also for a value that is no gun).
    static int getSecondGun();
    /// Stores the second gun (-1 for none).
    static bool setSecondGun(int gun);
    /// The body in use as a body row ("zu"; default 0, also for a value that is no body).
    static int getBodyInUse();
    /// Stores the body in use.
    static bool setBodyInUse(int body);
    /// The support item taken into battle, -1 for none, else an item row ("zi"; default 0).
    static int getSupportInUse();
    /// Stores the support item taken into battle (-1 for none).
    static bool setSupportInUse(int item);
    /// The highest open world as a world row ("zzx"; default 0).
    static int getWorldOpened();
    /// Stores the highest open world.
    static bool setWorldOpened(int world);

    /// Restores every profile field and the skeleton cache to their values before loading.
    static void reset();

private:
    /// The writes of saveDataPlay, inside whatever batch is open.
    static bool writeDataPlay();
};
