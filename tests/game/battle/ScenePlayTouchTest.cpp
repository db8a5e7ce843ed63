// Touch routing of the battle and the shots it turns into bullets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"

namespace {

using battletest::BattleTest;

// Touches enter through the director and not through the battle's own handlers, so the tests cover
// the routing as well.
eng::Director& director() { return eng::Director::instance(); }

class ScenePlayTouchTest : public BattleTest {
protected:
    int activeBullets() const {
        int n = 0;
        for (const ObjectBullet* b : access(play).arrBullet) n += b->isActive;
        return n;
    }
};

// The first finger owns the aim until it lifts. Finger 2 is sent through a full touch meanwhile
// and must leave both the owner and the target as they were.
TEST_F(ScenePlayTouchTest, OneTouchAimsAndOnlyItsMovesAndEndReachTheRobot) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    director().touchBegan(1, {900.0f, 400.0f});
    EXPECT_EQ(access(play).varIdTouch, 1);
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{900.0f, 400.0f}));
    EXPECT_TRUE(access(play).robot->isFire);

    director().touchBegan(2, {800.0f, 300.0f});  // a second finger does not aim
    EXPECT_EQ(access(play).varIdTouch, 1);
    director().touchMoved(2, {820.0f, 320.0f});
    director().touchEnded(2, {820.0f, 320.0f});
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{900.0f, 400.0f}));

    director().touchMoved(1, {1000.0f, 500.0f});
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{1000.0f, 500.0f}));
    // The end carries a position too: it becomes the last target before the aim is released.
    director().touchEnded(1, {1100.0f, 450.0f});
    EXPECT_EQ(access(play).varIdTouch, -1);
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{1100.0f, 450.0f}));

    director().touchBegan(3, {700.0f, 600.0f});  // the aim is free again
    EXPECT_EQ(access(play).varIdTouch, 3);
}

// The finger still takes the aim, so it is followed and released like another, but the robot gets
// no new target from a point it cannot turn to.
TEST_F(ScenePlayTouchTest, ATouchOnOrBehindTheRobotIsClaimedButNeitherTurnsNorFires) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    director().touchBegan(4, {280.0f, 400.0f});
    EXPECT_EQ(access(play).varIdTouch, 4);
    EXPECT_FALSE(access(play).robot->isFire);
    EXPECT_FALSE(access(play).robot->isAimUpdated);
    // Gives a wrongly started shot time to leave the gun before the bullets are counted.
    frames(2);
    EXPECT_EQ(activeBullets(), 0);
    director().touchEnded(4, {280.0f, 400.0f});
    EXPECT_EQ(access(play).varIdTouch, -1);
}

TEST_F(ScenePlayTouchTest, EitherGunIconSwitchesToTheOtherGun) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(3, 7));
    const eng::Vec2 icon1 = access(play).imgGun1->getPosition();
    const eng::Vec2 icon2 = access(play).imgGun2->getPosition();
    EXPECT_EQ(access(play).skeleGunMarker->getPosition(), icon1);
    // The rows build on each other, starting from gun 3. Touching icon 1 twice gives 7 and then 3,
    // which shows that an icon toggles the guns and does not select its own.
    const struct {
        eng::Vec2 touch;
        int gun;
        int tag;
        eng::Vec2 marker;
    } steps[] = {{icon1, 7, 1, icon2}, {icon1, 3, 0, icon1}, {icon2, 7, 1, icon2}, {icon2, 3, 0, icon1}};
    int id = 10;
    for (const auto& s : steps) {
        director().touchBegan(id, s.touch);
        director().touchEnded(id, s.touch);
        ++id;
        EXPECT_EQ(access(play).robot->varGun, s.gun);
        EXPECT_EQ(access(play).skeleGunMarker->getTag(), s.tag);
        EXPECT_EQ(access(play).skeleGunMarker->getPosition(), s.marker);
        // A tap on an icon is used up by the switch and must not become the aiming finger.
        EXPECT_EQ(access(play).varIdTouch, -1);
    }
    // A second finger can switch while the first one aims.
    director().touchBegan(1, {900.0f, 400.0f});
    director().touchBegan(2, icon2);
    EXPECT_EQ(access(play).robot->varGun, 7);
    EXPECT_EQ(access(play).varIdTouch, 1);
}

TEST_F(ScenePlayTouchTest, WithoutASecondGunTheIconsAreJustPartOfTheField) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(3, -1));
    // With no second gun the icon is tinted, so its colour differs from plain white.
    EXPECT_NE(access(play).imgGun2->getColor(), (eng::Color3B{255, 255, 255}));
    // The same point that would switch guns with two of them now falls through to the field and
    // takes the aim.
    director().touchBegan(1, access(play).imgGun2->getPosition());
    EXPECT_EQ(access(play).robot->varGun, 3);
    EXPECT_EQ(access(play).skeleGunMarker->getTag(), 0);
    EXPECT_EQ(access(play).varIdTouch, 1);
}

