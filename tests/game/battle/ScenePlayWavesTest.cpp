// The level script in battle: spawning on the one-second clock, the progress bar, the zombie pass
// with its rewards, and the victory timer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Random.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/TestEnv.h"

namespace {

using battletest::BattleTest;

// The frame is counted from 1 at the start of the watchSpawns call that reports it, not from the
// start of the battle.
struct Spawn {
    int frame;
    int type;  // a boss as type + 20
};

class ScenePlayWavesTest : public BattleTest {
protected:
    // Runs n frames and answers the zombies that entered, in order.
    std::vector<Spawn> watchSpawns(int n) {
        std::vector<Spawn> spawns;
        bool was[ScenePlay::kZombies];
        // Take the state before the first update, so that zombies already in the pool are not
        // reported as spawns.
        for (int i = 0; i < ScenePlay::kZombies; ++i) was[i] = access(play).arrZombie[i]->isExits();
        for (int f = 1; f <= n; ++f) {
            play->update(battletest::kFrame);
            for (int i = 0; i < ScenePlay::kZombies; ++i) {
                const ObjectZombie* z = access(play).arrZombie[i];
                // An entry is a slot that turns from free to used between two frames. Zombies
                // entering in the same frame come out in slot order. Adding 20 for a boss gives
                // back the number the script uses: "L 1 21 1" is reported as 21.
                if (z->isExits() && !was[i]) spawns.push_back({f, z->isBoss ? z->type + 20 : z->type});
                // Refreshed every frame, so that a slot freed and later reused counts as a new
                // spawn.
                was[i] = z->isExits();
            }
        }
        return spawns;
    }
    int zombiesInUse() const {
        int n = 0;
        for (const ObjectZombie* z : access(play).arrZombie) n += z->isExits();
        return n;
    }
    void killAll() {
        for (ObjectZombie* z : access(play).arrZombie) {
            // The damage is meant to exceed any blood. Killing through subDamage leaves the zombie
            // pass of the following frames to clear the slot, so callers must run frames before
            // the pool is empty.
            if (z->isActive) z->subDamage(100000000);
        }
    }
};

// A record reads as second, type and count, so "L 3 0 4" asks for four zombies of type 0 from
// second 3. The test follows the clock tick by tick, then the spawns, then the victory timer.
TEST_F(ScenePlayWavesTest, ThreeZeroFourStartsOnTheThirdTickSpawnsFourAndIsWonTwoSecondsAfterTheLastLeaves) {
    ASSERT_NO_FATAL_FAILURE(start("L 3 0 4"));
    // The percentage is the elapsed share of the last record's second, cut to a whole number: 1/3
    // gives 33, 2/3 gives 66.
    const int expectedPercent[] = {33, 66, 100};
    int tick3 = -1;
    // The bound of four seconds makes a clock that stands still fail at the assertion below
    // instead of looping forever.
    for (int f = 1; f <= battletest::framesFor(4.0f) && tick3 < 0; ++f) {
        const int before = access(play).varScriptSecond;
        play->update(battletest::kFrame);
        if (access(play).varScriptSecond == before) continue;
        const int second = access(play).varScriptSecond;
        // Keeps the index into the three expected percentages in range.
        ASSERT_LE(second, 3);
        EXPECT_EQ(access(play).progressZombie->getPercentage(), expectedPercent[second - 1]) << "tick " << second;
        // The marker moves left four points per percent: 33 puts it at 1048, 66 at 916 and 100 at
        // 780.
        EXPECT_EQ(access(play).imgProgressMarker->getPositionX(),
                  1180.0f - 4.0f * static_cast<float>(expectedPercent[second - 1]));
        EXPECT_EQ(zombiesInUse(), 0);
        if (second == 3) tick3 = f;
    }
    ASSERT_GT(tick3, 0);
    // The third tick only loads the record: all four spawns are still due, the pool is empty and
    // the index already points past the record.
    EXPECT_EQ(access(play).varBornLeft, 4);
    EXPECT_EQ(access(play).varBornType, 0);
    EXPECT_EQ(access(play).varScriptIndex, 1);

    const std::vector<Spawn> spawns = watchSpawns(battletest::framesFor(2.0f));
    ASSERT_EQ(spawns.size(), 4u);
    EXPECT_LE(spawns[0].frame, battletest::framesFor(0.3f) + 1);
    for (size_t i = 1; i < spawns.size(); ++i) {
        EXPECT_EQ(spawns[i].type, 0);
        // The gap is measured in whole frames while the spawn clock adds up fractions of a second,
        // hence the tolerance of one frame.
        EXPECT_NEAR(spawns[i].frame - spawns[i - 1].frame, battletest::framesFor(0.3f), 1) << "spawn " << i;
    }
    EXPECT_EQ(access(play).varBornLeft, 0);

    // While they walk the battle is not won, however long it takes.
    frames(battletest::framesFor(3.0f));
    EXPECT_FALSE(access(play).isGameOver);
    killAll();
    // Stays at -1 when the battle is never won, which then fails the comparison below.
    int wonAfter = -1;
    for (int f = 1; f <= battletest::framesFor(3.0f) && wonAfter < 0; ++f) {
        play->update(battletest::kFrame);
        if (access(play).isGameOver) wonAfter = f;
    }
    EXPECT_NEAR(wonAfter, battletest::framesFor(2.0f) + 1, 1);
}

TEST_F(ScenePlayWavesTest, AnEmptyScriptIsWonTwelveSecondsAfterSetUp) {
    ASSERT_NO_FATAL_FAILURE(start(""));
    frames(battletest::framesFor(1.5f));
    EXPECT_EQ(access(play).progressZombie->getPercentage(), 100.0f);
    // Stops two frames short of twelve seconds; the four frames after the check then step across
    // that moment, which pins the victory to a narrow window.
    frames(battletest::framesFor(12.0f) - battletest::framesFor(1.5f) - 2);
    EXPECT_FALSE(access(play).isGameOver);
    frames(4);
    EXPECT_TRUE(access(play).isGameOver);
    // Once won, the frame loop stops before the spawner.
    const int second = access(play).varScriptSecond;
    frames(battletest::framesFor(2.0f));
    EXPECT_EQ(access(play).varScriptSecond, second);
}

// A script that is not there, is empty or holds no record would be an instant victory with its
// rewards: the battle is refused, uses up nothing and goes back to level select.
TEST_F(ScenePlayWavesTest, AScriptWithoutAWaveIsRefused) {
    for (const char* script : {"  \n", "this is no level script at all", "L x y z", "L", "L 0 3 5\nL -4 1 1"}) {
        SCOPED_TRACE(script);
        // The previous round ended in another scene, so each script starts from a fresh director.
        eng::Director::instance().reset();
        // Two units of item 0 are owned and the next line selects it. A battle that starts would
        // use one up, so a count still at 2 shows that the refusal left the stock alone.
        eng::Services::store().setInt("zo0", 2);
        eng::Services::store().setInt("zi", 0);
        const int money = ControlData::varMoneyGame;
        ASSERT_NO_FATAL_FAILURE(start(script));
        EXPECT_TRUE(access(play).isGameOver);
        EXPECT_EQ(ControlData::getSupportNum(0), 2) << "nothing is used up";
        qmtest::runFrames(battletest::framesFor(3.0f));
        EXPECT_EQ(SceneLoad::inSendScene, 6);
        auto* scene = eng::Director::instance().getRunningScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(dynamic_cast<ScenePlay*>(scene->getChildren().front().get()), nullptr) << "the battle is left";
        EXPECT_EQ(ControlData::varMoneyGame, money);
        EXPECT_EQ(ControlData::arrMisionCheck[3][0], 0) << "a refused level is no battle";
    }
}

struct ScriptCase {
    const char* name;
    const char* script;
    std::vector<int> spawnedTypes;
    int scriptIndex;
};

class ScenePlayScriptTest : public ScenePlayWavesTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScenePlayScriptTest, RecordsStartOnTheirSecond) {
    const ScriptCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.script));
    std::vector<int> types;
    // Six seconds reach past the latest record in the table, at second 5, and its first spawn
    // about 0.3 s later.
    for (const Spawn& s : watchSpawns(battletest::framesFor(6.0f))) types.push_back(s.type);
    EXPECT_EQ(types, c.spawnedTypes);
    EXPECT_EQ(access(play).varScriptIndex, c.scriptIndex);
}

