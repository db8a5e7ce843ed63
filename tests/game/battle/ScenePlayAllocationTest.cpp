// A battle frame at full load, and the touches around it, allocate nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "tests/game/battle/ActorTestKit.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"

namespace {

using battletest::BattleTest;

class ScenePlayAllocationTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The base SetUp goes first, and the tests call start() later in their bodies, so the
        // battle is already running on the quiet audio when counting begins.
        eng::Services::setAudio(battletest::makeQuietAudio());
    }
};

TEST_F(ScenePlayAllocationTest, AFullFrameAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(start("L 1 0 30 L 2 3 30"));
    battletest::loadFullBattle(*play);

    // Counting starts after the battle is built and loaded and stops before the first expectation,
    // so neither the setup nor the test's own checks enter the figure.
    battletest::startCountingAllocations();
    play->update(battletest::kFrame);
    const long firstFrame = battletest::stopCountingAllocations();

    // The load of that frame was full.
    EXPECT_EQ(access(play).varHitCount, ScenePlay::kHits);
    int active = 0;
    for (const ObjectZombie* z : access(play).arrZombie) active += z->isActive;
    EXPECT_EQ(active, ScenePlay::kZombies);
    int flying = 0;
    for (const ObjectBullet* b : access(play).arrBullet) flying += b->isActive;
    // Bullets may end within the counted frame, so up to four fewer than the full pool still pass
    // as a full load.
    EXPECT_GE(flying, ScenePlay::kBullets - 4);
    EXPECT_EQ(firstFrame, 0);
}

TEST_F(ScenePlayAllocationTest, FramesAndTouchesOfABattleAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(start("L 1 0 30 L 2 3 30 L 3 9 5"));
    auto& director = eng::Director::instance();
    // Warm the director's touch lists once.
    director.touchBegan(1, {900.0f, 400.0f});
    director.touchEnded(1, {900.0f, 400.0f});
    battletest::loadFullBattle(*play);

    battletest::startCountingAllocations();
    for (int f = 0; f < battletest::framesFor(6.0f); ++f) {
        // One finger repeats a cycle of 20 frames: down at 0, moved at 5, up at 10. Touch 1 is
        // thus lifted before it goes down again, and the start point drifts right, to x 720 at
        // frame 20.
        if (f % 20 == 0) director.touchBegan(1, {700.0f + static_cast<float>(f), 300.0f});
        if (f % 20 == 5) director.touchMoved(1, {900.0f, 500.0f});
        if (f % 20 == 10) director.touchEnded(1, {1000.0f, 350.0f});
        // Falls between two touches, at frames 15, 55, 95 and so on, choosing gun 5, then 2, then
        // 5 again.
        if (f % 40 == 15) {
            // The gun switch and a refill of the pool keep every family flying.
            access(play).robot->changeGun(f % 80 == 15 ? 5 : 2);
            for (int g : {1, 3, 4, 16}) play->bornBullet(g, {260.0f, 448.0f}, {600.0f, -150.0f}, {1000.0f, 300.0f});
        }
        director.tick(battletest::kFrame);
    }
    EXPECT_EQ(battletest::stopCountingAllocations(), 0);
}

}  // namespace
