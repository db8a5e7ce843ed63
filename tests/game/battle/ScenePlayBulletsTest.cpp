// Bullets and hits: the damage circles each family offers, the collision pass, the laser bursts
// and the damage table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

// Beam and missile expectations are measured from this point: circles 50 apart along a level beam
// lie at x 310, 360 and so on, all at y 448.
constexpr eng::Vec2 kMuzzle{260.0f, 448.0f};

class ScenePlayBulletsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(start(""));
    }
    // Fires into slot 0 (the pool is empty) and answers the bullet.
    ObjectBullet* fire(int type, eng::Vec2 from, eng::Vec2 direction, eng::Vec2 target = {1200.0f, 448.0f}) {
        play->bornBullet(type, from, direction, target);
        // Matches on type and start point, so a live bullet of the same type fired from the same
        // place in a lower slot would be returned instead. Tests that fire twice vary one of the
        // two or end the first bullet.
        for (ObjectBullet* b : access(play).arrBullet) {
            if (b->isActive && b->type == type && b->position == from) return b;
        }
        // ADD_FAILURE records the failure without leaving the function. Returning a real bullet
        // from the pool then lets the caller run on without a null pointer.
        ADD_FAILURE() << "no bullet fired";
        return access(play).arrBullet[0];
    }
    // A type-0 zombie standing at x whose hit box spans y 188 to 308.
    void zombieAt(int slot, float x, int type = 0) { battletest::placeZombie(*play, slot, type, {x, 188.0f}); }
    // The zombie pass of a frame that moves nothing: alive list, hit boxes and hit marks as a frame has them.
    void registerZombies() { play->updateZombie(0.0f); }
    // Resets the count and also stamps type -1 on the old entries, so entries past the count read
    // as empty and nothing stale is left from an earlier pass.
    void clearHits() {
        access(play).varHitCount = 0;
        for (auto& h : access(play).arrHit) h.type = -1;
    }
    int busyBursts() const {
        int n = 0;
        for (bool b : access(play).arrLaserBurstBusy) n += b;
        return n;
    }
};

// Three zombies share one spot and three circles overlap them. Slot 3 refuses the hit, slot 5
// takes it, and the pass stops there: slot 7 and the later list entries stay untouched.
TEST_F(ScenePlayBulletsTest, APlainBulletHurtsTheLowestSlotThatTakesItAndEndsThePass) {
    zombieAt(3, 800.0f, 12);  // walking type 12 ignores hits
    zombieAt(5, 800.0f);
    zombieAt(7, 800.0f);
    registerZombies();
    ObjectBullet* first = fire(0, kMuzzle, {1.0f, 0.0f});
    ObjectBullet* second = fire(1, {300.0f, 448.0f}, {1.0f, 0.0f});
    const int blood[3] = {access(play).arrZombie[3]->getBlood(), access(play).arrZombie[5]->getBlood(),
                          access(play).arrZombie[7]->getBlood()};
    clearHits();
    // Inside the hit boxes, which span y 188 to 308, so the outcome depends on slot and list order
    // and not on distance.
    const eng::Vec2 overlap{800.0f, 250.0f};
    // The list is written by hand to fix its order. An entry holds bullet type, bullet slot,
    // centre and radius; the two fired bullets sit in slots 0 and 1.
    access(play).arrHit[0] = {0, 0, overlap, 5};
    access(play).arrHit[1] = {1, 1, overlap, 5};
    access(play).arrHit[2] = {3, 2, overlap, 120};
    access(play).varHitCount = 3;
    play->updateCollisionBullet(kFrame);

    EXPECT_EQ(access(play).arrZombie[3]->getBlood(), blood[0]);
    EXPECT_EQ(blood[1] - access(play).arrZombie[5]->getBlood(), access(play).arrDamage[0]);
    EXPECT_EQ(access(play).arrZombie[7]->getBlood(), blood[2]);
    EXPECT_TRUE(access(play).arrZombieHit[5]);
    EXPECT_FALSE(first->isActive);
    // A plain bullet has nothing left to offer once it has hit, unlike a missile, which keeps this
    // flag set for a final circle.
    EXPECT_FALSE(first->isCollision);
    EXPECT_TRUE(second->isActive);  // its entry comes after the hit: next frame
}

