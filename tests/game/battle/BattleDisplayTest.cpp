// What the battle shows matches what it does: the gun marker, the health bar while paused, the
// shield before its first use, the backgrounds under a screen shake and the money above the shots.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/support/TestEnv.h"
#include "tests/game/battle/ScenePlayTestAccess.h"

namespace {

using battletest::BattleTest;
using battletest::framesFor;

eng::Director& director() { return eng::Director::instance(); }

class BattleDisplayTest : public BattleTest {
protected:
    // Finger 9 differs from finger 1, which fires the gun, so the two touches cannot be confused.
    // Both events arrive without a frame between them.
    void tap(eng::Vec2 p) {
        director().touchBegan(9, p);
        director().touchEnded(9, p);
    }
    // The world box of the first picture drawn from a file.
    eng::Rect worldBoxOf(const std::string& file) const {
        // Only direct children of the battle are searched. If no sprite has the file, the result
        // is an empty box whose right edge is 0, so a check that the picture reaches the screen
        // width fails rather than passing unnoticed.
        for (const auto& c : play->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c.get());
            if (s && s->getFile() == file) {
                const eng::Rect r = s->getBoundingBox();
                // Both corners are converted, so a shift or scale of the battle node itself counts
                // in the box, not just the sprite's own position.
                const eng::Vec2 lo = play->convertToWorldSpace(r.origin);
                const eng::Vec2 hi = play->convertToWorldSpace({r.maxX(), r.maxY()});
                return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            }
        }
        return {};
    }
};

// Taps on the gun icons while the laser fires: the marker ends on the gun the robot holds once the
// beam has finished. Each case: taps, the gun in hand afterwards.
class GunMarkerTest : public BattleDisplayTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Each tap on the icon switches between guns 5 and 0, so the count's parity decides. Starting from
// 5, one or three taps end on 0, and two or four end back on 5.
TEST_P(GunMarkerTest, TheMarkerShowsTheGunInHandOrPendingAfterTapsDuringABeam) {
    const auto [taps, gunAfter] = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithGuns(5, 0));
    director().touchBegan(1, {1000.0f, 448.0f});
    director().touchEnded(1, {1000.0f, 448.0f});
    // The shot outlasts its touch. Without this check the taps could land on an idle gun and the
    // test would no longer cover switching during a beam.
    ASSERT_EQ(access(play).robot->getGunState(), ObjectRobot::kGunFiring);
    // The same icon is tapped each time, whichever gun is in hand.
    for (int i = 0; i < taps; ++i) tap(access(play).imgGun1->getPosition());
    frames(framesFor(2.0f));
    EXPECT_EQ(access(play).robot->varGun, gunAfter);
    // The icon is chosen by comparing with the gun in the first slot, so the test does not assume
    // which slot holds which gun.
    const eng::Sprite* icon = gunAfter == access(play).varGun1 ? access(play).imgGun1 : access(play).imgGun2;
    EXPECT_EQ(access(play).skeleGunMarker->getPosition(), icon->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Taps, GunMarkerTest,
                         ::testing::Values(std::pair{1, 0}, std::pair{2, 5}, std::pair{3, 0}, std::pair{4, 5}));

TEST_F(BattleDisplayTest, TheHealthBarFollowsHitsThatLandWhileThePanelShows) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    // No frame runs after the panel opens, so the bar has to be updated by the hit itself and not
    // by a later update of the battle.
    play->showSettingGame();
    ASSERT_TRUE(play->isPaused());
    const int max = access(play).robot->getBloodMax();
    access(play).robot->subZombieDamage(max / 2);
    EXPECT_EQ(access(play).robot->getHealthBar()->getPercentage(), 50.0f);
    // Half the blood is already gone, so this hit takes more than is left. The bar must stop at 0
    // instead of going below it.
    access(play).robot->subZombieDamage(max);
    EXPECT_TRUE(access(play).robot->isDead);
    EXPECT_EQ(access(play).robot->getHealthBar()->getPercentage(), 0.0f);
}

TEST_F(BattleDisplayTest, TheShieldShowsOnlyFromItsFirstUse) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    frames(framesFor(1.0f));
    EXPECT_FALSE(access(play).skeleShield->isVisible());
    // A counter of 100 is past the shield's cooldown of 60, so the tap on its button starts it at
    // once.
    access(play).varShieldCounter = 100;
    tap({84.0f, 92.0f});
    ASSERT_TRUE(access(play).isShieldOn);
    EXPECT_TRUE(access(play).skeleShield->isVisible());
}

TEST_F(BattleDisplayTest, TheBackgroundsCoverTheScreenThroughoutAShake) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    play->runEffectScreenForBomb();
    // The box is checked after each single frame, because a gap at the screen's edge might last
    // for only one of them.
    for (int f = 0; f < framesFor(0.4f); ++f) {
        frames(1);
        for (const char* file : {"img/bg_00.jpg", "img/bg01.png"}) {
            const eng::Rect box = worldBoxOf(file);
            EXPECT_LE(box.minX(), 0.0f) << file << " frame " << f;
            EXPECT_GE(box.maxX(), eng::kDesignWidth) << file << " frame " << f;
        }
    }
}

