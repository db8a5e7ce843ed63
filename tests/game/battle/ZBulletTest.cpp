// Zombie projectiles: who throws what from where, the flight, the hit past the target's x, the
// shield line, and the pool of ten.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZBullet.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

// Direct launches in these tests aim here. A projectile lands on the frame that takes its x below
// 180, so tests pick start points by their distance from that line.
constexpr eng::Vec2 kAim{180.0f, 360.0f};

class ZBulletTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A fatal failure inside start leaves SetUp here and the test body is then skipped, so no
        // test reaches into a battle that never began.
        ASSERT_NO_FATAL_FAILURE(start(""));
    }
    int flying() const {
        int n = 0;
        for (const ObjectZBullet* b : access(play).arrZBullet) n += b->isFlying();
        return n;
    }
    // Searches in slot order, so the lowest flying slot wins. With an empty pool the result is
    // null, which is why the throw test asserts flying() before it uses the pointer.
    ObjectZBullet* firstFlying() const {
        for (ObjectZBullet* b : access(play).arrZBullet) {
            if (b->isFlying()) return b;
        }
        return nullptr;
    }
};

struct ThrowCase {
    int zombieType;
    int kind;
    // Launch point minus the zombie's location, both taken at the moment of the throw.
    eng::Vec2 fromZombie;
    const char* picture;
    // Animation expected on the burst figure once the flight has ended.
    const char* burst;
};

class ZBulletThrowTest : public ZBulletTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ZBulletThrowTest, AThrowerLaunchesItsKindFromItsHandAndTheHitTakesTheTypesDamage) {
    const ThrowCase& c = GetParam();
    const auto* at = ControlData::arrZombieLocation[c.zombieType];
    // One point right of the x where this type stops, so it has almost no walk left before it
    // starts to attack.
    const eng::Vec2 zombie{static_cast<float>(at[2]) + 1.0f, static_cast<float>(at[1])};
    battletest::placeZombie(*play, 0, c.zombieType, zombie);
    int f = 0;
    // Stops on the very frame of the first throw, before the projectile has moved and before a
    // second one can join it.
    for (; f < battletest::framesFor(5.0f) && flying() == 0; ++f) frames(1);
    ASSERT_EQ(flying(), 1) << "no throw within 5 s";
    ObjectZBullet* b = firstFlying();
    // Read after the throw, because the zombie may have moved since it was placed.
    const float x = access(play).arrZombie[0]->getLocationX();
    const float y = access(play).arrZombie[0]->getLocationY();
    // Launched in the zombie pass, after this frame's projectile pass: still where it left the hand.
    EXPECT_EQ(b->getPosition(), (eng::Vec2{x + c.fromZombie.x, y + c.fromZombie.y}));
    EXPECT_EQ(b->kind, c.kind);
    EXPECT_EQ(b->getFile(), c.picture);
    const int damage = static_cast<int>(ControlData::arrZombieDamage[c.zombieType]);
    EXPECT_EQ(b->varDamage, damage);
    EXPECT_EQ(b->targetX, kAim.x);
    EXPECT_NEAR(b->velocity.length(), ObjectZBullet::kSpeed, 0.05f);

    // Flown home by the projectile pass alone: it hurts the robot once.
    const int blood = access(play).robot->getBlood();
    // The zombie gets no turn in this loop, so the loss of blood can only come from this one
    // projectile.
    for (int g = 0; g < battletest::framesFor(2.0f) && b->isFlying(); ++g) play->updateZBullet(kFrame);
    EXPECT_FALSE(b->isFlying());
    EXPECT_FALSE(b->isHit);
    EXPECT_EQ(blood - access(play).robot->getBlood(), damage);
    EXPECT_EQ(b->getBurstFigure()->currentAnimation(), c.burst);
    EXPECT_EQ(b->getBurstFigure()->getPosition(), b->getPosition());
    EXPECT_LT(b->getPosition().x, kAim.x);
}

// Kinds do not follow the order of the zombie types: type 12 throws kind 2 and type 13 throws kind
// 1. Those two share a picture, so only the kind and the burst animation tell them apart.
INSTANTIATE_TEST_SUITE_P(Throwers, ZBulletThrowTest,
                         ::testing::Values(ThrowCase{5, 0, {-20.0f, 80.0f}, "img/z6.png", "zombie_06_bomb"},
                                           ThrowCase{12, 2, {-60.0f, 40.0f}, "img/z13.png", "zombie_14_bomb"},
                                           ThrowCase{13, 1, {-80.0f, 228.0f}, "img/z13.png", "zombie_15_bomb"}));