TEST_F(ScenePlayTouchTest, AFingerHeldForMoreThanSixtySecondsAimsNoMore) {
    eng::Services::store().setInt("zt", 0);
    ASSERT_NO_FATAL_FAILURE(start("L 100 0 1"));  // not won in the meantime
    director().touchBegan(1, {900.0f, 400.0f});
    // Stops ten frames short of the limit; the next 20 frames end ten past it. The margin on both
    // sides keeps rounding in the summed frame times from deciding the test.
    frames(battletest::framesFor(60.0f) - 10);
    EXPECT_EQ(access(play).varIdTouch, 1);
    frames(20);
    EXPECT_EQ(access(play).varIdTouch, -1);
    // The finger is still down but no longer owns the aim, so its move and its end must leave the
    // target at the old point.
    director().touchMoved(1, {1000.0f, 600.0f});
    director().touchEnded(1, {1000.0f, 600.0f});
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{900.0f, 400.0f}));
    director().touchBegan(2, {800.0f, 300.0f});
    EXPECT_EQ(access(play).varIdTouch, 2);
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{800.0f, 300.0f}));
}

TEST_F(ScenePlayTouchTest, AfterVictoryTouchesAreNotClaimedAndAfterDefeatTheyAimButNothingFires) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    // The flags are set by hand, which tests their effect on touches without playing a battle to
    // its end.
    access(play).isGameOver = true;
    director().touchBegan(1, {900.0f, 400.0f});
    EXPECT_EQ(access(play).varIdTouch, -1);
    EXPECT_FALSE(access(play).robot->isFire);

    access(play).isGameOver = false;
    access(play).isDefeat = true;
    director().touchBegan(2, {900.0f, 400.0f});
    EXPECT_EQ(access(play).varIdTouch, 2);
    // The touch does ask for a shot; it is the frames after it that must not turn the request into
    // a bullet.
    EXPECT_TRUE(access(play).robot->isFire);
    frames(3);
    EXPECT_EQ(activeBullets(), 0);
}

// A gun, the number of pool slots taken before the shot, and the bullets that should still come
// out.
struct FireCase {
    int gun;
    int busySlots;
    int fired;
};

class ScenePlayFireTest : public ScenePlayTouchTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(ScenePlayFireTest, AShotLaunchesOneBulletOrThreeForRiflesIntoTheFreeSlots) {
    const FireCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithGuns(c.gun, -1));
    // These fill the lowest slots first, so the shot can only land from index busySlots upwards,
    // where the loop below looks for it.
    for (int i = 0; i < c.busySlots; ++i) play->bornBullet(0, {300.0f, 600.0f}, {1.0f, 0.0f}, {1200.0f, 600.0f});
    const eng::Vec2 touch{900.0f, 500.0f};
    director().touchBegan(1, touch);
    frames(1);
    // Directions are measured from the robot's centre to the touch, not from the muzzle.
    const eng::Vec2 aim = touch - ObjectRobot::varCenter;
    // The order is that of the slots: the middle bullet first, then the lower, then the upper. The
    // offset goes on y alone, so the x part is equal for all three.
    const float spreads[] = {0.0f, -20.0f, 20.0f};
    int fired = 0;
    for (int slot = c.busySlots; slot < ScenePlay::kBullets; ++slot) {
        const ObjectBullet* b = access(play).arrBullet[slot];
        if (!b->isActive) continue;
        EXPECT_EQ(b->type, c.gun);
        EXPECT_EQ(b->direction, (eng::Vec2{aim.x, aim.y + spreads[fired]})) << "bullet " << fired;
        // The spread bends the direction only; the bullets of one shot share the touched x.
        EXPECT_EQ(b->targetX, touch.x);
        ++fired;
    }
    EXPECT_EQ(fired, c.fired);
}

// With 18 slots taken a rifle places its first two bullets and drops the third. With 20 taken the
// pool is full and the shot produces nothing.
INSTANTIATE_TEST_SUITE_P(Guns, ScenePlayFireTest,
                         ::testing::Values(FireCase{0, 0, 1}, FireCase{1, 0, 1}, FireCase{2, 0, 3}, FireCase{7, 0, 3},
                                           FireCase{12, 0, 3}, FireCase{3, 0, 1}, FireCase{4, 0, 1}, FireCase{5, 0, 1},
                                           FireCase{12, 18, 2}, FireCase{0, 20, 0}));

}  // namespace
