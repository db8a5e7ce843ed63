// The player profile: loading, the level rule, the save order, the daily reset, the saved
// item levels and how damaged saved values are read.

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "tests/support/TestEnv.h"

namespace {

// A memory store that records every write, in order, and can be told to fail one key.
class RecordingStore : public eng::KeyValueStore {
public:
    // Reads pass straight to the wrapped store and are not recorded, so a test can look at saved
    // values without adding to the list of writes.
    int getInt(std::string_view key, int def) override { return inner_->getInt(key, def); }
    bool getBool(std::string_view key, bool def) override { return inner_->getBool(key, def); }
    double getDouble(std::string_view key, double def) override { return inner_->getDouble(key, def); }
    // The key is recorded first. For the failing key the && stops there, so the caller gets false
    // and the inner store keeps whatever it held before.
    bool setInt(std::string_view key, int value) override { return record(key) && inner_->setInt(key, value); }
    bool setBool(std::string_view key, bool value) override { return record(key) && inner_->setBool(key, value); }
    bool setDouble(std::string_view key, double value) override { return record(key) && inner_->setDouble(key, value); }

    // One entry per attempted write, in call order, with refused writes and repeated keys
    // included.
    std::vector<std::string> writes;
    // Compared on each write, so a test can change it between two saves and the next write already
    // follows the new value.
    std::string failingKey;

private:
    // The key arrives as a view that may not outlive the call, so the list keeps its own copy. The
    // result tells the setter whether it may go on to the inner store.
    bool record(std::string_view key) {
        writes.emplace_back(key);
        return key != failingKey;
    }
    // Each recording store owns its own inner store, so values written to the store it replaces
    // are not carried over.
    std::unique_ptr<eng::KeyValueStore> inner_ = eng::makeMemoryStore();
};

// ControlData keeps its state in static members and reaches its saved values through the installed
// store, so all of it outlives a single test. The fixture clears both around each test.
class ControlDataProfile : public ::testing::Test {
protected:
    // Both sides have to be cleared. Keys left in the store would break tests that expect a new
    // player's defaults, and fields left in ControlData would hide a load that reads nothing.
    void SetUp() override {
        qmtest::resetEngine();
        ControlData::reset();
    }
    void TearDown() override {
        // Tests that fix the time leave their override in place. Dropping it here keeps the fixed
        // time from reaching the next test.
        eng::setWallClockOverride({});
        ControlData::reset();
    }
    // Asks Services on each call instead of keeping a reference, so it follows a store installed
    // in the middle of a test.
    static eng::KeyValueStore& store() { return eng::Services::store(); }
    // Must run before the writes that a test wants to see. Services takes ownership, and moving
    // the unique_ptr does not move the object, so the returned reference stays valid for as long
    // as this store remains installed.
    static RecordingStore& installRecordingStore() {
        auto rec = std::make_unique<RecordingStore>();
        RecordingStore& ref = *rec;
        eng::Services::setStore(std::move(rec));
        return ref;
    }
    // Fills only column 0, the progress of each task. Column 1 holds the targets and is left
    // alone.
    static void setProgress(int a, int b, int c, int d) {
        const int p[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) ControlData::arrMisionCheck[i][0] = p[i];
    }
};

TEST_F(ControlDataProfile, ValuesBeforeLoadingAndReset) {
    // Each field gets a value that differs from the one expected after the reset, so a field that
    // reset() skips shows up.
    ControlData::varMoneyGame = 9;
    ControlData::varGoldGame = 9;
    ControlData::varSilverGame = 9;
    ControlData::varExpGame = 9;
    ControlData::varLevelGame = 9;
    ControlData::varBox = 9;
    ControlData::varWorldInBoss = 3;
    ControlData::varWorldInBossLevel = 4;
    ControlData::arrMisionCheck[2][0] = 7;
    ControlData::arrMisionCheck[2][1] = 7;
    ControlData::arrMissionReceive[1] = false;
    ControlData::skeleRendererCache["0"] = nullptr;

    ControlData::reset();

    // The values after a reset are not those of a new player. Gold is 0 here but 50 once
    // loadDataPlay() has run on an empty store; of these six numbers only money, 200, is the same
    // in both.
    EXPECT_EQ(ControlData::varMoneyGame, 200);
    EXPECT_EQ(ControlData::varGoldGame, 0);
    EXPECT_EQ(ControlData::varSilverGame, 0);
    EXPECT_EQ(ControlData::varExpGame, 0);
    EXPECT_EQ(ControlData::varLevelGame, 0);
    EXPECT_EQ(ControlData::varBox, 0);
    EXPECT_EQ(ControlData::varWorldInBoss, 0);
    EXPECT_EQ(ControlData::varWorldInBossLevel, 0);
    // The reset restores the targets as well as the progress: task 2 goes from 7 back to 500.
    const int targets[4] = {10, 500, 500, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ControlData::arrMisionCheck[i][0], 0) << i;
        EXPECT_EQ(ControlData::arrMisionCheck[i][1], targets[i]) << i;
        EXPECT_TRUE(ControlData::arrMissionReceive[i]) << i;
    }
    EXPECT_TRUE(ControlData::skeleRendererCache.empty());
    // Still sized for every skeleton row: filling it at the next load never rehashes.
    const size_t buckets = ControlData::skeleRendererCache.bucket_count();
    // The keys "0", "1" and so on are distinct, so this makes one entry per row. A hash map
    // changes its bucket count only when it rehashes, so an equal count afterwards shows that the
    // room was reserved beforehand. The null values are placeholders.
    for (int row = 0; row < ControlData::kSpineRows; ++row)
        ControlData::skeleRendererCache[std::to_string(row)] = nullptr;
    EXPECT_EQ(ControlData::skeleRendererCache.bucket_count(), buckets);
    ControlData::skeleRendererCache.clear();
}