// The cases fit a record starting only on the tick equal to its second, one record per tick. In "L
// 2 0 1 L 2 1 1 L 3 2 1" the second record's moment is gone once the first has started, so it
// blocks the third and the index stays at 1. Records that spawn nothing, by a zero count or an
// unknown type, still move the index on.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScenePlayScriptTest,
    ::testing::Values(ScriptCase{"OneRecord", "L 3 0 4", {0, 0, 0, 0}, 1},
                      ScriptCase{"CountZeroStartsNothingButMovesOn", "L 1 0 0 L 2 1 1", {1}, 2},
                      ScriptCase{"RepeatedTimeStopsTheScript", "L 2 0 1 L 2 1 1 L 3 2 1", {0}, 1},
                      ScriptCase{"OutOfOrderStopsTheScript", "L 2 1 1 L 1 0 1 L 3 2 1", {1}, 1},
                      ScriptCase{"TimeZeroNeverStarts", "L 0 0 1 L 1 0 1", {}, 0},
                      ScriptCase{"FiftyUsesItsSpawnsForNothing", "L 1 50 3 L 3 0 1", {0}, 2},
                      ScriptCase{"ABossAsTypePlusTwenty", "L 1 21 1", {21}, 1},
                      ScriptCase{
                          "TypesThatNameNoZombieSpawnNothing", "L 1 15 1 L 2 19 1 L 3 35 1 L 4 -4 1 L 5 0 1", {0}, 5}),
    [](const ::testing::TestParamInfo<ScriptCase>& p) { return std::string(p.param.name); });