TEST_F(ScenePlayBulletsTest, APlainBulletOffersACircleEveryFrameUntilItHitsTheGround) {
    ObjectBullet* b = fire(0, {300.0f, 250.0f}, {1.0f, -1.0f});
    int circles = 0;
    // The limit of 40 frames keeps the test finite if the bullet never lands; the check after the
    // loop then reports it.
    for (int f = 0; f < 40 && b->isActive; ++f) {
        play->updateBullet(kFrame);
        // updateBullet fills the list afresh on each call, so adding up the counts gives the
        // circles offered over the whole flight.
        circles += access(play).varHitCount;
        if (b->isActive) {
            EXPECT_EQ(access(play).arrHit[0].radius, 5);
        }
    }
    EXPECT_FALSE(b->isActive);
    EXPECT_FALSE(b->isCollision);
    EXPECT_GT(circles, 1);
    // It ended at the ground line, bursting where it was last drawn.
    EXPECT_GE(b->getBurstFigure()->getPositionY(), ObjectBullet::kGroundY);
    EXPECT_EQ(b->getBurstFigure()->currentAnimation(), ObjectBullet::arrNameExplisionAnimation[0]);
}

// One beam: its direction, how many entries the hit list holds beforehand, and how many circles
// the beam should still add.
struct BeamCase {
    eng::Vec2 direction;
    int alreadyInList;
    int circles;
};

class ScenePlayBeamTest : public ScenePlayBulletsTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(ScenePlayBeamTest, ABeamIsARowOfCirclesFiftyApartToTheGroundOrTheRightEdge) {
    const BeamCase c = GetParam();
    ObjectBullet* b = fire(5, kMuzzle, c.direction);
    // setBulletCollision takes a slot index, while fire() answers a pointer, so the index is
    // recovered from the bullet's place in the pool.
    const int slot =
        static_cast<int>(std::find(std::begin(access(play).arrBullet), std::end(access(play).arrBullet), b) -
                         std::begin(access(play).arrBullet));
    clearHits();
    // Filler entries only take up room. They let a case start near the limit of the list and show
    // that the beam appends behind them.
    for (int i = 0; i < c.alreadyInList; ++i) access(play).arrHit[i] = {0, 19, {0.0f, 0.0f}, 5};
    access(play).varHitCount = c.alreadyInList;
    // Raised by hand so the beam offers its circles now, without waiting for its first strike at
    // 0.7 s. The call must lower it again, or the same strike would be offered twice.
    b->isCollision = true;
    play->setBulletCollision(slot);
    EXPECT_FALSE(b->isCollision);
    ASSERT_EQ(access(play).varHitCount, c.alreadyInList + c.circles);
    const float length = c.direction.length();
    for (int i = 0; i < c.circles; ++i) {
        const ScenePlay::Hit& h = access(play).arrHit[c.alreadyInList + i];
        // The first circle lies 50 along the beam, not at the muzzle. Dividing by the length makes
        // the spacing independent of how long the direction vector is: for (1, -1) a step is about
        // 35.4 on each axis.
        const float g = 50.0f * static_cast<float>(i + 1);
        EXPECT_EQ(h.type, 5);
        EXPECT_EQ(h.slot, slot);
        EXPECT_EQ(h.radius, 20);
        EXPECT_NEAR(h.centre.x, kMuzzle.x + c.direction.x * g / length, 1e-3f);
        EXPECT_NEAR(h.centre.y, kMuzzle.y + c.direction.y * g / length, 1e-3f);
    }
}

// Level: 260 + 19 x 50 = 1210. Diagonal: seven steps reach y 200.5, and an eighth would fall to
// about 165, below the ground. Straight up meets neither end, so the list's limit of 28 decides,
// and with 25 entries present three more fit.
INSTANTIATE_TEST_SUITE_P(Beams, ScenePlayBeamTest,
                         ::testing::Values(BeamCase{{1.0f, 0.0f}, 0, 19},  // x 310 .. 1210
                                           BeamCase{{1.0f, -1.0f}, 0, 7},  // down to y 190
                                           BeamCase{{0.0f, 1.0f}, 0, 28},  // never ends: 28 at most
                                           BeamCase{{0.0f, 1.0f}, 25, 3},  // the list holds 28
                                           BeamCase{{1.0f, 0.0f}, 28, 0}));