// The store is empty here, so each value comes from the default that the loader or getter supplies
// for a missing key.
TEST_F(ControlDataProfile, NewPlayerProfile) {
    ControlData::loadDataPlay();

    EXPECT_EQ(ControlData::varMoneyGame, 200);
    EXPECT_EQ(ControlData::varGoldGame, 50);
    EXPECT_EQ(ControlData::varSilverGame, 100);
    EXPECT_EQ(ControlData::varExpGame, 1);
    EXPECT_EQ(ControlData::varLevelGame, 1);
    EXPECT_EQ(ControlData::varBox, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ControlData::arrMisionCheck[i][0], 0) << i;
        EXPECT_TRUE(ControlData::arrMissionReceive[i]) << i;
    }
    // The first gun and the first body start at level 5, the top one, while the others start at 0.
    // The default therefore depends on the index.
    EXPECT_EQ(ControlData::getGunLevel(0), 5);
    EXPECT_EQ(ControlData::getGunLevel(1), 0);
    EXPECT_EQ(ControlData::getGunLevel(15), 0);
    EXPECT_EQ(ControlData::getBodyLevel(0), 5);
    EXPECT_EQ(ControlData::getBodyLevel(4), 0);
    EXPECT_EQ(ControlData::getSkillLevel(0), 1);
    EXPECT_EQ(ControlData::getSkillLevel(1), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ControlData::getSupportNum(i), 0) << i;
    EXPECT_EQ(ControlData::getWorldBossActiveLevel(0), 0);
    EXPECT_EQ(ControlData::getGunInUse(), 0);
    // The default is -1 because 0 is already a valid gun index.
    EXPECT_EQ(ControlData::getSecondGun(), -1);
    EXPECT_EQ(ControlData::getBodyInUse(), 0);
    EXPECT_EQ(ControlData::getSupportInUse(), 0);
    EXPECT_EQ(ControlData::getWorldOpened(), 0);
}