TEST_F(ScenePlayWavesTest, ANewRecordReplacesWhatThePreviousHadLeft) {
    ASSERT_NO_FATAL_FAILURE(start("L 1 0 20 L 3 3 1"));
    const std::vector<Spawn> spawns = watchSpawns(battletest::framesFor(8.0f));
    // Guards back() and the unsigned size() - 1 below.
    ASSERT_GE(spawns.size(), 2u);
    EXPECT_EQ(spawns.back().type, 3);
    // Two seconds at one spawn per 0.3 s: six or seven of the twenty, then the next record.
    EXPECT_GE(spawns.size() - 1, 6u);
    EXPECT_LE(spawns.size() - 1, 7u);
    for (size_t i = 0; i + 1 < spawns.size(); ++i) EXPECT_EQ(spawns[i].type, 0);
    // The rest of the twenty is dropped for good; it does not resume after the new record.
    EXPECT_EQ(access(play).varBornLeft, 0);
}

TEST_F(ScenePlayWavesTest, SpawnsIntoAFullPoolAreLostNotDelayed) {
    ASSERT_NO_FATAL_FAILURE(start("L 1 0 40"));
    access(play).isShieldOn = true;  // the crowd must not end the battle
    access(play).varShieldCounter = 0;
    int most = 0;
    int entered = 0;
    // Forty spawns at 0.3 s take twelve seconds from second 1, so fourteen seconds cover them all.
    // Stepping one frame at a time lets the pool be sampled after each.
    for (int f = 0; f < battletest::framesFor(14.0f); ++f) {
        entered += static_cast<int>(watchSpawns(1).size());
        most = std::max(most, zombiesInUse());
    }
    EXPECT_EQ(access(play).varBornLeft, 0);
    EXPECT_EQ(most, ScenePlay::kZombies);
    EXPECT_EQ(entered, ScenePlay::kZombies);
    killAll();
    // With the pool empty again nothing enters, so the spawns that found no slot were not queued.
    EXPECT_TRUE(watchSpawns(battletest::framesFor(5.0f)).empty());
    EXPECT_EQ(zombiesInUse(), 0);
}

TEST_F(ScenePlayWavesTest, TheLockPointStaysWhereTheFirstZombieWasWhenLocked) {
    ASSERT_NO_FATAL_FAILURE(start(""));
    // Slot 4 leaves lower slots free for the second zombie.
    battletest::placeZombie(*play, 4, 0, {1100.0f, 188.0f});
    frames(1);
    ASSERT_TRUE(access(play).isTargetLocked);
    EXPECT_EQ(access(play).varTargetIndex, 4);
    const eng::Vec2 locked = access(play).posTargetLock;
    EXPECT_NEAR(locked.x, 1100.0f, 5.0f);
    battletest::placeZombie(*play, 2, 0, {900.0f, 188.0f});  // a lower slot does not take the lock
    frames(battletest::framesFor(1.0f));
    EXPECT_EQ(access(play).varTargetIndex, 4);
    EXPECT_EQ(access(play).posTargetLock, locked);
    // The zombie has walked well away from the stored point, so an unchanged lock cannot be one
    // that follows it.
    EXPECT_LT(access(play).arrZombie[4]->getLocationX(), locked.x - 50.0f);
    // Once the zombie has left the field the bullet pass releases the lock, and the zombie pass of
    // the same frame locks the next one where it stands.
    access(play).arrZombie[4]->subDamage(100000000);
    frames(1);
    EXPECT_TRUE(access(play).isTargetLocked);
    EXPECT_EQ(access(play).varTargetIndex, 2);
    EXPECT_EQ(access(play).posTargetLock.x, access(play).arrZombie[2]->getLocationX());
}

