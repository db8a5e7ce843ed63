/*
 * Drives a single zombie frame by frame, without a running battle, and checks its walk, attacks,
 * hits, healing, changes of form and death. The fixture puts the zombie on a battle layer; a test
 * starts it with setZombieBegin, then alternates updateSchedule, through frame(), with subDamage.
 * The zombie reports to the battle only through the flags isEvent, isDied and isEffectScreen,
 * which frame() reads and clears. Times are checked by counting frames of 0.025 s, mostly with a
 * frame of tolerance for rounding. The last tests cover removal from the layer, an empty skeleton
 * cache and a pool of thirty that must not allocate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "tests/game/battle/ActorTestKit.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

// Step passed to each updateSchedule call, so 40 frames make one second.
constexpr float kDt = 0.025f;

// The added half rounds to the nearest frame. Without it a quotient that comes out just under a
// whole number, as floats may, would lose a frame.
int framesFor(float seconds) { return static_cast<int>(seconds / kDt + 0.5f); }

// Counts in the recorded log of audio calls, so the result covers everything logged so far and not
// just the latest frame.
int countPlays(const char* file) {
    int n = 0;
    for (const auto& c : qmtest::silentAudio().calls) n += c.op == "playEffect" && c.file == file;
    return n;
}

// What the battle's zombie pass saw in one frame; it clears the flags as the battle does.
struct Seen {
    bool event = false;
    bool died = false;
    bool effect = false;
};

class ZombieTest : public ::testing::Test {
protected:
    // The order matters: the skeleton cache is filled before the zombie is created, so that it has
    // figures to show. The test of an empty cache does the opposite on purpose.
    void SetUp() override {
        qmtest::resetGame();
        battletest::fillSkeletonCache();
        layer = battletest::runBattleLayer();
        zombie = ObjectZombie::create(layer);
    }
    void TearDown() override { qmtest::clearGame(); }

    // The flags are copied before they are cleared, so each event is reported by one frame only. A
    // flag raised by subDamage between two frames can show up here too, which is why some tests
    // clear the flags by hand after a kill.
    Seen frame() {
        zombie->updateSchedule(kDt);
        Seen s{zombie->isEvent, zombie->isDied, zombie->isEffectScreen};
        zombie->isEvent = zombie->isDied = zombie->isEffectScreen = false;
        return s;
    }
    // Frames until pred holds (counting the frame that made it hold), or -1 within the limit.
    int framesUntil(const std::function<bool(const Seen&)>& pred, int limit = 4000) {
        // The condition is looked at only after a frame has run, so one that already holds gives
        // 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            if (pred(frame())) return i;
        }
        return -1;
    }
    // Returns 1 if the zombie is already in the state and stays there, so it also serves where a
    // zombie may or may not have to appear first.
    int framesUntilState(int state, int limit = 4000) {
        return framesUntil([&](const Seen&) { return zombie->state == state; }, limit);
    }
    // Starts a zombie just right of its stop line so that it attacks on the first frame.
    void startAtStopLine(int typeIn) {
        // Boss types are the plain type plus 20, and both share one table row: 24 uses row 4.
        const int t = typeIn > 15 ? typeIn - 20 : typeIn;
        const auto* loc = ControlData::arrZombieLocation[t];
        // With true as the second argument the zombie starts at the given point. With false the
        // point is ignored and it starts at x 1500.
        zombie->setZombieBegin(typeIn, true, {static_cast<float>(loc[2]) + 1.0f, static_cast<float>(loc[1])});
        // An ASSERT in a helper leaves only the helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_GT(framesUntilState(ObjectZombie::kStateAttack, 40), 0);
    }
    // Takes exactly the blood that is left. It fails on a zombie that refuses hits at that moment,
    // such as type 12 while it walks.
    void kill() { ASSERT_TRUE(zombie->subDamage(zombie->getBlood())); }

    eng::Layer* layer = nullptr;
    // Not deleted here: the zombie is a child of the layer.
    ObjectZombie* zombie = nullptr;
};

TEST_F(ZombieTest, CreateMakesAFreeZombieWithItsBarParkedInTheLayer) {
    // isExits tells whether the zombie is in use. It stays true through the two seconds of dying,
    // while isActive turns false as soon as the last form dies.
    EXPECT_FALSE(zombie->isExits());
    EXPECT_FALSE(zombie->isActive);
    EXPECT_EQ(zombie->getParent(), layer);
    ASSERT_NE(zombie->getBloodBar(), nullptr);
    EXPECT_EQ(zombie->getBloodBar()->getParent(), layer);
    EXPECT_EQ(zombie->getBloodBar()->getPosition(), eng::Vec2(1400.0f, 300.0f));
    EXPECT_EQ(zombie->getBloodBar()->getLocalZOrder(), 3);
    EXPECT_EQ(zombie->getBloodBar()->getPercentage(), 0.0f);
    EXPECT_FALSE(zombie->subDamage(10));
}

struct WalkCase {
    int type;
    float walkSeconds;  // (start x - stop x) / speed
    float interval;
};

class ZombieWalkTest : public ZombieTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ZombieWalkTest, WalksToItsStopLineThenAttacksOnItsInterval) {
    const WalkCase c = GetParam();
    const auto* loc = ControlData::arrZombieLocation[c.type];
    const auto* box = ObjectZombie::arrZombieRectCol[c.type];
    // The point (5, 5) must have no effect, as the second argument is false.
    zombie->setZombieBegin(c.type, false, {5.0f, 5.0f});
    EXPECT_TRUE(zombie->isActive);
    EXPECT_EQ(zombie->getLocationX(), 1500.0f);
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "move");
    // Until the first step the box is a thin stand-in at the start point.
    EXPECT_EQ(zombie->rectCol, eng::Rect(1490.0f, static_cast<float>(loc[1]), 20.0f, 80.0f));

    // Counts the frames of the walk. Type 0 needs 10.8 / 0.025 = 432; type 4 has 1052 points to go
    // at 120 a second, which is about 351.
    const int walk = framesUntilState(ObjectZombie::kStateAttack);
    EXPECT_NEAR(walk, c.walkSeconds / kDt, 1.0);
    // Exact, not near: the last step must be cut off at the stop line and not run past it.
    EXPECT_EQ(zombie->getLocationX(), static_cast<float>(loc[2]));
    EXPECT_EQ(zombie->getSkeleton()->getPosition(), eng::Vec2(static_cast<float>(loc[2]), static_cast<float>(loc[1])));
    // Once it has walked, the box comes from the type's row: an offset to the left, an offset up,
    // then width and height, all measured from the zombie's location.
    EXPECT_EQ(zombie->rectCol, eng::Rect(static_cast<float>(loc[2] - box[0]), static_cast<float>(loc[1] + box[1]),
                                         static_cast<float>(box[2]), static_cast<float>(box[3])));
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "attack");

    // The interval starts when the zombie stops, so the first strike comes one full interval
    // later: 20 frames for 0.5 s, 24 for 0.6 s.
    const int first = framesUntil([](const Seen& s) { return s.event; });
    EXPECT_NEAR(first, c.interval / kDt, 1.0);
    int events = 0;
    // Twelve seconds hold a whole number of either interval, 24 of 0.5 s or 20 of 0.6 s. One event
    // more or less is allowed for drift at the ends.
    for (int i = 0; i < framesFor(12.0f); ++i) events += frame().event;
    EXPECT_NEAR(events, 12.0f / c.interval, 1.0);
    EXPECT_EQ(zombie->getLocationX(), static_cast<float>(loc[2]));
}

INSTANTIATE_TEST_SUITE_P(Types, ZombieWalkTest,
                         ::testing::Values(WalkCase{0, 10.8f, 0.5f}, WalkCase{4, 1052.0f / 120.0f, 0.5f},
                                           WalkCase{6, 700.0f / 120.0f, 0.6f}, WalkCase{10, 1048.0f / 80.0f, 0.6f}));

struct BombCase {
    // The shot falls on the first frame at or left of this x.
    float shootAtX;  // 0: never shot
    bool hurtsRobot;
};

class ZombieBombTest : public ZombieTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(ZombieBombTest, ExplodesOneIntervalAfterStoppingAndHurtsOnlyLeftOfTheLine) {
    const BombCase c = GetParam();
    zombie->setZombieBegin(2, false, {});
    if (c.shootAtX > 0.0f) {
        framesUntil([&](const Seen&) { return zombie->getLocationX() <= c.shootAtX; });
        // The hit does not kill the bomb; it puts it in the attack state at once, wherever it
        // stands. From then on a shot bomb and one that reached its stop line run the same fuse.
        EXPECT_TRUE(zombie->subDamage(1000));
        EXPECT_EQ(zombie->state, ObjectZombie::kStateAttack);
        EXPECT_FALSE(zombie->subDamage(1000)) << "a bomb that is about to go off takes no more hits";
    } else {
        framesUntilState(ObjectZombie::kStateAttack);
        EXPECT_EQ(zombie->getLocationX(), 416.0f);
    }
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "attack");
    EXPECT_FALSE(zombie->getSkeleton()->isLooping());
    const float x = zombie->getLocationX();

    Seen boom;
    // Each frame's flags are copied out, so that boom ends up holding those of the frame in which
    // the bomb died.
    const int fuse = framesUntil([&](const Seen& s) {
        boom = s;
        return s.died;
    });
    EXPECT_NEAR(fuse, 0.5f / kDt, 1.0);
    // The explosion always sets isDied, but the strike and the screen effect come only when it is
    // near enough: at x 416 they do, at about 600 they do not.
    EXPECT_EQ(boom.event, c.hurtsRobot);
    EXPECT_EQ(boom.effect, c.hurtsRobot);
    EXPECT_FALSE(zombie->isActive);
    EXPECT_EQ(zombie->state, ObjectZombie::kStateDie);
    EXPECT_EQ(zombie->getLocationX(), x);
    EXPECT_EQ(zombie->getBloodBar()->getPosition(), eng::Vec2(1450.0f, 380.0f));

    // The dead bomb keeps its slot for two more seconds, 80 frames, before it can be started
    // again.
    EXPECT_NEAR(framesUntil([&](const Seen&) { return !zombie->isExits(); }), 2.0f / kDt, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZombieBombTest, ::testing::Values(BombCase{0.0f, true}, BombCase{600.0f, false}));

TEST_F(ZombieTest, TypeOneVanishesOnItsFirstHitAndReappearsNearerWithRealBlood) {
    zombie->setZombieBegin(1, false, {});
    // 100 frames are 2.5 s; at 100 points a second x goes from 1500 to 1250.
    for (int i = 0; i < 100; ++i) frame();
    const float x = zombie->getLocationX();
    ASSERT_NEAR(x, 1250.0f, 0.01f);

    EXPECT_TRUE(zombie->subDamage(40));
    // The 40 is not subtracted. The first hit replaces the large starting blood with 200, for the
    // maximum as well, and only later hits count against it.
    EXPECT_EQ(zombie->getBlood(), 200);
    EXPECT_EQ(zombie->getBloodMax(), 200);
    EXPECT_EQ(zombie->state, ObjectZombie::kStateVanish);
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "disappear");
    EXPECT_FALSE(zombie->subDamage(40)) << "bullets pass through while it vanishes";

    // Vanishing and appearing take 0.4 s each, 16 frames, and the jump of 300 points to x 950
    // happens between the two.
    EXPECT_NEAR(framesUntilState(ObjectZombie::kStateAppear), 0.4f / kDt, 1.0);
    EXPECT_NEAR(zombie->getLocationX(), x - 300.0f, 0.01f);
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "appear");
    EXPECT_TRUE(zombie->isActive);
    EXPECT_FALSE(zombie->subDamage(40)) << "and while it reappears";

    EXPECT_NEAR(framesUntilState(ObjectZombie::kStateWalk), 0.4f / kDt, 1.0);
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "move");
    EXPECT_TRUE(zombie->subDamage(40));
    EXPECT_EQ(zombie->getBlood(), 160);
    // The second time around it dies like any other type: 200 - 40 - 160 = 0, with no further
    // vanishing.
    EXPECT_TRUE(zombie->subDamage(160));
    EXPECT_EQ(zombie->state, ObjectZombie::kStateDie);
}

TEST_F(ZombieTest, TypeOneNeverReappearsPastItsStopLine) {
    zombie->setZombieBegin(1, true, {600.0f, 188.0f});
    EXPECT_TRUE(zombie->subDamage(1));
    framesUntilState(ObjectZombie::kStateAppear);
    // A jump of 300 from 600 would end at 300, so it is held at the stop line, x 428.
    EXPECT_EQ(zombie->getLocationX(), 428.0f);
}

TEST_F(ZombieTest, TypeOneBossHasFiveHundredBloodAndNeverVanishes) {
    // 21 is type 1 as a boss. The first hit counts in full, 500 - 40 = 460, and the walk goes on.
    zombie->setZombieBegin(21, false, {});
    EXPECT_TRUE(zombie->subDamage(40));
    EXPECT_EQ(zombie->getBlood(), 460);
    EXPECT_EQ(zombie->state, ObjectZombie::kStateWalk);
}

TEST_F(ZombieTest, TypeTwelveIgnoresHitsWhileWalkingAndShowsItsBarAtOnceWhenHurt) {
    zombie->setZombieBegin(12, false, {});
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_FALSE(zombie->subDamage(1000));
    }
    EXPECT_EQ(zombie->getBlood(), 5000);
    EXPECT_FALSE(zombie->isBarShown());

    framesUntilState(ObjectZombie::kStateAttack);
    EXPECT_TRUE(zombie->subDamage(1000));
    EXPECT_EQ(zombie->getBlood(), 4000);
    EXPECT_TRUE(zombie->isBarShown());
    // No frame has run since the hit, so subDamage itself must have moved the bar. It shows 4000
    // of 5000, which is 80 percent.
    EXPECT_EQ(zombie->getBloodBar()->getPosition(), eng::Vec2(700.0f, 392.0f + 20.0f));
    EXPECT_EQ(zombie->getBloodBar()->getPercentage(), 80.0f);
}

struct BossCase {
    int typeIn;
    int blood;
    float scale;
    // Whether the start plays the boss sound and shows the warning figure.
    bool warns;
};

class ZombieBossTest : public ZombieTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(ZombieBossTest, BossBloodScaleAndWarning) {
    const BossCase c = GetParam();
    const int t = c.typeIn - 20;
    zombie->setZombieBegin(c.typeIn, false, {});
    EXPECT_EQ(zombie->type, t);
    EXPECT_TRUE(zombie->isBoss);
    EXPECT_EQ(zombie->getBlood(), c.blood);
    EXPECT_EQ(zombie->getBloodMax(), c.blood);
    EXPECT_FLOAT_EQ(zombie->getZombieScale(), c.scale);
    EXPECT_FLOAT_EQ(zombie->getSkeleton()->getScale(), c.scale);
    EXPECT_FLOAT_EQ(zombie->getBloodBar()->getScale(), c.scale);
    EXPECT_EQ(countPlays("raw/call_boss.mp3"), c.warns ? 1 : 0);
    // Fatal on a mismatch, because the block at the end uses the warning pointer.
    ASSERT_EQ(zombie->getWarning() != nullptr, c.warns);

    // The hit box of the first walking step is the type's row times the scale.
    int elapsed = framesUntilState(ObjectZombie::kStateWalk);
    // One more frame is needed because the box is still the thin one from the start until the
    // first walking step. It is added to elapsed, since the warning's time runs from the start of
    // the zombie.
    frame();
    ++elapsed;
    const auto* box = ObjectZombie::arrZombieRectCol[t];
    EXPECT_FLOAT_EQ(zombie->rectCol.size.width, static_cast<float>(box[2]) * c.scale);
    EXPECT_FLOAT_EQ(zombie->rectCol.size.height, static_cast<float>(box[3]) * c.scale);
    EXPECT_FLOAT_EQ(zombie->rectCol.origin.x, zombie->getLocationX() - static_cast<float>(box[0]) * c.scale);

    if (c.warns) {
        eng::SkeletonNode* warning = zombie->getWarning();
        EXPECT_EQ(warning->currentAnimation(), "danger");
        EXPECT_EQ(warning->getPosition(), eng::Vec2(640.0f, 384.0f));
        EXPECT_EQ(warning->getLocalZOrder(), 25);
        EXPECT_TRUE(warning->isVisible());
        // Continues the count from above, so that the total can be compared with 6 s, or 240
        // frames. The node is only hidden after that, which is why the saved pointer can still be
        // read.
        elapsed += framesUntil([&](const Seen&) { return zombie->getWarning() == nullptr; });
        EXPECT_NEAR(elapsed, 6.0f / kDt, 1.0);
        EXPECT_FALSE(warning->isVisible());
    }
}

// The two without a warning, 31 and 34, are types that types 10 and 13 change into when they die.
// Types 13 and 14 keep scale 1 even as bosses.
INSTANTIATE_TEST_SUITE_P(Types, ZombieBossTest,
                         ::testing::Values(BossCase{20, 500, 1.4f, true}, BossCase{21, 500, 1.4f, true},
                                           BossCase{24, 3500, 1.4f, true}, BossCase{27, 12000, 1.4f, true},
                                           BossCase{30, 35000, 1.4f, true}, BossCase{31, 15000, 1.4f, false},
                                           BossCase{32, 25000, 1.4f, true}, BossCase{33, 300000, 1.0f, true},
                                           BossCase{34, 600000, 1.0f, false}));

struct FormCase {
    int typeIn;
    // Type and boss flag after the change. They are separate because a boss does not always stay
    // one: 33 turns into a plain 14, while 30 turns into a boss 11.
    int nextType;
    bool nextBoss;
    int nextState;
    int nextBlood;
    bool shakesOnChange;
};

class ZombieFormTest : public ZombieTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ZombieFormTest, ChangesFormWhereItDiedAndPaysOnlyForTheLastForm) {
    const FormCase c = GetParam();
    const bool boss = c.typeIn > 15;
    zombie->setZombieBegin(c.typeIn, true, {1000.0f, 188.0f});
    frame();
    const float x = zombie->getLocationX();
    kill();
    EXPECT_EQ(zombie->state, ObjectZombie::kStateDie);
    EXPECT_EQ(zombie->getSkeleton()->currentAnimation(), "die");
    EXPECT_FALSE(zombie->isDied) << "no reward for a form that changes";
    EXPECT_TRUE(zombie->isActive);
    EXPECT_EQ(zombie->isEvent, zombie->type == 13) << "type 13 throws one last projectile";
    EXPECT_EQ(zombie->isEffectScreen, boss);
    // A boss is counted when its first form dies, although the reward has to wait for the last
    // form.
    EXPECT_EQ(ControlData::arrMisionCheck[0][0], boss ? 1 : 0);
    EXPECT_FALSE(zombie->subDamage(10));
    // Clears what the kill raised, so that change reports only what the change of form raises
    // itself.
    zombie->isEvent = zombie->isEffectScreen = false;

    Seen change;
    const int delay = framesUntil([&](const Seen& s) {
        change = s;
        return zombie->state != ObjectZombie::kStateDie;
    });
    // The first form lies dead for two seconds, 80 frames, before the next one takes its place.
    EXPECT_NEAR(delay, 2.0f / kDt, 1.0);
    EXPECT_EQ(zombie->type, c.nextType);
    EXPECT_EQ(zombie->isBoss, c.nextBoss);
    EXPECT_EQ(zombie->getBlood(), c.nextBlood);
    EXPECT_EQ(change.effect, c.shakesOnChange);
    EXPECT_FALSE(change.died);
    EXPECT_TRUE(zombie->isActive);
    EXPECT_EQ(zombie->getLocationX(), x);
    EXPECT_EQ(zombie->state, c.nextState);
    EXPECT_TRUE(zombie->getSkeleton()->isVisible());

    // Type 11 has to finish appearing first. Type 14 already walks, so for it this is a single
    // frame.
    framesUntilState(ObjectZombie::kStateWalk);
    kill();
    // Read straight after the kill with no frame between, as frame() would clear the flag.
    EXPECT_TRUE(zombie->isDied) << "the last form pays the reward";
    EXPECT_FALSE(zombie->isActive);
}

INSTANTIATE_TEST_SUITE_P(Types, ZombieFormTest,
                         ::testing::Values(FormCase{13, 14, false, ObjectZombie::kStateWalk, 600000, true},
                                           FormCase{33, 14, false, ObjectZombie::kStateWalk, 600000, true},
                                           FormCase{10, 11, false, ObjectZombie::kStateAppear, 3000, false},
                                           FormCase{30, 11, true, ObjectZombie::kStateAppear, 15000, true}));

TEST_F(ZombieTest, OnlyTheFigureOfTheCurrentFormShows) {
    zombie->setZombieBegin(10, false, {});
    // Saved before the kill, because getSkeleton returns another node once the type has changed.
    // The old figure is hidden but still exists, so it can be checked.
    eng::SkeletonNode* first = zombie->getSkeleton();
    kill();
    framesUntilState(ObjectZombie::kStateAppear);
    EXPECT_NE(zombie->getSkeleton(), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(zombie->getSkeleton()->isVisible());
    EXPECT_EQ(zombie->getSkeleton()->getParent(), layer);
    EXPECT_EQ(zombie->getSkeleton()->getLocalZOrder(), 4);
}

TEST_F(ZombieTest, AGiantsDeathPulsesTheLayerAndSettlesBackAtScaleOne) {
    startAtStopLine(14);
    kill();
    EXPECT_TRUE(zombie->isDied);
    float largest = 1.0f;
    // 0.9 s are 36 frames. The loop stops one short, to stay within the pulse, and the two frames
    // after it leave room for rounding before the scale must be back at 1.
    for (int i = 0; i < framesFor(0.9f) - 1; ++i) {
        frame();
        largest = std::max(largest, layer->getScale());
        // About the screen's centre, so that the corner buttons stay on the screen.
        const eng::Vec2 centre = layer->convertToWorldSpace({eng::kDesignWidth / 2, eng::kDesignHeight / 2});
        // Scaling about a corner would push the centre away. It stays put only if the layer's
        // position is shifted along with its scale, and that shift must be gone at the end too.
        EXPECT_NEAR(centre.x, eng::kDesignWidth / 2, 0.01f);
        EXPECT_NEAR(centre.y, eng::kDesignHeight / 2, 0.01f);
    }
    // largest starts at 1, so without this lower bound a layer that never pulsed would pass.
    EXPECT_GT(largest, 1.02f);
    EXPECT_LE(largest, 1.05f);
    frame();
    frame();
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    EXPECT_NEAR(layer->getPositionX(), 0.0f, 0.01f);
    EXPECT_NEAR(layer->getPositionY(), 0.0f, 0.01f);
}

struct EarlyCase {
    int type;
    std::vector<float> eventTimes;  // seconds after the zombie stopped
};

class ZombieEarlyEventTest : public ZombieTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(ZombieEarlyEventTest, BigTypesAndTheHealerStrikeEarlyOnce) {
    const EarlyCase c = GetParam();
    startAtStopLine(c.type);
    // framesUntil counts from the previous event, so the counts are summed to get the time since
    // the stop.
    int t = 0;
    for (float expected : c.eventTimes) {
        t += framesUntil([](const Seen& s) { return s.event; });
        // The tolerance is a little more than one frame.
        EXPECT_NEAR(static_cast<float>(t) * kDt, expected, 0.03f) << "type " << c.type;
    }
}

// Types 9, 13 and 14 strike once ahead of their interval, and the regular strikes keep their own
// rhythm: type 9 at 2.7 s, then at 4.0 and 8.0. Type 0 has no early strike and serves as the
// comparison.
INSTANTIATE_TEST_SUITE_P(Types, ZombieEarlyEventTest,
                         ::testing::Values(EarlyCase{9, {2.7f, 4.0f, 8.0f}}, EarlyCase{13, {0.6f, 1.8f, 3.6f}},
                                           EarlyCase{14, {0.6f, 2.6f, 5.2f}}, EarlyCase{0, {0.5f, 1.0f, 1.5f}}));

TEST_F(ZombieTest, AHealerKilledBeforeItsEarlyEventNeverStrikes) {
    startAtStopLine(9);
    // One second in, the early strike at 2.7 s is still to come. The three seconds watched after
    // the kill run past that moment.
    for (int i = 0; i < framesFor(1.0f); ++i) frame();
    kill();
    zombie->isDied = false;
    EXPECT_EQ(framesUntil([](const Seen& s) { return s.event; }, framesFor(3.0f)), -1);
}

struct HealCase {
    int type;
    int hit;   // damage taken before the heal
    int heal;  // negative amount
    int expectBlood;
    bool showsEffect;
};

class ZombieHealTest : public ZombieTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(ZombieHealTest, HealingAddsTheWholeAmountUnlessFullOrTypeFive) {
    const HealCase c = GetParam();
    zombie->setZombieBegin(c.type, false, {});
    frame();
    if (c.hit > 0) {
        ASSERT_TRUE(zombie->subDamage(c.hit));
    }
    // A heal returns true even when it adds nothing, so the result does not tell whether the blood
    // changed.
    EXPECT_TRUE(zombie->subDamage(c.heal));
    EXPECT_EQ(zombie->getBlood(), c.expectBlood);
    ASSERT_EQ(zombie->getHealEffect() != nullptr, c.showsEffect);
    if (c.showsEffect) {
        EXPECT_EQ(zombie->getHealEffect()->currentAnimation(), "heal_zombie");
        EXPECT_EQ(zombie->getHealEffect()->getPosition(), zombie->getSkeleton()->getPosition());
        // The bar stops at 100 percent even when the blood is above its maximum, as with 250 of
        // 100.
        EXPECT_EQ(zombie->getBloodBar()->getPercentage(), 100.0f);
    }
}

// Healing is not cut off at the maximum: 100 - 50 + 200 = 250. With INT_MIN the amount cannot even
// be negated as an int, and the sum would exceed the range, so the blood must end at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Cases, ZombieHealTest,
                         ::testing::Values(HealCase{0, 50, -200, 250, true},           // past the maximum
                                           HealCase{1, 0, -200, 10000, false},         // full
                                           HealCase{0, 0, -200, 100, false},           // full
                                           HealCase{5, 50, -200, 200, false},          // type 5 is never healed
                                           HealCase{0, 50, INT_MIN, INT_MAX, true}));  // saturates, no overflow

TEST_F(ZombieTest, TheHealEffectShowsOneAndAHalfSecondsAndIsNotDoubled) {
    zombie->setZombieBegin(0, false, {});
    ASSERT_TRUE(zombie->subDamage(60));
    EXPECT_TRUE(zombie->subDamage(-10));
    eng::SkeletonNode* effect = zombie->getHealEffect();
    ASSERT_NE(effect, nullptr);
    // Half a second, so the second heal arrives while the first effect is still showing.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(zombie->subDamage(-10));
    EXPECT_EQ(zombie->getBlood(), 60);
    const int shown = framesUntil([&](const Seen&) { return zombie->getHealEffect() == nullptr; });
    // The effect lasts 60 frames from the first heal. Had the second one restarted it, the total
    // would be about 80.
    EXPECT_NEAR(20 + shown, 1.5f / kDt, 2.0) << "the second heal neither restarts nor doubles it";
    EXPECT_FALSE(effect->isVisible());
    EXPECT_TRUE(zombie->subDamage(-10));
    // The same node is shown again instead of a new one being made.
    EXPECT_EQ(zombie->getHealEffect(), effect);
}

TEST_F(ZombieTest, AHitStopsTheWalkForATenthOfASecondAndAnotherHitDoesNotExtendIt) {
    std::vector<int> stills;
    // The value is the frame before which the second hit lands. Since i starts at 1, -1 never
    // matches and that run has a single hit.
    for (int second : {-1, 2}) {
        zombie->setZombieBegin(0, false, {});
        frame();
        ASSERT_TRUE(zombie->subDamage(1));
        const float x = zombie->getLocationX();
        int still = 0;
        // Runs until x changes, so still also counts the frame that moves again. The limit of 20
        // ends the test if the zombie never does.
        for (int i = 1; zombie->getLocationX() == x; ++i) {
            if (i == second) {
                ASSERT_TRUE(zombie->subDamage(1));
            }
            frame();
            ++still;
            ASSERT_LT(still, 20);
        }
        stills.push_back(still);
    }
    // The pause covers 0.1 s: the zombie moves again on the fifth or sixth frame after the hit.
    EXPECT_NEAR(stills[0], 5.5, 0.5);
    // A pause that began anew with the second hit, one frame after the first, would make this
    // count larger.
    EXPECT_EQ(stills[1], stills[0]) << "a hit during the pause does not extend it";
}

struct BarCase {
    int type;
    bool attacking;
    // Whether the bar is at the zombie right after the hit, before any frame has run.
    bool movesAtOnce;
};

class ZombieBarTest : public ZombieTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ZombieBarTest, TheBarFollowsTheZombieOnceHurt) {
    const BarCase c = GetParam();
    if (c.attacking) {
        startAtStopLine(c.type);
    } else {
        zombie->setZombieBegin(c.type, true, {1200.0f, 188.0f});
        framesUntilState(ObjectZombie::kStateWalk);
    }
    ASSERT_TRUE(zombie->subDamage(10));
    const auto* off = ObjectZombie::arrZombiePosBlood[c.type];
    const eng::Vec2 atZombie{zombie->getLocationX() + static_cast<float>(off[0]),
                             zombie->getLocationY() + static_cast<float>(off[1])};
    EXPECT_TRUE(zombie->isBarShown());
    // Compared before the next frame, so only what subDamage did can be seen here.
    EXPECT_EQ(zombie->getBloodBar()->getPosition() == atZombie, c.movesAtOnce);
    for (int i = 0; i < 10; ++i) frame();
    const eng::Vec2 now{zombie->getLocationX() + static_cast<float>(off[0]),
                        zombie->getLocationY() + static_cast<float>(off[1])};
    const bool follows = zombie->getBloodBar()->getPosition() == now;
    // A walking zombie's bar catches up within the ten frames. One hit while attacking is at the
    // zombie only if the hit itself moved it there, as for types 11 and 14 but not for type 0.
    EXPECT_EQ(follows, c.movesAtOnce || !c.attacking);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZombieBarTest,
                         ::testing::Values(BarCase{0, true, false}, BarCase{11, true, true}, BarCase{14, true, true},
                                           BarCase{0, false, false}, BarCase{3, false, false}));

class ZombieBadTypeTest : public ZombieTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZombieBadTypeTest, ATypeWithoutATableRowSpawnsNothing) {
    zombie->setZombieBegin(GetParam(), false, {});
    EXPECT_FALSE(zombie->isExits());
    EXPECT_FALSE(zombie->isActive);
    // Updating a zombie whose start was refused must do no harm.
    frame();

    // On a zombie in play it changes nothing either.
    zombie->setZombieBegin(3, false, {});
    frame();
    const float x = zombie->getLocationX();
    zombie->setZombieBegin(GetParam(), false, {});
    EXPECT_EQ(zombie->type, 3);
    EXPECT_EQ(zombie->state, ObjectZombie::kStateWalk);
    // Type, state, place and blood must all survive, so the type has to be checked before anything
    // is written.
    EXPECT_EQ(zombie->getLocationX(), x);
    EXPECT_EQ(zombie->getBlood(), 400);
}

// All lie outside 0 to 14 and 20 to 34. The values next to those ranges catch a limit that is off
// by one, and INT_MIN would overflow if 20 were subtracted before the check.
INSTANTIATE_TEST_SUITE_P(Values, ZombieBadTypeTest, ::testing::Values(50, 15, 16, 19, 35, 49, -1, -21, 1000, INT_MIN));

TEST_F(ZombieTest, DeadAndFreeZombiesTakeNoHits) {
    zombie->setZombieBegin(0, false, {});
    kill();
    EXPECT_TRUE(zombie->isDied);
    EXPECT_FALSE(zombie->subDamage(10));
    // Healing is refused as well, so a zombie that is dying cannot be brought back.
    EXPECT_FALSE(zombie->subDamage(-10));
    framesUntil([&](const Seen&) { return !zombie->isExits(); });
    EXPECT_FALSE(zombie->subDamage(10));
    // A free zombie is reused by the next start, fresh.
    zombie->setZombieBegin(0, false, {});
    EXPECT_EQ(zombie->getBlood(), 100);
    EXPECT_TRUE(zombie->subDamage(10));
}

TEST_F(ZombieTest, AZombieTakenOffTheLayerTakesItsFiguresAlongAndTheLayerTearsDownCleanly) {
    ObjectZombie* other = ObjectZombie::create(layer);
    other->setZombieBegin(24, false, {});
    // Taken before this zombie starts. That the difference is still nineteen shows that its nodes,
    // the heal effect and the warning included, exist from creation, and that starting adds none.
    const size_t before = layer->getChildren().size();
    zombie->setZombieBegin(33, false, {});
    // The hit must come before the heal, because a zombie at full blood shows no heal effect.
    ASSERT_TRUE(zombie->subDamage(10));
    ASSERT_TRUE(zombie->subDamage(-1));
    ASSERT_NE(zombie->getHealEffect(), nullptr);
    zombie->removeFromLayer();
    qmtest::runFrames(1);
    // Its placeholder, bar, fifteen figures, heal effect and warning.
    EXPECT_EQ(layer->getChildren().size(), before - 19);
    // The zombie that stays must still update after its neighbour has left the layer.
    other->updateSchedule(kDt);
    EXPECT_TRUE(other->isExits());
    eng::Director::instance().reset();  // the layer goes with the other zombie still on it
}

TEST_F(ZombieTest, AnEmptySkeletonCacheStillPlaysTheGameLogically) {
    ControlData::skeleRendererCache.clear();
    ObjectZombie* bare = ObjectZombie::create(layer);
    // The fixture's helpers work on this member, so it is pointed at the zombie that was created
    // with the empty cache. The one from SetUp already had its figures.
    zombie = bare;
    zombie->setZombieBegin(0, false, {});
    // The same 10.8 s and 0.5 s as with figures, so timing must not depend on an animation being
    // there.
    EXPECT_NEAR(framesUntilState(ObjectZombie::kStateAttack), 10.8f / kDt, 1.0);
    EXPECT_NEAR(framesUntil([](const Seen& s) { return s.event; }), 0.5f / kDt, 1.0);
    kill();
    EXPECT_TRUE(zombie->isDied);
    framesUntil([&](const Seen&) { return !zombie->isExits(); });
    EXPECT_FALSE(zombie->isExits());
}

TEST_F(ZombieTest, ABattleOfThirtyZombiesAllocatesNothing) {
    ControlAudio::isMusic = false;   // the test audio player records calls on the heap
    ControlAudio::runSoundButton();  // the sound table is built once, on first use
    std::vector<ObjectZombie*> pool{zombie};
    // The pool is complete before counting starts, so neither its growth nor the creation of the
    // zombies is counted.
    for (int i = 1; i < 30; ++i) pool.push_back(ObjectZombie::create(layer));
    // Plain types, bosses, types that change form and three that have no table row, so the refused
    // start is covered too. The 18 used as divisor below is the length of this list.
    const int types[] = {0, 1, 2, 3, 5, 9, 10, 11, 12, 13, 14, 24, 30, 33, 21, 50, 15, -4};

    battletest::startCountingAllocations();
    for (int i = 0; i < 30; ++i) {
        pool[i]->setZombieBegin(types[i % 18], i % 3 == 0, {900.0f, 188.0f});
    }
    for (int f = 0; f < framesFor(30.0f); ++f) {
        for (int i = 0; i < 30; ++i) {
            ObjectZombie* z = pool[i];
            z->updateSchedule(kDt);
            z->isEvent = z->isDied = z->isEffectScreen = false;
            // Each zombie is touched every seventh frame, shifted by its index. When f is a
            // multiple of 3 it is healed by 50, otherwise hit for 3000, which kills the weaker
            // types quickly and wears down the rest.
            if ((f + i) % 7 == 0) z->subDamage(f % 3 == 0 ? -50 : 3000);
            // A freed zombie starts again at once with a type that depends on the frame, so the
            // pool goes through many types in the 1200 frames. If the type has no row, it stays
            // free and tries the next one a frame later.
            if (!z->isExits()) z->setZombieBegin(types[(f + i) % 18], false, {});
        }
    }
    EXPECT_EQ(battletest::stopCountingAllocations(), 0);
}

}  // namespace