// Only the experience is put in the store, not the level. Loading has to work it out: 3000 gives
// level 5, so it lies at or above arrExpLevel[4] and below arrExpLevel[5].
TEST_F(ControlDataProfile, LoadReadsSavedValuesAndDerivesLevel) {
    store().setInt("zz", 1234);
    store().setInt("zj", 55);
    store().setInt("zk", 66);
    store().setInt("zl", 3000);
    store().setInt("zzv", 4);
    store().setInt("zp2", 321);
    store().setBool("zzx3", false);
    store().setInt("zzx", 6);  // the world key of the same name is a different key

    ControlData::loadDataPlay();

    EXPECT_EQ(ControlData::varMoneyGame, 1234);
    EXPECT_EQ(ControlData::varGoldGame, 55);
    EXPECT_EQ(ControlData::varSilverGame, 66);
    EXPECT_EQ(ControlData::varExpGame, 3000);
    EXPECT_EQ(ControlData::varLevelGame, 5);
    EXPECT_EQ(ControlData::varBox, 4);
    EXPECT_EQ(ControlData::arrMisionCheck[2][0], 321);
    // Loading replaces the progress of a task but not its target.
    EXPECT_EQ(ControlData::arrMisionCheck[2][1], 500);
    // No flag was saved for task 0, so it reads as true, while the stored false of task 3 is kept.
    EXPECT_TRUE(ControlData::arrMissionReceive[0]);
    EXPECT_FALSE(ControlData::arrMissionReceive[3]);
    EXPECT_EQ(ControlData::getWorldOpened(), 6);
}

