/*
 * Runs the robot on a bare battle layer, without the battle around it, and checks its figures,
 * aim, rate of fire, gun changes, blood and use of the heap. The profile values and static
 * multipliers a case needs are set first, since the robot takes its gun, body and levels from the
 * store when it is created. Time then passes by hand, one fixed step per call, while touches go in
 * between the steps. A shot shows as a raised fire flag, which the fixture's helpers read and
 * lower again, so each shot is counted once. The figures' own animations move only when the
 * director's frames are run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "tests/game/battle/ActorTestKit.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

// The length of one step: 40 steps make a second. Time limits below are written as multiples of
// it, because a timer can only be seen to run out on a whole step.
constexpr float kDt = 0.025f;

class RobotTest : public ::testing::Test {
protected:
    // The order matters: the game is reset first, then the skeleton cache is filled, so that
    // robots created later find their figures in it.
    void SetUp() override {
        qmtest::resetGame();
        battletest::fillSkeletonCache();
        layer = battletest::runBattleLayer();
    }
    void TearDown() override { qmtest::clearGame(); }

    // A robot with a gun (and its level) in hand.
    ObjectRobot* makeRobot(int gun = 0, int level = -1) {
        // Stored before create(), which reads it. A level of -1 writes nothing and leaves the gun
        // at the level the profile already gives it.
        eng::Services::store().setInt("zt", gun);
        if (level >= 0) ControlData::setGunLevel(gun, level);
        return ObjectRobot::create(layer);
    }
    // One frame as the battle runs it: the robot's step, then the battle reads and clears the fire flag.
    bool frame(ObjectRobot* r) {
        r->updateSchedule(kDt);
        // The flag is lowered here as the battle would do it; left up, it would be reported again
        // as a shot in the next step.
        const bool fired = r->isFire;
        r->isFire = false;
        return fired;
    }
    // Returns whether the touch fired, not whether it was accepted. updateTouch() must accept it
    // even when nothing is fired, as with a point on the robot, a gun still waiting or a fallen
    // robot.
    bool touch(ObjectRobot* r, eng::Vec2 p) {
        EXPECT_TRUE(r->updateTouch(false, p));
        const bool fired = r->isFire;
        r->isFire = false;
        return fired;
    }

    eng::Layer* layer = nullptr;
};

TEST_F(RobotTest, CreateBuildsTheFiguresAndTheHealthBarFromTheProfile) {
    eng::Services::store().setInt("zu", 2);
    // Body 2 at level 3 gives the 29000 blood below, and gun 7 at level 2 gives the 0.24 s
    // interval.
    ControlData::setBodyLevel(2, 3);
    ObjectRobot* r = makeRobot(7, 2);
    EXPECT_EQ(r->getParent(), layer);
    EXPECT_EQ(r->varGun, 7);
    EXPECT_FLOAT_EQ(r->getFireInterval(), 0.24f);
    EXPECT_EQ(r->getBlood(), 29000);
    EXPECT_EQ(r->getBloodMax(), 29000);
    EXPECT_FALSE(r->isFire);
    EXPECT_FALSE(r->isDead);
    EXPECT_EQ(r->getGunState(), ObjectRobot::kGunReady);

    struct Figure {
        eng::SkeletonNode* node;
        eng::Vec2 at;
        int z;
        const char* skin;
    };
    // Body skins are numbered from one and gun skins from zero: body 2 wears character_03, while
    // gun 7 wears gun_07. The z orders put the gun in front of body and base, and the flash at 3
    // in front of the gun.
    for (const Figure& f : {Figure{r->getBaseSkeleton(), {180, 192}, 1, "default"},
                            Figure{r->getBodySkeleton(), {180, 336}, 1, "character_03"},
                            Figure{r->getGunSkeleton(), {180, 448}, 2, "gun_07"}}) {
        ASSERT_NE(f.node, nullptr);
        EXPECT_EQ(f.node->getParent(), layer);
        EXPECT_EQ(f.node->getPosition(), f.at);
        EXPECT_EQ(f.node->getLocalZOrder(), f.z);
        EXPECT_EQ(f.node->currentSkin(), f.skin);
        EXPECT_EQ(f.node->currentAnimation(), "idle");
        EXPECT_TRUE(f.node->isLooping());
    }
    ASSERT_NE(r->getShotEffect(), nullptr);
    EXPECT_EQ(r->getShotEffect()->getLocalZOrder(), 3);
    EXPECT_FALSE(r->getShotEffect()->isVisible()) << "no flash until the first shot";
    ASSERT_NE(r->getHealthBar(), nullptr);
    EXPECT_EQ(r->getHealthBar()->getParent(), r);
    EXPECT_EQ(r->getHealthBar()->getPercentage(), 100.0f);
    EXPECT_EQ(r->getHealthBar()->getWorldPosition(), eng::Vec2(204.0f, 720.0f));
}

// A stored level of -1 means that no level is written, so the profile's own starting level counts.
struct BloodCase {
    int bodyStored;
    int levelStored;
    float ratio;
    int blood;
};

class RobotBloodTest : public RobotTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(RobotBloodTest, StartingBloodIsTheBodysTimesTheMultiplier) {
    const BloodCase c = GetParam();
    eng::Services::store().setInt("zu", c.bodyStored);
    // Written straight to the store under the body's key, so that a damaged level such as 99 can
    // get in.
    if (c.levelStored >= 0) eng::Services::store().setInt("ze" + std::to_string(c.bodyStored), c.levelStored);
    // Set before the robot is created, because the starting blood is multiplied then: 6000 * 1.2
    // gives 7200, and 82000 * 1.2 gives 98400.
    ObjectRobot::ratioBlood = c.ratio;
    ObjectRobot* r = makeRobot();
    EXPECT_EQ(r->getBlood(), c.blood);
    EXPECT_EQ(r->getBloodMax(), c.blood);
}

INSTANTIATE_TEST_SUITE_P(Cases, RobotBloodTest,
                         ::testing::Values(BloodCase{0, -1, 1.2f, 7200},  // body 0 is at level 5 from the start
                                           BloodCase{0, -1, 1.0f, 6000}, BloodCase{1, 2, 1.0f, 12000},
                                           BloodCase{4, 5, 1.2f, 98400},
                                           BloodCase{4, 99, 1.0f, 82000},    // a damaged level reads as the top row
                                           BloodCase{9, -1, 1.0f, 6000},     // a damaged body reads as body 0
                                           BloodCase{-3, -1, 1.0f, 6000}));  // ... or body 0

// When aims is false, the muzzle is not compared and the gun must keep its angle of 0.
struct AimCase {
    eng::Vec2 touch;
    bool aims;
    eng::Vec2 muzzle;
    float angle;
};

class RobotAimTest : public RobotTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(RobotAimTest, TheMuzzleSitsEightyPointsAlongTheAimAndTheGunTurnsToIt) {
    const AimCase c = GetParam();
    ObjectRobot* r = makeRobot();
    const bool fired = touch(r, c.touch);
    EXPECT_EQ(fired, c.aims);
    EXPECT_EQ(r->isAimUpdated, c.aims);
    // A touch that does not aim must leave no trace: no turn and no remembered aim point, which a
    // missile gun would otherwise go on firing at.
    if (!c.aims) {
        EXPECT_EQ(r->getGunSkeleton()->getRotation(), 0.0f);
        EXPECT_EQ(r->getLastAimPoint(), eng::Vec2());
        return;
    }
    EXPECT_NEAR(r->posMuzzle.x, c.muzzle.x, 1e-3);
    EXPECT_NEAR(r->posMuzzle.y, c.muzzle.y, 1e-3);
    // The aim is measured from the gun's place at {180, 448}, not from the robot's feet or from
    // the muzzle.
    EXPECT_EQ(r->vecAim, c.touch - eng::Vec2(180.0f, 448.0f));
    EXPECT_EQ(r->posTarget, c.touch);
    EXPECT_NEAR(r->getGunSkeleton()->getRotation(), c.angle, 1e-3);
    EXPECT_EQ(r->getGunSkeleton()->currentAnimation(), "shoot");
    EXPECT_FALSE(r->getGunSkeleton()->isLooping());
    // The flash plays at the muzzle, turned with the gun.
    EXPECT_TRUE(r->getShotEffect()->isVisible());
    EXPECT_EQ(r->getShotEffect()->getPosition(), r->posMuzzle);
    EXPECT_NEAR(r->getShotEffect()->getRotation(), c.angle, 1e-3);
}

// Scales the aim {101, 100} to a length of 80. Its own length is about 142.13, so the factor is
// about 0.563 and the muzzle lands near {236.9, 504.3}.
const float kDiag = 80.0f / std::sqrt(101.0f * 101.0f + 100.0f * 100.0f);

// The angle is atan2(x, y) of the aim in degrees, less 90, so straight right is 0, upward is
// negative and downward is positive. For the aim {300, -400} the length is 500, the factor is 80 /
// 500 = 0.16, the muzzle offset is {48, -64} and the angle is about 143.13 - 90 = 53.13. The pair
// 280 and 281 pins the edge from which a touch aims.
INSTANTIATE_TEST_SUITE_P(
    Cases, RobotAimTest,
    ::testing::Values(AimCase{{1000.0f, 448.0f}, true, {260.0f, 448.0f}, 0.0f},
                      AimCase{{280.0f, 548.0f}, false, {}, 0.0f},  // on the robot: x 280 and less never aims
                      AimCase{{100.0f, 448.0f}, false, {}, 0.0f},
                      AimCase{{281.0f, 548.0f},
                              true,
                              {180.0f + 101.0f * kDiag, 448.0f + 100.0f * kDiag},
                              static_cast<float>(std::atan2(101.0, 100.0) * 57.29578 - 90.0)},
                      AimCase{{180.0f + 300.0f, 448.0f - 400.0f},
                              true,
                              {180.0f + 48.0f, 448.0f - 64.0f},
                              static_cast<float>(std::atan2(300.0, -400.0) * 57.29578 - 90.0)}));

// Checks the direction of the turn against a plain number, so that a wrong sign in the formula
// used by the table above would show. The exact angle is about -44.7.
TEST_F(RobotTest, UpAndRightIsNearMinusFortyFiveDegrees) {
    ObjectRobot* r = makeRobot();
    touch(r, {281.0f, 548.0f});
    EXPECT_NEAR(r->getGunSkeleton()->getRotation(), -45.0f, 0.5f);
}

struct IntervalCase {
    int gun;
    int level;
    float interval;
};

class RobotIntervalTest : public RobotTest, public ::testing::WithParamInterface<IntervalCase> {};

// A touch that comes too early must still turn the gun, just without a shot. The loop therefore
// checks the angle after each refused touch and stops at the first one that fires.
TEST_P(RobotIntervalTest, ATouchBeforeTheIntervalHasPassedOnlyTurnsTheGun) {
    const IntervalCase c = GetParam();
    ObjectRobot* r = makeRobot(c.gun, c.level);
    EXPECT_FLOAT_EQ(r->getFireInterval(), c.interval);
    ASSERT_TRUE(touch(r, {1000.0f, 448.0f}));

    // Touch every frame: the next shot comes on the first touch after the interval has passed.
    int frames = 0;
    for (;;) {
        ASSERT_FALSE(frame(r));
        ++frames;
        // The touch climbs one point per step, so the expected angle differs each time and a gun
        // that stopped turning would be noticed.
        const float y = 448.0f + static_cast<float>(frames);
        if (touch(r, {1000.0f, y})) break;
        EXPECT_NEAR(r->getGunSkeleton()->getRotation(), std::atan2(820.0f, y - 448.0f) * 57.29578f - 90.0f, 1e-3);
        // Ends the loop after 5 s of steps if the gun never fires again.
        ASSERT_LT(frames, 200);
    }
    // Together the two checks allow the first step at or after the interval, or the one following
    // it. For 0.20 s that is step 8 (0.200) or step 9 (0.225); step 7 (0.175) is too early and
    // step 10 (0.250) too late.
    EXPECT_NEAR(static_cast<float>(frames) * kDt, c.interval, kDt * 1.01f);
    EXPECT_GT(static_cast<float>(frames) * kDt, c.interval - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Guns, RobotIntervalTest,
                         ::testing::Values(IntervalCase{0, 5, 0.20f}, IntervalCase{0, 0, 0.30f},
                                           IntervalCase{3, 1, 0.42f}, IntervalCase{5, 0, 1.28f},
                                           IntervalCase{11, 4, 0.12f}, IntervalCase{15, 5, 1.18f}));

TEST_F(RobotTest, TheGunGoesBackToIdleWhenTheIntervalEnds) {
    ObjectRobot* r = makeRobot(0, 5);
    touch(r, {1000.0f, 448.0f});
    // Nine steps make 0.225 s, just past this gun's interval of 0.20 s.
    for (int i = 0; i < 9; ++i) frame(r);
    EXPECT_EQ(r->getGunState(), ObjectRobot::kGunReady);
    EXPECT_EQ(r->getGunSkeleton()->currentAnimation(), "idle");
    EXPECT_TRUE(r->getGunSkeleton()->isLooping());
}

class RobotMissileTest : public RobotTest, public ::testing::WithParamInterface<int> {};

// After a single touch these guns keep firing at the remembered point, with no further input.
TEST_P(RobotMissileTest, AMissileGunFiresAgainAtTheLastAimEveryIntervalPlusHalfASecond) {
    const int gun = GetParam();
    ObjectRobot* r = makeRobot(gun, 2);
    const float interval = r->getFireInterval();
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(frame(r)) << "no repeat fire before the first aim";

    ASSERT_TRUE(touch(r, {900.0f, 600.0f}));
    // Lowered by hand so that each repeated shot must raise it anew; the same is done after every
    // shot in the loop.
    r->isAimUpdated = false;
    std::vector<int> shots;
    // 400 steps are 10 s, time enough for the five shots asked for below.
    for (int f = 1; f <= 400; ++f) {
        if (frame(r)) {
            shots.push_back(f);
            EXPECT_EQ(r->posTarget, eng::Vec2(900.0f, 600.0f));
            EXPECT_TRUE(r->isAimUpdated);
            r->isAimUpdated = false;
        }
    }
    ASSERT_GE(shots.size(), 5u);
    // Step 0 is the touch itself, so the first repeat is measured from the aimed shot and the
    // later ones from the shot before.
    int previous = 0;
    for (int s : shots) {
        EXPECT_NEAR(static_cast<float>(s - previous) * kDt, interval + 0.5f, 2.5f * kDt);
        previous = s;
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, RobotMissileTest, ::testing::Values(4, 9, 14));

// The counterpart of the missile test: an aimed shot followed by 10 s of steps without a touch
// must give no second one.
TEST_F(RobotTest, OtherGunsNeverFireOnTheirOwn) {
    ObjectRobot* r = makeRobot(3, 1);
    ASSERT_TRUE(touch(r, {900.0f, 600.0f}));
    for (int f = 0; f < 400; ++f) ASSERT_FALSE(frame(r));
}

TEST_F(RobotTest, SwitchingAwayFromAFiringLaserWaitsForItsIntervalAndKeepsTheFirstRequest) {
    ObjectRobot* r = makeRobot(5, 0);
    ASSERT_TRUE(touch(r, {1000.0f, 448.0f}));
    EXPECT_FALSE(r->getShotEffect()->isVisible()) << "lasers play no flash";
    EXPECT_EQ(r->getGunSkeleton()->currentAnimation(), "shoot_laser");

    // False means that the gun was not changed at once. This request is kept for later, and the
    // one for gun 2 must not replace it.
    EXPECT_FALSE(r->changeGun(0));
    EXPECT_FALSE(r->changeGun(2)) << "a second request in that time is dropped";
    EXPECT_TRUE(r->isGunChangePending());
    EXPECT_EQ(r->getPendingGun(), 0);
    EXPECT_EQ(r->varGun, 5);

    int frames = 0;
    while (r->varGun == 5) {
        frame(r);
        ++frames;
        ASSERT_LT(frames, 200);
    }
    // Ready once the timer passes 1.28 s; the change comes in the first ready frame after that.
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 1.28f + kDt, 1.5f * kDt);
    EXPECT_EQ(r->varGun, 0);
    EXPECT_FALSE(r->isGunChangePending());
    EXPECT_EQ(r->getGunSkeleton()->currentSkin(), "gun_00");
    // No level was set for gun 0 here, so it has the interval of its starting level, the same 0.20
    // s as level 5 in the interval table.
    EXPECT_FLOAT_EQ(r->getFireInterval(), 0.2f);
    EXPECT_TRUE(touch(r, {1000.0f, 448.0f}));
}

TEST_F(RobotTest, SwitchingFromAnyOtherGunIsImmediateAndTheNewGunCanFireAtOnce) {
    ObjectRobot* r = makeRobot(0, 5);
    ASSERT_TRUE(touch(r, {800.0f, 600.0f}));
    const float rotation = r->getGunSkeleton()->getRotation();
    EXPECT_TRUE(r->changeGun(12));
    EXPECT_EQ(r->varGun, 12);
    // No step has run since the shot, so the old gun's interval was still open; the change must
    // end it instead of handing it on to the new gun.
    EXPECT_EQ(r->getGunState(), ObjectRobot::kGunReady);
    EXPECT_EQ(r->getGunSkeleton()->currentSkin(), "gun_12");
    EXPECT_EQ(r->getGunSkeleton()->currentAnimation(), "idle");
    EXPECT_EQ(r->getGunSkeleton()->getRotation(), rotation) << "the gun keeps its aim";
    EXPECT_FLOAT_EQ(r->getFireInterval(), 0.28f);  // gun 12 at its level 0
    EXPECT_TRUE(touch(r, {800.0f, 600.0f}));
}

TEST_F(RobotTest, ChangingToTheGunInHandOrToANumberThatIsNoGunChangesNothing) {
    ObjectRobot* r = makeRobot(5, 0);
    // Gun 5 is the one in hand. The others lie outside the guns' range, with -1 and 16 right at
    // its two edges.
    for (int g : {5, -1, 16, 99, -100}) {
        EXPECT_FALSE(r->changeGun(g)) << g;
        EXPECT_EQ(r->varGun, 5);
        EXPECT_FALSE(r->isGunChangePending());
    }
    // A laser that has just fired is the state in which a change is put off, so a wrong number
    // could be kept here and take effect later.
    touch(r, {1000.0f, 448.0f});
    EXPECT_FALSE(r->changeGun(-1));
    EXPECT_FALSE(r->isGunChangePending()) << "no pending change to a gun that does not exist";
}

struct HitCase {
    float ratio;
    int hit;
    int bloodLost;
    float barPercent;  // of the 6000 blood a new robot has, in whole percent
};

class RobotHitTest : public RobotTest, public ::testing::WithParamInterface<HitCase> {};

// The blood left is truncated after the multiplied hit is taken away: 6000 - 6.3 leaves 5993.
TEST_P(RobotHitTest, AHitTakesTheAmountTimesTheMultiplier) {
    const HitCase c = GetParam();
    ObjectRobot::ratioZombieDamage = c.ratio;
    ObjectRobot* r = makeRobot();
    // A negative hit must not heal: -50 leaves the blood and the bar as they were.
    r->subZombieDamage(c.hit);
    EXPECT_EQ(r->getBloodMax() - r->getBlood(), c.bloodLost);
    frame(r);
    EXPECT_EQ(r->getBloodMax(), 6000);
    // The bar shows whole percent, rounded down: 5990 of 6000 is 99.8 and reads 99, while the last
    // point of blood reads 0 although the robot still lives.
    EXPECT_EQ(r->getHealthBar()->getPercentage(), c.barPercent);
}

INSTANTIATE_TEST_SUITE_P(Cases, RobotHitTest,
                         ::testing::Values(HitCase{0.9f, 10, 9, 99.0f}, HitCase{1.0f, 10, 10, 99.0f},
                                           HitCase{0.9f, 7, 7, 99.0f}, HitCase{1.0f, 0, 0, 100.0f},
                                           HitCase{1.0f, -50, 0, 100.0f}, HitCase{0.9f, 1, 1, 99.0f},
                                           HitCase{1.0f, 1500, 1500, 75.0f}, HitCase{1.0f, 5999, 5999, 0.0f}));

TEST_F(RobotTest, TheRobotDiesAtZeroAndStaysDown) {
    ObjectRobot* r = makeRobot();
    r->subZombieDamage(5999);
    EXPECT_FALSE(r->isDead);
    // The largest int against a single point of blood: the result must stop at 0 and neither go
    // below it nor wrap round.
    r->subZombieDamage(2147483647);
    EXPECT_TRUE(r->isDead);
    EXPECT_EQ(r->getBlood(), 0);
    for (eng::SkeletonNode* f : {r->getBodySkeleton(), r->getBaseSkeleton(), r->getGunSkeleton()}) {
        EXPECT_EQ(f->currentAnimation(), "die");
        EXPECT_FALSE(f->isLooping());
    }
    // Lets the fall get under way, so that a restart by the next hit would show as a changed
    // animation time.
    qmtest::runFrames(10);
    const float fallen = r->getBodySkeleton()->animationTime();
    EXPECT_GT(fallen, 0.0f);
    r->subZombieDamage(100);
    EXPECT_EQ(r->getBlood(), 0);
    EXPECT_EQ(r->getBodySkeleton()->animationTime(), fallen) << "a later hit does not restart the fall";
    frame(r);
    EXPECT_EQ(r->getHealthBar()->getPercentage(), 0.0f);
}

// With 30 blood lost, the first regain leaves 10 missing and the second may give only those 10.
TEST_F(RobotTest, TheRegainGivesTwentyBloodEveryTwentySecondsUpToTheMaximum) {
    ObjectRobot::isBootBlood = true;
    ObjectRobot* r = makeRobot();
    r->subZombieDamage(30);
    const int max = r->getBloodMax();
    std::vector<int> regains;
    int last = r->getBlood();
    // 61 s covers three regain times. Steps are recorded by a change in blood, so the third, which
    // finds nothing to fill, leaves no entry.
    for (int f = 1; f <= static_cast<int>(61.0f / kDt); ++f) {
        frame(r);
        if (r->getBlood() != last) {
            regains.push_back(f);
            last = r->getBlood();
            if (regains.size() == 1) {
                EXPECT_EQ(last, max - 10);
            }
        }
    }
    ASSERT_EQ(regains.size(), 2u) << "the third regain finds it full";
    EXPECT_NEAR(static_cast<float>(regains[0]) * kDt, 20.0f, 1.5f * kDt);
    EXPECT_NEAR(static_cast<float>(regains[1] - regains[0]) * kDt, 20.0f, 1.5f * kDt);
    EXPECT_EQ(r->getBlood(), max);
}

TEST_F(RobotTest, WithoutTheRegainBloodNeverComesBack) {
    ObjectRobot* r = makeRobot();
    r->subZombieDamage(30);
    // 41 s is long enough for two regains, had the regain been on.
    for (int f = 0; f < static_cast<int>(41.0f / kDt); ++f) frame(r);
    EXPECT_EQ(r->getBlood(), r->getBloodMax() - 30);
}

TEST_F(RobotTest, ARobotTakenOffTheLayerTakesItsFiguresAlong) {
    const size_t before = layer->getChildren().size();
    ObjectRobot* r = makeRobot();
    // The placeholder (holding the health frame and bar), base, body, flash and gun.
    EXPECT_EQ(layer->getChildren().size(), before + 5);
    r->removeFromLayer();
    // The children are counted again only after a frame has run, to let the removal take effect.
    qmtest::runFrames(1);
    EXPECT_EQ(layer->getChildren().size(), before);
}

TEST_F(RobotTest, AnEmptySkeletonCacheStillAimsFiresAndDies) {
    // Emptied before the robot is created, so it has to do without the cached figures. Shots, gun
    // changes and death must not depend on them.
    ControlData::skeleRendererCache.clear();
    ObjectRobot* r = makeRobot(4, 1);
    EXPECT_TRUE(touch(r, {900.0f, 448.0f}));
    int shots = 0;
    // 200 steps are 5 s. Gun 4 repeats by itself, so the one touch above is enough for the three
    // shots.
    for (int f = 0; f < 200; ++f) shots += frame(r);
    EXPECT_GE(shots, 3);
    EXPECT_TRUE(r->changeGun(5));
    r->subZombieDamage(100000);
    EXPECT_TRUE(r->isDead);
}

TEST_F(RobotTest, AFallenRobotTakesTouchesButNeitherTurnsNorFires) {
    ObjectRobot* r = makeRobot(0, 0);
    r->subZombieDamage(100000);
    ASSERT_TRUE(r->isDead);
    // The gun's figure may be null, so it is checked here and again before the final comparison.
    const float angle = r->getGunSkeleton() ? r->getGunSkeleton()->getRotation() : 0.0f;
    EXPECT_FALSE(touch(r, {900.0f, 700.0f}));
    // The steps after the refused touch make sure that the shot was not merely put off.
    int shots = 0;
    for (int f = 0; f < 100; ++f) shots += frame(r);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(r->isAimUpdated);
    if (r->getGunSkeleton()) {
        EXPECT_EQ(r->getGunSkeleton()->getRotation(), angle);
    }
}

TEST_F(RobotTest, AimingFiringSwitchingAndTakingHitsAllocateNothing) {
    ControlAudio::isMusic = false;   // the test audio player records calls on the heap
    ControlAudio::runSoundButton();  // the sound table is built once, on first use
    ObjectRobot::isBootBlood = true;
    ObjectRobot* r = makeRobot(4, 3);
    // The list mixes the missile guns 4 and 9, the laser 5 and others, so that both the repeat
    // fire and the laser's way of changing guns run while the heap is watched.
    const int guns[] = {4, 5, 0, 10, 2, 15, 9};

    battletest::startCountingAllocations();
    // 4000 steps are 100 s, so the regain every 20 s falls inside as well. Hits of 1 every
    // eleventh step add up to 364, far below the robot's blood, so it stays alive and keeps firing
    // to the end.
    for (int f = 0; f < 4000; ++f) {
        if (f % 3 == 0)
            r->updateTouch(false, {300.0f + static_cast<float>(f % 900), 200.0f + static_cast<float>(f % 500)});
        if (f % 50 == 0) r->changeGun(guns[(f / 50) % 7]);
        if (f % 11 == 0) r->subZombieDamage(1);
        frame(r);
        if (f % 97 == 0) r->updateTouch(true, {200.0f, 300.0f});
    }
    EXPECT_EQ(battletest::stopCountingAllocations(), 0);
}

}  // namespace