TEST_F(BattleDisplayTest, TheMoneyIsDrawnAboveShotsDropsAndBursts) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    // A shot has two figures, the bullet in flight and its burst, and the money must be above
    // both. The order must be strictly greater, so a tie fails.
    const ObjectBullet* b = access(play).arrBullet[0];
    for (const eng::Node* shot : {static_cast<const eng::Node*>(b->getBulletFigure()),
                                  static_cast<const eng::Node*>(b->getBurstFigure())}) {
        EXPECT_GT(access(play).labelMoney->getLocalZOrder(), shot->getLocalZOrder());
    }
    EXPECT_GT(access(play).labelMoney->getLocalZOrder(), access(play).arrLaserBurst[0]->getLocalZOrder());
}

// ---- Feedback ----------------------------------------------------------------------------------

TEST_F(BattleDisplayTest, SkillButtonsCountDownFlashWhenReadyAndEmptyARingWhileActive) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    const SkillButton& shield = access(play).btnShieldSkill;
    // The level-0 shield cools for 60 s and its counter starts at 59: two ticks to wait.
    EXPECT_EQ(shield.shownSeconds(), 2);
    EXPECT_TRUE(shield.looksNotReady());
    // Sounds played while the battle was starting are dropped, so the count below covers only the
    // two ticks.
    qmtest::silentAudio().calls.clear();
    // From half way, each one-second step crosses exactly one tick with half a second to spare on
    // either side, so rounding cannot add or lose one. The shown seconds go from 2 to 1 to 0.
    access(play).timeSkillSecond = 0.5f;  // half way between two ticks
    play->updateItemSupport(1.0f);
    EXPECT_EQ(shield.shownSeconds(), 1);
    play->updateItemSupport(1.0f);
    EXPECT_EQ(shield.shownSeconds(), 0);
    EXPECT_FALSE(shield.looksNotReady());
    EXPECT_TRUE(shield.isFlashing());
    int sparkles = 0;
    // The comparison yields 0 or 1, so the sum is the number of times this sound was played.
    for (const auto& c : qmtest::silentAudio().calls) sparkles += c.file == "raw/s_cm_ap.mp3";
    EXPECT_EQ(sparkles, 2) << "both skills became ready";
    frames(framesFor(SkillButton::kFlashTime) + 1);
    EXPECT_FALSE(shield.isFlashing());

    tap({84.0f, 92.0f});
    ASSERT_TRUE(access(play).isShieldOn);
    // An update of zero seconds refreshes the button without using up any of the shield's time, so
    // the ring can be read while full. The clock then goes back to half way for the steps that
    // follow.
    access(play).timeSkillSecond = 0.0f;
    play->updateItemSupport(0.0f);
    access(play).timeSkillSecond = 0.5f;
    EXPECT_EQ(shield.litParts(), SkillButton::kRingParts);
    int lit = shield.litParts();
    // The ring must lose at least one part on each of ten ticks. The eleventh, after the loop,
    // ends the shield, empties the ring and starts the cooldown again.
    for (int t = 0; t < 10; ++t) {
        play->updateItemSupport(1.0f);
        EXPECT_LT(shield.litParts(), lit) << "tick " << t;
        lit = shield.litParts();
    }
    play->updateItemSupport(1.0f);
    EXPECT_FALSE(access(play).isShieldOn);
    EXPECT_EQ(shield.litParts(), 0);
    EXPECT_GT(shield.shownSeconds(), 50);
}

TEST_F(BattleDisplayTest, UnderAQuarterOfItsBloodTheRobotWarnsAtTheScreenEdges) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    const int max = access(play).robot->getBloodMax();
    // Each case: blood taken so far, the warning shows.
    const struct {
        int taken;
        bool warns;
    } cases[] = {{0, false}, {max / 2, false}, {max * 3 / 4 + 1, true}, {max, false}};
    int taken = 0;
    for (const auto& c : cases) {
        // The cases hold running totals, so each hit is only the difference. With 100 blood the
        // hits are 0, 50, 26 and 24.
        access(play).robot->subZombieDamage(c.taken - taken);
        taken = c.taken;
        // Called directly, so the edges are checked straight after the hit without running a whole
        // battle frame.
        play->updateLowHealth(battletest::kFrame);
        for (const eng::Sprite* edge : access(play).arrLowHealthEdge) EXPECT_EQ(edge->isVisible(), c.warns) << c.taken;
    }
}

TEST_F(BattleDisplayTest, AHitTintsTheZombieForAMoment) {
    ASSERT_NO_FATAL_FAILURE(startWithGuns(0, -1));
    battletest::placeZombie(*play, 0, 0, {900.0f, 188.0f});
    ObjectZombie* z = access(play).arrZombie[0];
    ASSERT_TRUE(z->subDamage(5));
    EXPECT_TRUE(z->isHitFlashing());
    EXPECT_NE(z->getSkeleton()->getColor(), eng::colors::kWhite);
    // The tint has to wear off by itself within 0.2 seconds, and the figure must return to plain
    // white, its untinted colour.
    frames(framesFor(0.2f));
    EXPECT_FALSE(z->isHitFlashing());
    EXPECT_EQ(z->getSkeleton()->getColor(), eng::colors::kWhite);
}

}  // namespace