TEST_F(ZBulletTest, AProjectileFliesStraightAtItsSpeedAndHitsOnTheFirstFramePastTheTarget) {
    const eng::Vec2 start{700.0f, 300.0f};
    play->bornZBullet(0, start, kAim, 20);
    ObjectZBullet* b = access(play).arrZBullet[0];
    ASSERT_TRUE(b->isFlying());
    // The heading is (-520, 60), about 523.5 long. A 25 point step therefore moves x by about
    // -24.8 and y by about 2.9. After 20 frames x is near 203, and after 21 it is near 178.5, the
    // first value below 180.
    const eng::Vec2 d = kAim - start;
    const eng::Vec2 step{ObjectZBullet::kSpeed * kFrame * d.x / d.length(),
                         ObjectZBullet::kSpeed * kFrame * d.y / d.length()};
    const int blood = access(play).robot->getBlood();
    eng::Vec2 expected = start;
    int framesFlown = 0;
    // The cap turns a projectile that never lands into a failed count instead of an endless loop.
    while (b->isFlying() && framesFlown < 100) {
        play->updateZBullet(kFrame);
        expected = {expected.x + step.x, expected.y + step.y};
        ++framesFlown;
        EXPECT_NEAR(b->getPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(b->getPosition().y, expected.y, 0.01f);
        // While it is still flying it must not have passed the target, and the robot must be
        // unhurt. Together these show that the hit comes neither late nor early.
        if (b->isFlying()) {
            EXPECT_GE(b->getPosition().x, kAim.x);
            EXPECT_EQ(access(play).robot->getBlood(), blood);
        }
    }
    // 520 points left at 25 a frame: past 180 on frame 21.
    EXPECT_EQ(framesFlown, 21);
    EXPECT_EQ(blood - access(play).robot->getBlood(), 20);
    play->updateZBullet(kFrame);  // a free projectile does nothing more
    EXPECT_EQ(blood - access(play).robot->getBlood(), 20);
}

struct ShieldCase {
    const char* name;
    float startX;
    bool shieldAtLaunch;
    float shieldChangesAtX;  // the shield flips on the frame that starts at or just below this x (0: never)
    bool hurts;
    // Upper bound of the final x. The lower bound is 25 less, since one frame's travel is the
    // furthest a projectile can overshoot a line.
    float endsBelowX;
};

class ZBulletShieldTest : public ZBulletTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ZBulletShieldTest, TheShieldIsLookedAtEveryFrame) {
    const ShieldCase& c = GetParam();
    access(play).isShieldOn = c.shieldAtLaunch;
    play->bornZBullet(1, {c.startX, 360.0f}, kAim, 500);
    ObjectZBullet* b = access(play).arrZBullet[0];
    const int blood = access(play).robot->getBlood();
    for (int f = 0; f < 100 && b->isFlying(); ++f) {
        const float x = b->getPosition().x;
        // The window is as wide as one step, so a single frame of the flight falls into it. With
        // 410, frames start near 425 and then near 400: the first is still above 410, the second
        // flips the shield, and the next, near 375, is already too low.
        if (c.shieldChangesAtX > 0.0f && x <= c.shieldChangesAtX && x + 25.0f > c.shieldChangesAtX) {
            access(play).isShieldOn = !access(play).isShieldOn;
        }
        play->updateZBullet(kFrame);
    }
    ASSERT_FALSE(b->isFlying());
    EXPECT_EQ(blood - access(play).robot->getBlood(), c.hurts ? 500 : 0);
    EXPECT_LT(b->getPosition().x, c.endsBelowX);
    EXPECT_GE(b->getPosition().x, c.endsBelowX - 25.0f);
    // The burst belongs to the kind and plays the same whether the shield or the robot stopped the
    // projectile.
    EXPECT_EQ(b->getBurstFigure()->currentAnimation(), "zombie_15_bomb");
}

// A raised shield ends the flight below x 400, so a launch from 900 stops between 375 and 400.
// With the shield down it goes on to between 155 and 180. The last case starts inside the line, at
// 390, and must be stopped on its first frame without hurting the robot.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZBulletShieldTest,
    ::testing::Values(ShieldCase{"ShieldUpBurstsAtTheShieldLine", 900.0f, true, 0.0f, false, 400.0f},
                      ShieldCase{"ShieldDownHitsPastTheTarget", 900.0f, false, 0.0f, true, 180.0f},
                      ShieldCase{"ShieldRaisedInFlight", 900.0f, false, 600.0f, false, 400.0f},
                      ShieldCase{"ShieldDroppedBetweenLineAndTarget", 900.0f, true, 410.0f, true, 180.0f},
                      ShieldCase{"ThrownInsideTheLineWithTheShieldUp", 390.0f, true, 0.0f, false, 390.0f}),
    [](const ::testing::TestParamInfo<ShieldCase>& p) { return std::string(p.param.name); });