// Beams may fill the list to 28, other bullets stop at 20. A bullet turned away keeps isCollision
// set, so its circle is not lost and can be offered on a later call; with 19 entries it takes
// index 19 and the flag drops.
TEST_F(ScenePlayBulletsTest, NonBeamCirclesWaitWhenTwentyAreInTheList) {
    ObjectBullet* b = fire(3, kMuzzle, {1.0f, 0.0f});
    clearHits();
    access(play).varHitCount = 20;
    play->setBulletCollision(0);
    EXPECT_EQ(access(play).varHitCount, 20);
    EXPECT_TRUE(b->isCollision);
    access(play).varHitCount = 19;
    play->setBulletCollision(0);
    EXPECT_EQ(access(play).varHitCount, 20);
    EXPECT_EQ(access(play).arrHit[19].radius, 120);
    EXPECT_FALSE(b->isCollision);
}

TEST_F(ScenePlayBulletsTest, ABeamStrikesThreeTimesAndLastsOnePointSixSeconds) {
    ObjectBullet* b = fire(5, kMuzzle, {1.0f, 0.0f});
    std::vector<int> strikes;
    int ended = -1;
    for (int f = 1; f <= 100 && ended < 0; ++f) {
        // Driven directly, without the battle's pass. The empty points at the end mean that no aim
        // is given, so the beam stays where it was fired.
        b->updateSchedule(kFrame, false, {}, {}, {});
        if (b->isCollision) strikes.push_back(f);
        // Nothing else lowers the flag here, as setBulletCollision is not called. Left up, it
        // would be recorded as a strike on each following frame.
        b->isCollision = false;
        if (!b->isActive) ended = f;
    }
    ASSERT_EQ(strikes.size(), 3u);
    // Strikes come 0.2 s apart. One frame of tolerance covers the rounding of frame times added up
    // to each threshold.
    EXPECT_NEAR(strikes[0], battletest::framesFor(0.7f), 1);
    EXPECT_NEAR(strikes[1], battletest::framesFor(0.9f), 1);
    EXPECT_NEAR(strikes[2], battletest::framesFor(1.1f), 1);
    EXPECT_NEAR(ended, battletest::framesFor(1.6f), 1);
    EXPECT_FALSE(b->getBulletFigure()->isVisible());
}