// Currency, experience and progress additions stop at the ends of int instead of wrapping.
TEST_F(ControlDataProfile, AdditionsSaturate) {
    // Signed overflow is undefined in C++, so the limit has to be applied without first computing
    // the sum in int.
    struct Case {
        int value, amount, sum;
    };
    // INT_MAX - 5 plus 10 would pass the top by 5 and stops at INT_MAX; -5 plus INT_MIN stops at
    // the bottom in the same way. INT_MAX plus INT_MIN fits and must come out exact, as -1.
    for (const Case c : {Case{1, 2, 3}, Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 5, 10, INT_MAX},
                         Case{INT_MIN, -1, INT_MIN}, Case{-5, INT_MIN, INT_MIN}, Case{INT_MAX, INT_MIN, -1},
                         Case{100, -30, 70}}) {
        EXPECT_EQ(ControlData::addSaturated(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
        int field = c.value;
        // add() changes its first argument in place, while addSaturated() returns the sum. Both
        // must give the same result.
        ControlData::add(field, c.amount);
        EXPECT_EQ(field, c.sum);
    }
}

TEST_F(ControlDataProfile, LevelFromExperience) {
    struct Case {
        int exp;
        int level;
    };
    // The level is the number of thresholds reached: 1099 has passed 0 and 500 but not 1100, so it
    // is level 2. From 500000 on the result stays at 30, however large the total is.
    const Case cases[] = {
        {0, 1},
        {1, 1},
        {499, 1},
        {500, 2},
        {1099, 2},
        {1100, 3},
        {59000, 15},
        {99999, 18},
        {100000, 19},
        {349999, 28},
        {350000, 29},
        {499999, 29},
        {500000, 30},
        {500001, 30},
        {10000000, 30},
        {INT_MAX, 30},
        // A damaged negative total is the first level, not the top one.
        {-1, 1},
        {INT_MIN, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlData::convertExpToLevel(c.exp), c.level) << "exp " << c.exp;
        ControlData::varExpGame = c.exp;
        // The overload without an argument takes its total from varExpGame, so the field is set
        // just before and both forms are held to the same table.
        EXPECT_EQ(ControlData::convertExpToLevel(), c.level) << "exp " << c.exp;
    }
    // Every threshold starts its own level, and one below it is still the level before.
    for (int i = 1; i < 30; ++i) {
        // The loop starts at 1 because arrExpLevel[0] is 0, and one below that is a negative
        // total, which still reads as level 1. For i = 1, 500 gives level 2 and 499 gives level 1.
        EXPECT_EQ(ControlData::convertExpToLevel(ControlData::arrExpLevel[i]), i + 1) << i;
        EXPECT_EQ(ControlData::convertExpToLevel(ControlData::arrExpLevel[i] - 1), i) << i;
    }
}

// The conversion only computes. 600 experience is level 2, yet varLevelGame stays at 1 until some
// code assigns the result, so a caller can still compare the old level with the new one.
TEST_F(ControlDataProfile, ConvertDoesNotStoreTheLevel) {
    ControlData::varExpGame = 600;
    ControlData::varLevelGame = 1;
    EXPECT_EQ(ControlData::convertExpToLevel(), 2);
    EXPECT_EQ(ControlData::varLevelGame, 1);
}

TEST_F(ControlDataProfile, SaveWritesFiveKeysInOrderThenTasks) {
    RecordingStore& rec = installRecordingStore();
    ControlData::varMoneyGame = 11;
    ControlData::varGoldGame = 22;
    ControlData::varSilverGame = 33;
    ControlData::varExpGame = 44;
    ControlData::varBox = 5;
    setProgress(1, 2, 3, 4);
    ControlData::arrMissionReceive[1] = false;

    EXPECT_TRUE(ControlData::saveDataPlay());

    // The five profile values come first, then progress and flag for each task in turn: 5 + 4 * 2
    // = 13 writes. The level is not among them, since loading derives it from the experience.
    const std::vector<std::string> expected = {"zz",  "zj",   "zk",  "zl",   "zzv", "zp0", "zzx0",
                                               "zp1", "zzx1", "zp2", "zzx2", "zp3", "zzx3"};
    EXPECT_EQ(rec.writes, expected);
    EXPECT_EQ(rec.getInt("zz", 0), 11);
    EXPECT_EQ(rec.getInt("zj", 0), 22);
    EXPECT_EQ(rec.getInt("zk", 0), 33);
    EXPECT_EQ(rec.getInt("zl", 0), 44);
    EXPECT_EQ(rec.getInt("zzv", 0), 5);
    EXPECT_EQ(rec.getInt("zp3", 0), 4);
    // The default passed in is the opposite of the expected flag, so a key that was never written
    // fails the check.
    EXPECT_FALSE(rec.getBool("zzx1", true));
    EXPECT_TRUE(rec.getBool("zzx2", false));

    // A fresh process reads back exactly what was saved.
    ControlData::reset();
    // The reset put money back to 200 and the recording store is still installed, so the 11 below
    // can only have come from the store.
    ControlData::loadDataPlay();
    EXPECT_EQ(ControlData::varMoneyGame, 11);
    EXPECT_EQ(ControlData::varExpGame, 44);
    EXPECT_EQ(ControlData::arrMisionCheck[1][0], 2);
    EXPECT_FALSE(ControlData::arrMissionReceive[1]);
}

TEST_F(ControlDataProfile, SaveReportsAFailedWriteButStillWritesTheRest) {
    RecordingStore& rec = installRecordingStore();
    // This is the third of the 13 keys, so ten writes are still to come when it is refused.
    rec.failingKey = "zk";
    ControlData::varExpGame = 77;
    EXPECT_FALSE(ControlData::saveDataPlay());
    EXPECT_EQ(rec.writes.size(), 13u);
    // The experience is written right after the refused key. Finding it stored shows that the save
    // collects the results instead of stopping at the first false.
    EXPECT_EQ(rec.getInt("zl", 0), 77);

    // A refused flag counts as much as a refused progress value in the result of saveMission().
    rec.failingKey = "zzx2";
    EXPECT_FALSE(ControlData::saveMission());
    rec.failingKey.clear();
    // Once the key is accepted again the same call succeeds, so an earlier failure is not
    // remembered.
    EXPECT_TRUE(ControlData::saveMission());
}

TEST_F(ControlDataProfile, EarningsBeforeASavePointAreNotInTheStore) {
    ControlData::loadDataPlay();
    ControlData::varMoneyGame += 500;
    ControlData::arrMisionCheck[2][0] += 500;
    // A default of -1 comes back only if the key is missing. This also shows that loading a new
    // profile does not write its defaults to the store.
    EXPECT_EQ(store().getInt("zz", -1), -1);
    EXPECT_EQ(store().getInt("zp2", -1), -1);

    ControlData::reset();
    ControlData::loadDataPlay();
    // The 500 added above is gone: money is 200 again, not 700.
    EXPECT_EQ(ControlData::varMoneyGame, 200);
    EXPECT_EQ(ControlData::arrMisionCheck[2][0], 0);
}

// The tasks are cleared when the stored time is more than a day old or lies in the future, and
// otherwise nothing changes. Each case starts from a fresh store.
TEST_F(ControlDataProfile, DailyReset) {
    // Times are whole seconds well within what a double holds exactly, so the boundary cases and
    // the equality checks below are exact.
    constexpr double kNow = 1.7e9;
    constexpr double kDay = 86400.0;
    struct Case {
        const char* name;
        // When false, the key is left out of the store and the stored value is ignored.
        bool written;
        double stored;
        bool resets;
    };
    // The boundary is strict: an age of 86400 seconds keeps the tasks and 86401 clears them. A
    // stored time even one second ahead clears them too, so a clock that was set back cannot hold
    // up the reset.
    const Case cases[] = {
        {"never reset (new player)", false, 0.0, true},
        {"one second more than a day ago", true, kNow - kDay - 1.0, true},
        {"exactly a day ago", true, kNow - kDay, false},
        {"one second less than a day ago", true, kNow - kDay + 1.0, false},
        {"just now", true, kNow, false},
        {"one second in the future", true, kNow + 1.0, true},
        {"a day in the future", true, kNow + kDay, true},
    };
    eng::setWallClockOverride([] { return kNow; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::resetEngine();
        // Set again after resetEngine(), so the fixed time holds whatever that call does to the
        // engine's state.
        eng::setWallClockOverride([] { return kNow; });
        ControlData::reset();
        if (c.written) store().setDouble("zzz", c.stored);
        // All progress is nonzero and all flags are false, so both a reset and its absence can be
        // seen in every task.
        setProgress(3, 400, 900, 5);
        for (bool& r : ControlData::arrMissionReceive) r = false;

        ControlData::loadTimeMission();

        for (int i = 0; i < 4; ++i) {
            // Comparing against c.resets tests both directions with one line: progress is 0
            // exactly when a reset was due.
            EXPECT_EQ(ControlData::arrMisionCheck[i][0] == 0, c.resets) << i;
            EXPECT_EQ(ControlData::arrMissionReceive[i], c.resets) << i;
        }
        const double after = store().getDouble("zzz", -1.0);
        if (c.resets) {
            EXPECT_EQ(after, kNow);
        } else {
            // Without a reset the old time must stay. If each check stored the current time, a
            // player who looks in every few hours would never reach a full day.
            EXPECT_EQ(after, c.stored);
        }
        // Targets are constants and survive the reset.
        EXPECT_EQ(ControlData::arrMisionCheck[1][1], 500);
    }
}

// Every ordered comparison with NaN is false, so a rule that resets only if the age is above a day
// or below zero would never fire. The check has to treat such an age as due.
TEST_F(ControlDataProfile, DailyResetWhenTheStoredTimeIsNotANumber) {
    // A store that hands back NaN for the reset time must not freeze the tasks for good.
    class NanTimeStore : public RecordingStore {
    public:
        // Only the reset time is replaced. All other reads and all writes behave as in the
        // recording store.
        double getDouble(std::string_view key, double def) override {
            return key == "zzz" ? std::numeric_limits<double>::quiet_NaN() : RecordingStore::getDouble(key, def);
        }
    };
    eng::Services::setStore(std::make_unique<NanTimeStore>());
    eng::setWallClockOverride([] { return 5.0e8; });
    setProgress(1, 1, 1, 1);
    ControlData::arrMissionReceive[0] = false;
    ControlData::loadTimeMission();
    EXPECT_EQ(ControlData::arrMisionCheck[0][0], 0);
    EXPECT_TRUE(ControlData::arrMissionReceive[0]);
}

// The cleared tasks are saved with the reset time: a restart never meets a new day whose
// collected rewards are still marked collected.
TEST_F(ControlDataProfile, DailyResetReachesTheStoreWithItsTime) {
    // Task 1 starts with progress and a collected reward in the store, and loadMission() brings
    // both into memory. No reset time is stored, so the next check clears the tasks.
    store().setInt("zp1", 42);
    store().setBool("zzx1", false);
    ControlData::loadMission();
    eng::setWallClockOverride([] { return 1.0e9; });
    ControlData::loadTimeMission();
    EXPECT_EQ(ControlData::arrMisionCheck[1][0], 0);
    // The defaults here differ from the expected values, so a reset that changed only the fields
    // in memory would fail.
    EXPECT_EQ(store().getInt("zp1", -1), 0);
    EXPECT_TRUE(store().getBool("zzx1", false));
    EXPECT_EQ(store().getDouble("zzz", 0), 1.0e9);
}

TEST_F(ControlDataProfile, LevelsCountsAndProgressUseIndexedKeys) {
    // Setter and getter are plain function pointers, so one loop can run every kind of indexed
    // value through the same checks.
    struct Case {
        const char* key;
        bool (*set)(int, int);
        int (*get)(int);
        int index;
        int value;
    };
    // The index is appended in decimal without padding, which is why guns 1 and 10 are both here:
    // they must use "zw1" and "zw10".
    const Case cases[] = {
        {"zw1", ControlData::setGunLevel, ControlData::getGunLevel, 1, 2},
        {"zw10", ControlData::setGunLevel, ControlData::getGunLevel, 10, 4},
        {"ze3", ControlData::setBodyLevel, ControlData::getBodyLevel, 3, 1},
        {"zr1", ControlData::setSkillLevel, ControlData::getSkillLevel, 1, 10},
        {"zo2", ControlData::setSupportNum, ControlData::getSupportNum, 2, 7},
        {"zzc8", ControlData::setWorldBossActiveLevel, ControlData::getWorldBossActiveLevel, 8, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.set(c.index, c.value));
        // Reading the store directly pins the key name. A setter and getter that shared a wrong
        // key would still agree with each other.
        EXPECT_EQ(store().getInt(c.key, -99), c.value);
        EXPECT_EQ(c.get(c.index), c.value);
    }
    // Writing gun 1 touches no other gun.
    EXPECT_EQ(ControlData::getGunLevel(0), 5);
    // Gun 11 shares the start of its key with gun 1 but still has its default.
    EXPECT_EQ(ControlData::getGunLevel(11), 0);
}

TEST_F(ControlDataProfile, EquipmentChoicesUseTheirKeys) {
    ControlData::setGunInUse(7);
    ControlData::setSecondGun(3);
    ControlData::setBodyInUse(2);
    // For the support -1 is a valid choice, so it must come back unchanged.
    ControlData::setSupportInUse(-1);
    ControlData::setWorldOpened(4);
    EXPECT_EQ(store().getInt("zt", 0), 7);
    EXPECT_EQ(store().getInt("zy", 0), 3);
    EXPECT_EQ(store().getInt("zu", 0), 2);
    EXPECT_EQ(store().getInt("zi", 0), -1);
    EXPECT_EQ(store().getInt("zzx", 0), 4);
    EXPECT_EQ(ControlData::getGunInUse(), 7);
    EXPECT_EQ(ControlData::getSecondGun(), 3);
    EXPECT_EQ(ControlData::getBodyInUse(), 2);
    EXPECT_EQ(ControlData::getSupportInUse(), -1);
    EXPECT_EQ(ControlData::getWorldOpened(), 4);
}

// A damaged or edited profile must never make a table read go out of range: levels read as the
// nearest valid row, the equipment choices as their defaults (a damaged 99 must not equip the
// strongest gun), and the saved value itself is left untouched.
TEST_F(ControlDataProfile, DamagedValuesReadAsValidRows) {
    // The index is fixed inside each lambda. Without captures the lambdas convert to plain
    // function pointers, so indexed and single getters fit the same field.
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    };
    // Levels are clamped: 9 reads as 5 for a gun, 11 as 10 for a skill and 15 as 14 for a boss.
    // Choices are not: gun 16 becomes 0, not 15. A bad support reads as -1, although a missing key
    // gives 0.
    const Case cases[] = {
        {"zw3", 9, [] { return ControlData::getGunLevel(3); }, 5},
        {"zw3", -2, [] { return ControlData::getGunLevel(3); }, 0},
        {"zw0", 6, [] { return ControlData::getGunLevel(0); }, 5},
        {"ze2", 6, [] { return ControlData::getBodyLevel(2); }, 5},
        {"ze0", -1, [] { return ControlData::getBodyLevel(0); }, 0},
        {"zr0", 11, [] { return ControlData::getSkillLevel(0); }, 10},
        {"zr1", -1, [] { return ControlData::getSkillLevel(1); }, 0},
        {"zzc4", 15, [] { return ControlData::getWorldBossActiveLevel(4); }, 14},
        {"zzc4", -3, [] { return ControlData::getWorldBossActiveLevel(4); }, 0},
        {"zt", 16, [] { return ControlData::getGunInUse(); }, 0},
        {"zt", 15, [] { return ControlData::getGunInUse(); }, 15},
        {"zt", -1, [] { return ControlData::getGunInUse(); }, 0},
        {"zy", 99, [] { return ControlData::getSecondGun(); }, -1},
        {"zy", 15, [] { return ControlData::getSecondGun(); }, 15},
        {"zy", -5, [] { return ControlData::getSecondGun(); }, -1},
        {"zu", 5, [] { return ControlData::getBodyInUse(); }, 0},
        {"zu", 4, [] { return ControlData::getBodyInUse(); }, 4},
        {"zu", -2, [] { return ControlData::getBodyInUse(); }, 0},
        {"zi", 4, [] { return ControlData::getSupportInUse(); }, -1},
        {"zi", -7, [] { return ControlData::getSupportInUse(); }, -1},
        {"zzx", 9, [] { return ControlData::getWorldOpened(); }, 8},
        {"zzx", INT_MIN, [] { return ControlData::getWorldOpened(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Written past the setters, the way a damaged profile would hold it.
        store().setInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        // The getter corrects only what it returns and never repairs the store.
        EXPECT_EQ(store().getInt(c.key, 0), c.stored);
    }
}

TEST_F(ControlDataProfile, DamagedLevelsStillIndexTheTables) {
    // Gun level 1000 reads as 5 and skill level 1000 as 10, while body level -1000 reads as 0. The
    // values below are the last row, the last row and the first row of their tables.
    store().setInt("zw15", 1000);
    store().setInt("ze4", -1000);
    store().setInt("zr1", 1000);
    EXPECT_FLOAT_EQ(ControlData::arrGunInfo[15][ControlData::getGunLevel(15)][0], 600.0f);
    EXPECT_FLOAT_EQ(ControlData::arrBodyInfo[4][ControlData::getBodyLevel(4)], 42000.0f);
    EXPECT_EQ(ControlData::arrSkillInfo[1][ControlData::getSkillLevel(1)], 870);
    EXPECT_EQ(ControlData::arrSkillBombTime[ControlData::getSkillLevel(1)], 25);
}

// Unlike the level getters, this one passes the number through, so callers must be ready for
// negative and very large counts.
TEST_F(ControlDataProfile, SupportCountsAreReadAsStored) {
    // A count is not a row: nothing to clamp, and the battle treats anything below 1 as none.
    store().setInt("zo1", -4);
    EXPECT_EQ(ControlData::getSupportNum(1), -4);
    store().setInt("zo1", 1000);
    EXPECT_EQ(ControlData::getSupportNum(1), 1000);
}

}  // namespace