struct KillCase {
    int type;
    int kills;
};

class ScenePlayKillTest : public ScenePlayWavesTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(ScenePlayKillTest, AKillPaysExperienceAndOneInTwoPaysItsTypeInMoney) {
    const KillCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(""));
    const int money0 = ControlData::varMoneyGame;
    const int exp0 = ControlData::varExpGame;
    eng::seedRandom(99);
    int evens = 0;
    // Predicts the battle's draws: the same seed is set again below, so each kill must draw
    // exactly once, and nothing else may draw in between, for the count of even numbers to match.
    for (int i = 0; i < c.kills; ++i) evens += eng::randomInt() % 2 == 0;
    // Both outcomes must occur, or one branch of the reward would go untested.
    ASSERT_GT(evens, 0);
    ASSERT_LT(evens, c.kills);
    eng::seedRandom(99);

    for (int i = 0; i < c.kills; ++i) {
        battletest::placeZombie(*play, i, c.type, {900.0f, 188.0f});
        ASSERT_TRUE(access(play).arrZombie[i]->subDamage(100000000));
        // Each kill is settled before the next one, which keeps the draws in order.
        frames(1);
    }
    // With five even draws, type 7 would pay 35 in all; type 0 pays nothing whatever is drawn.
    const int money = c.type * evens;
    EXPECT_EQ(access(play).varExpBattle, c.kills * ControlData::arrZombieExp[c.type]);
    EXPECT_EQ(ControlData::varExpGame - exp0, access(play).varExpBattle);
    EXPECT_EQ(access(play).varMoneyBattle, money);
    EXPECT_EQ(ControlData::varMoneyGame - money0, money);
    EXPECT_EQ(ControlData::arrMisionCheck[1][0], c.kills);
    EXPECT_EQ(ControlData::arrMisionCheck[2][0], money);
    frames(1);
    EXPECT_EQ(access(play).labelMoney->getString(), std::to_string(ControlData::varMoneyGame));
}

INSTANTIATE_TEST_SUITE_P(Kills, ScenePlayKillTest,
                         ::testing::Values(KillCase{0, 10}, KillCase{7, 10}, KillCase{14, 12}));

TEST_F(ScenePlayWavesTest, AHealerHealsActiveNeighboursStrictlyInsideItsReachButNeverItself) {
    ASSERT_NO_FATAL_FAILURE(start(""));
    const float xs[] = {1000.0f, 600.0f, 601.0f, 1199.0f, 1200.0f};
    for (int i = 0; i < 5; ++i) {
        battletest::placeZombie(*play, i, i == 0 ? 9 : 3, {xs[i], 188.0f});
        ASSERT_TRUE(access(play).arrZombie[i]->subDamage(50));
    }
    int before[5];
    for (int i = 0; i < 5; ++i) before[i] = access(play).arrZombie[i]->getBlood();
    // Negative damage heals. The bounds are exclusive: from 1000 the reach is 600 to 1200, so 601
    // and 1199 gain 200 while 600 and 1200 gain nothing. Calling the pass directly, without a
    // frame, keeps the zombies exactly where they were placed.
    play->updateAddBooldZombie(0, -200, 1000.0f - 400.0f, 1000.0f + 200.0f);
    const int healed[] = {0, 0, 200, 200, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(access(play).arrZombie[i]->getBlood() - before[i], healed[i]) << "x " << xs[i];
}

class ScenePlayBlowTest : public ScenePlayWavesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScenePlayBlowTest, AMeleeBlowHurtsTheRobotUnlessTheShieldIsUp) {
    const bool shield = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(""));
    access(play).isShieldOn = shield;
    access(play).varShieldCounter = 0;  // up, as a touch puts it, for the next ten seconds
    const int blood0 = access(play).robot->getBlood();
    const auto* at = ControlData::arrZombieLocation[0];
    // One point short of its stop line, so that it stops almost at once and the time below goes to
    // its blows.
    battletest::placeZombie(*play, 0, 0, {static_cast<float>(at[2]) + 1.0f, static_cast<float>(at[1])});
    frames(battletest::framesFor(1.2f));  // stops, then two blows 0.5 s apart
    const int blow = static_cast<int>(ControlData::arrZombieDamage[0]);
    EXPECT_EQ(blood0 - access(play).robot->getBlood(), shield ? 0 : 2 * blow);
}

// Runs the blow once without the shield and once with it.
INSTANTIATE_TEST_SUITE_P(Shield, ScenePlayBlowTest, ::testing::Bool());

}  // namespace