TEST_F(ZBulletTest, FromBehindTheTargetItHitsOnItsFirstFrame) {
    // The heading is (30, -40), so the first step goes right, to about x 165. That is still left
    // of 180 and counts as a hit.
    play->bornZBullet(2, {150.0f, 400.0f}, kAim, 80);
    const int blood = access(play).robot->getBlood();
    play->updateZBullet(kFrame);
    EXPECT_FALSE(access(play).arrZBullet[0]->isFlying());
    EXPECT_EQ(blood - access(play).robot->getBlood(), 80);
}

TEST_F(ZBulletTest, ThrownFromTheAimPointItselfItStillEndsWithItsHit) {
    // No heading to fly along: it must not hold its slot for ever with a velocity of not-a-number.
    play->bornZBullet(0, kAim, kAim, 20);
    const int blood = access(play).robot->getBlood();
    play->updateZBullet(kFrame);
    // Any comparison with not-a-number is false, so a projectile with such an x would never count
    // as past 180 and would fly on.
    EXPECT_FALSE(access(play).arrZBullet[0]->isFlying());
    EXPECT_EQ(blood - access(play).robot->getBlood(), 20);
}

TEST_F(ZBulletTest, TheRobotsDamageModifierAppliesToProjectiles) {
    ObjectRobot::ratioZombieDamage = 0.9f;
    // One point right of the target, so the first step lands. The robot then loses 500 * 0.9 =
    // 450.
    play->bornZBullet(1, {181.0f, 360.0f}, kAim, 500);
    const int blood = access(play).robot->getBlood();
    play->updateZBullet(kFrame);
    EXPECT_EQ(blood - access(play).robot->getBlood(), 450);
}

TEST_F(ZBulletTest, TenFlyAtOnceAnEleventhIsDroppedAndAFreedSlotIsReusedFirst) {
    // One launch more than there are slots: the last finds none free and must leave the flying
    // ones alone.
    for (int i = 0; i < ScenePlay::kZBullets + 1; ++i) play->bornZBullet(0, {1000.0f, 300.0f}, kAim, 20);
    EXPECT_EQ(flying(), ScenePlay::kZBullets);
    // Slot 3 comes home early; the next throw takes it and no other.
    access(play).arrZBullet[3]->setPosition(190.0f, 360.0f);
    // Slot 3 now needs only one step to pass 180. The other nine start from x 1000 and cannot land
    // in the same frame, so the robot loses exactly one hit of 20.
    const int blood = access(play).robot->getBlood();
    play->updateZBullet(kFrame);
    EXPECT_EQ(blood - access(play).robot->getBlood(), 20);
    EXPECT_FALSE(access(play).arrZBullet[3]->isFlying());
    // Kind and damage differ from the first launches, which shows that a reused slot takes over
    // the new values and keeps none of the old.
    play->bornZBullet(2, {800.0f, 300.0f}, kAim, 80);
    EXPECT_TRUE(access(play).arrZBullet[3]->isFlying());
    EXPECT_EQ(access(play).arrZBullet[3]->kind, 2);
    EXPECT_EQ(access(play).arrZBullet[3]->varDamage, 80);
}

TEST_F(ZBulletTest, TwoHitsInOneFrameBothHurtInSlotOrder) {
    // Both start ten points short of the line and cross it in the same pass. The first hit must
    // not keep the second from counting: 20 + 500 = 520.
    play->bornZBullet(0, {190.0f, 360.0f}, kAim, 20);
    play->bornZBullet(1, {190.0f, 360.0f}, kAim, 500);
    const int blood = access(play).robot->getBlood();
    play->updateZBullet(kFrame);
    EXPECT_EQ(blood - access(play).robot->getBlood(), 520);
    EXPECT_EQ(flying(), 0);
}

TEST_F(ZBulletTest, AProjectileThatKillsTheRobotEndsTheBattleOnTheNextFullFrame) {
    play->bornZBullet(1, {190.0f, 360.0f}, kAim, 100000000);
    // Runs a whole battle frame instead of the projectile pass alone, because the defeat and shake
    // flags are checked along with the robot's death.
    frames(1);
    EXPECT_TRUE(access(play).robot->isDead);
    EXPECT_TRUE(access(play).isDefeat);
    EXPECT_TRUE(access(play).isShake);
}

}  // namespace