TEST_F(ScenePlayBulletsTest, ABeamFollowsTheAimButKeepsItsLastAimWhenGivenNone) {
    ObjectBullet* b = fire(10, kMuzzle, {1.0f, 0.0f});
    b->updateSchedule(kFrame, true, {}, {200.0f, 500.0f}, {100.0f, 100.0f});
    EXPECT_EQ(b->position, (eng::Vec2{200.0f, 500.0f}));
    EXPECT_EQ(b->getPosBullet(), (eng::Vec2{200.0f, 500.0f}));
    // Rotation runs clockwise while y points up, so an aim of (100, 100), up and to the right,
    // gives -45 degrees.
    EXPECT_NEAR(b->getBulletFigure()->getRotation(), -45.0f, 1e-3f);
    // A zero position and direction stand for no aim. Taking them literally would throw the beam
    // to the origin and leave it without a direction.
    b->updateSchedule(kFrame, true, {}, {0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_EQ(b->position, (eng::Vec2{200.0f, 500.0f}));
    EXPECT_EQ(b->direction, (eng::Vec2{100.0f, 100.0f}));
}

// Rounds with no, a few and many zombies share one battle, so each round first clears the zombies
// and bursts of the one before.
TEST_F(ScenePlayBulletsTest, ABeamDamagesEachZombieOnceAndBurstsOncePerZombieWhileBurstsAreFree) {
    for (const int zombies : {0, 3, 7}) {
        SCOPED_TRACE(zombies);
        // The blow far exceeds the zombies' blood, which is 100 for the type placed here, so none
        // is left standing in the beam.
        for (ObjectZombie* z : access(play).arrZombie) z->subDamage(100000000);
        // Advances the bursts past their lifetime and frees them. Otherwise the busy count below
        // would include those of the previous round.
        play->updateLaserExplosion(3.0f);
        // Fresh slots each round: a zombie restarted during its hit pause keeps its old hit box a moment.
        const int first = zombies == 7 ? 10 : 0;
        // Seven zombies stand at x 400 to 1120, within the beam's last circle at 1210, and the
        // beam's height of 248 crosses their boxes.
        for (int i = 0; i < zombies; ++i) zombieAt(first + i, 400.0f + 120.0f * static_cast<float>(i));
        registerZombies();
        ObjectBullet* b = fire(5, {260.0f, 248.0f}, {1.0f, 0.0f});
        const int slot =
            static_cast<int>(std::find(std::begin(access(play).arrBullet), std::end(access(play).arrBullet), b) -
                             std::begin(access(play).arrBullet));
        clearHits();
        play->setBulletCollision(slot);
        play->updateCollisionBullet(kFrame);
        for (int i = 0; i < zombies; ++i) {
            EXPECT_EQ(access(play).arrZombie[first + i]->getBlood(), 100 - access(play).arrDamage[5]) << "zombie " << i;
        }
        // Running out of bursts limits only the effect: the loop above has already found the
        // damage on each zombie.
        EXPECT_EQ(busyBursts(), std::min(zombies, ScenePlay::kLaserBursts));
        if (zombies > 0) {
            // The burst sits at a circle of the beam and not at the zombie itself, so the
            // tolerance is one circle's radius plus the spacing between two.
            EXPECT_NEAR(access(play).arrLaserBurst[0]->getPositionX(), 400.0f, 20.0f + 50.0f);
        }
        // Ends this round's beam. Still alive, it would have the type and start point of the next
        // one, and fire() would find it first.
        b->runActionDead(true);
    }
    play->updateLaserExplosion(2.05f);
    EXPECT_EQ(busyBursts(), 0);
}

// The bullet offers two wide circles in its life: one at the muzzle as soon as it is fired, one
// where it bursts.
TEST_F(ScenePlayBulletsTest, AThunderBulletStrikesOnItsFirstFrameAndBurstsPastTheTouchedX) {
    ObjectBullet* b = fire(3, kMuzzle, {1.0f, 0.0f}, {700.0f, 448.0f});
    clearHits();
    play->setBulletCollision(0);
    ASSERT_EQ(access(play).varHitCount, 1);
    EXPECT_EQ(access(play).arrHit[0].radius, 120);
    EXPECT_EQ(access(play).arrHit[0].centre, kMuzzle);
    while (b->isActive) b->updateSchedule(kFrame, false, {}, {}, {});
    const float x = b->getBurstFigure()->getPositionX();
    EXPECT_GT(x, 700.0f);
    // The target is tested once per step, so at 1000 units a second the burst can overshoot x 700
    // by at most one frame's travel.
    EXPECT_LE(x, 700.0f + 1000.0f * kFrame + 1e-3f);
    EXPECT_EQ(b->getBurstFigure()->currentAnimation(), "gun_03_explosion");
    EXPECT_TRUE(b->isCollision);
    clearHits();
    // The bullet is already inactive here. Its raised flag alone lets it add the closing circle,
    // so a pass must not skip bullets just because they have ended.
    play->setBulletCollision(0);
    EXPECT_EQ(access(play).arrHit[0].centre.x, x);
    EXPECT_EQ(access(play).arrHit[0].radius, 120);
    // A target behind the muzzle bursts on the first frame.
    ObjectBullet* back = fire(8, kMuzzle, {1.0f, 0.0f}, {100.0f, 448.0f});
    back->updateSchedule(kFrame, false, {}, {}, {});
    EXPECT_FALSE(back->isActive);
}

TEST_F(ScenePlayBulletsTest, AMissileTurnsTowardsTheLockPointAndFliesStraightWithoutOne) {
    // Below and ahead of the muzzle, so the missile has to turn downwards to come near it.
    const eng::Vec2 lock{900.0f, 260.0f};
    ObjectBullet* homing = fire(4, kMuzzle, {1.0f, 0.0f});
    float nearest = 1e9f;
    for (int f = 1; f <= 200 && homing->isActive; ++f) {
        homing->updateSchedule(kFrame, true, lock, {}, {});
        EXPECT_TRUE(homing->isCollision);
        // Steering starts only after the straight stretch, so the height must match the muzzle
        // exactly during these six frames.
        if (f <= 6) {
            EXPECT_EQ(homing->getPosBullet().y, kMuzzle.y) << "straight for 0.15 s";
        }
        nearest = std::min(nearest, homing->getPosBullet().distance(lock));
    }
    // It turns one way only, so with nothing at the point to burst on it circles it.
    EXPECT_LT(nearest, 20.0f);
    EXPECT_TRUE(homing->isActive);
    EXPECT_LT(homing->getPosBullet().distance(lock), 200.0f);
    homing->runActionDead(false);

    ObjectBullet* straight = fire(9, kMuzzle, {1.0f, 0.0f});
    while (straight->isActive) {
        // The lock point is still passed but the flag says there is none, so the point must be
        // ignored and the height never changes.
        straight->updateSchedule(kFrame, false, lock, {}, {});
        EXPECT_EQ(straight->getPosBullet().y, kMuzzle.y);
    }
    EXPECT_TRUE(straight->isCollision);  // its last circle where it left the field
}

// The circle in flight is small, 20, so the missile bursts on contact. The full one, 80, is
// offered afterwards from the place where it ended, which needs a second call once the bullet is
// inactive.
TEST_F(ScenePlayBulletsTest, AMissileOffersASmallCircleInFlightAndItsFullOneWhereItEnds) {
    zombieAt(0, 700.0f);
    registerZombies();
    ObjectBullet* m = fire(14, {600.0f, 250.0f}, {1.0f, 0.0f});
    clearHits();
    play->setBulletCollision(0);
    EXPECT_EQ(access(play).arrHit[0].radius, 20);
    // One step of four frames carries the missile towards the zombie at x 700 and raises its flag
    // again, which the first offer had lowered.
    m->updateSchedule(kFrame * 4, false, {}, {}, {});
    play->setBulletCollision(0);
    play->updateCollisionBullet(kFrame);
    EXPECT_FALSE(m->isActive);  // burst on contact
    EXPECT_TRUE(m->isCollision);
    clearHits();
    play->setBulletCollision(0);
    EXPECT_EQ(access(play).arrHit[0].radius, 80);
}

TEST_F(ScenePlayBulletsTest, ThePassMovesBulletsFillsTheListAndClearsTheAimFlag) {
    fire(0, kMuzzle, {1.0f, 0.0f});
    fire(3, {300.0f, 448.0f}, {1.0f, 0.0f});
    access(play).robot->isAimUpdated = true;
    play->updateBullet(kFrame);
    EXPECT_EQ(access(play).varHitCount, 2);
    // No third bullet was fired, so the entry just past the count must still read as empty.
    EXPECT_EQ(access(play).arrHit[2].type, -1);
    // The pass hands a new aim to the bullets once and then lowers the flag, so an old aim is not
    // applied again on the next frame.
    EXPECT_FALSE(access(play).robot->isAimUpdated);
    play->updateBullet(kFrame);
    EXPECT_EQ(access(play).varHitCount, 1);  // the thunder bullet struck on its first frame only
}

struct DamageCase {
    float ratio;
    int gun;
    int savedLevel;  // -1: the default
    int damage;
};

class ScenePlayDamageTest : public ScenePlayBulletsTest, public ::testing::WithParamInterface<DamageCase> {};

// Ratio and level must be set before loadDamageInGame, which works the table out from them. The
// 29.7 case tells truncation from rounding: it must give 29, while 25.3 would become 25 either
// way.
TEST_P(ScenePlayDamageTest, TheDamageTableIsTheModifierTimesTheTableTruncated) {
    const DamageCase c = GetParam();
    ObjectRobot::ratioDamage = c.ratio;
    if (c.savedLevel >= 0) ControlData::setGunLevel(c.gun, c.savedLevel);
    play->loadDamageInGame();
    EXPECT_EQ(access(play).arrDamage[c.gun], c.damage);
}

INSTANTIATE_TEST_SUITE_P(Table, ScenePlayDamageTest,
                         ::testing::Values(DamageCase{1.0f, 3, -1, 23}, DamageCase{1.1f, 3, -1, 25},  // 25.3
                                           DamageCase{1.1f, 0, -1, 15},  // level 5: 14 x 1.1 = 15.4
                                           DamageCase{1.1f, 3, 2, 29},   // 29.7
                                           DamageCase{1.0f, 3, 9, 34},   // a saved 9 reads as level 5
                                           DamageCase{1.0f, 16, -1, 150}, DamageCase{1.1f, 16, -1, 165}));

}  // namespace
