// Support items used up at the start of a battle, the shield and bullet-rain skills with their
// cooldown covers and drops, the screen shake, and a loaded battle's frames allocating nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "tests/game/battle/ActorTestKit.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/TestEnv.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

constexpr eng::Vec2 kShieldButton{84.0f, 92.0f};
constexpr eng::Vec2 kRainButton{1196.0f, 92.0f};

eng::Director& director() { return eng::Director::instance(); }

class SkillsTest : public BattleTest {
protected:
    // The support item's figure beside the robot, or null.
    eng::SkeletonNode* supportFigure() const {
        for (const auto& c : play->getChildren()) {
            auto* s = dynamic_cast<eng::SkeletonNode*>(c.get());
            if (s && s->getPosition() == eng::Vec2{80.0f, 300.0f}) return s;
        }
        return nullptr;
    }
    void tap(int id, eng::Vec2 p) {
        director().touchBegan(id, p);
        director().touchEnded(id, p);
    }
    // One tick of the skills' clock (the clock is kept half way between two ticks).
    void tick() { play->updateItemSupport(1.0f); }
    float shieldBar() const { return access(play).progressShield->getPercentage(); }
    float rainBar() const { return access(play).progressRain->getPercentage(); }
};

// ---- Support items ---------------------------------------------------------------------------

struct ItemCase {
    int item;
    float damage;
    float blood;
    float zombieDamage;
    bool regain;
};

class SupportItemTest : public SkillsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(SupportItemTest, TheLastUnitIsUsedUpAndSetsOneModifierForThisBattleOnly) {
    const ItemCase& c = GetParam();
    eng::Services::store().setInt("zi", c.item);
    ControlData::setSupportNum(c.item, 1);
    // Left over from an earlier battle with another item.
    ObjectRobot::ratioDamage = 5.0f;
    ObjectRobot::ratioZombieDamage = 5.0f;
    ASSERT_NO_FATAL_FAILURE(start(""));

    EXPECT_EQ(access(play).varItemSupport, c.item);
    EXPECT_EQ(ControlData::getSupportNum(c.item), 0);
    EXPECT_EQ(eng::Services::store().getInt("zi", 0), c.item);
    EXPECT_EQ(ObjectRobot::ratioDamage, c.damage);
    EXPECT_EQ(ObjectRobot::ratioBlood, c.blood);
    EXPECT_EQ(ObjectRobot::ratioZombieDamage, c.zombieDamage);
    EXPECT_EQ(ObjectRobot::isBootBlood, c.regain);
    ASSERT_NE(supportFigure(), nullptr);
    EXPECT_EQ(supportFigure()->currentAnimation(), "idle");
    EXPECT_TRUE(supportFigure()->isLooping());
    EXPECT_EQ(supportFigure()->getLocalZOrder(), 20);
    // The damage table and the robot are made after the item.
    for (int g = 0; g < TableIndex::kGuns; ++g) {
        const float base = ControlData::arrGunInfo[g][ControlData::getGunLevel(g)][0];
        EXPECT_EQ(access(play).arrDamage[g], static_cast<int>(c.damage * base)) << "gun " << g;
    }
    EXPECT_EQ(access(play).robot->getBloodMax(), static_cast<int>(ControlData::arrBodyInfo[0][5] * c.blood));

    // The next battle finds none left: deselected, neutral modifiers, no figure.
    director().reset();
    ASSERT_NO_FATAL_FAILURE(start(""));
    EXPECT_EQ(access(play).varItemSupport, -1);
    EXPECT_EQ(eng::Services::store().getInt("zi", 0), -1);
    EXPECT_EQ(ControlData::getSupportNum(c.item), 0);
    EXPECT_EQ(ObjectRobot::ratioDamage, 1.0f);
    EXPECT_EQ(ObjectRobot::ratioBlood, 1.0f);
    EXPECT_EQ(ObjectRobot::ratioZombieDamage, 1.0f);
    EXPECT_FALSE(ObjectRobot::isBootBlood);
    EXPECT_EQ(supportFigure(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, SupportItemTest,
                         ::testing::Values(ItemCase{0, 1.1f, 1.0f, 1.0f, false}, ItemCase{1, 1.0f, 1.2f, 1.0f, false},
                                           ItemCase{2, 1.0f, 1.0f, 1.0f, true}, ItemCase{3, 1.0f, 1.0f, 0.9f, false}));

struct SelectionCase {
    const char* name;
    bool writeKey;
    int stored;        // "zi" as saved (when written)
    int expectedItem;  // the battle's item
    int expectedKey;   // "zi" afterwards
};

class SupportSelectionTest : public SkillsTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SupportSelectionTest, NoUnitIsUsedUnlessAnOwnedItemIsSelected) {
    const SelectionCase& c = GetParam();
    if (c.writeKey) eng::Services::store().setInt("zi", c.stored);
    const int owned[] = {0, 2, 2, 2};  // none of item 0, two of each other
    for (int i = 0; i < TableIndex::kSupportItems; ++i) ControlData::setSupportNum(i, owned[i]);
    ObjectRobot::ratioDamage = 1.1f;  // from an earlier battle
    ASSERT_NO_FATAL_FAILURE(start(""));
    EXPECT_EQ(access(play).varItemSupport, c.expectedItem);
    EXPECT_EQ(eng::Services::store().getInt("zi", 99), c.expectedKey);
    for (int i = 0; i < TableIndex::kSupportItems; ++i) {
        EXPECT_EQ(ControlData::getSupportNum(i), owned[i] - (i == c.expectedItem ? 1 : 0)) << "item " << i;
    }
    if (c.expectedItem < 0) {
        EXPECT_EQ(ObjectRobot::ratioDamage, 1.0f);
        EXPECT_EQ(supportFigure(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SupportSelectionTest,
                         ::testing::Values(SelectionCase{"NewProfileWithoutItemZero", false, 0, -1, -1},
                                           SelectionCase{"NoneSelected", true, -1, -1, -1},
                                           SelectionCase{"OwnedItemTwo", true, 2, 2, 2},
                                           // A damaged save naming no item uses none up and is left as it is.
                                           SelectionCase{"AboveTheTable", true, 7, -1, 7},
                                           SelectionCase{"BelowNone", true, -3, -1, -3}),
                         [](const ::testing::TestParamInfo<SelectionCase>& p) { return std::string(p.param.name); });

// ---- Skills ----------------------------------------------------------------------------------

struct CooldownCase {
    int level;
    float shield;
    float rain;
};

class SkillCooldownTest : public SkillsTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(SkillCooldownTest, CooldownsFollowTheSkillLevels) {
    const CooldownCase& c = GetParam();
    ControlData::setSkillLevel(0, c.level);
    ControlData::setSkillLevel(1, c.level);
    ASSERT_NO_FATAL_FAILURE(start(""));
    EXPECT_EQ(access(play).timeShieldCooldown, c.shield);
    EXPECT_EQ(access(play).timeRainCooldown, c.rain);
    EXPECT_EQ(access(play).varShieldCounter, 59);
    EXPECT_EQ(access(play).varRainCounter, 59);
    EXPECT_FALSE(access(play).isShieldOn);
    EXPECT_FALSE(access(play).isRainOn);
    EXPECT_EQ(shieldBar(), 0.0f);
    EXPECT_EQ(access(play).progressShield->getFillFrom(), eng::FillFrom::Right);
    EXPECT_EQ(access(play).progressRain->getFillFrom(), eng::FillFrom::Left);
    EXPECT_EQ(access(play).skeleShield->currentAnimation(), "disappear");
}

INSTANTIATE_TEST_SUITE_P(Levels, SkillCooldownTest,
                         ::testing::Values(CooldownCase{0, 60.0f, 60.0f}, CooldownCase{1, 60.0f, 60.0f},
                                           CooldownCase{7, 36.0f, 37.0f}, CooldownCase{10, 15.0f, 25.0f},
                                           CooldownCase{25, 15.0f, 25.0f}));  // a damaged save: the top row

TEST_F(SkillsTest, AtSixtySecondsASkillIsReadyTwoTicksIntoTheBattle) {
    ASSERT_NO_FATAL_FAILURE(start(""));
    access(play).timeSkillSecond = 0.5f;
    tap(1, kShieldButton);
    EXPECT_FALSE(access(play).isShieldOn);
    tick();
    EXPECT_EQ(shieldBar(), 0.0f);  // 60 of 60
    tap(2, kShieldButton);
    EXPECT_FALSE(access(play).isShieldOn);
    tick();
    tap(3, kShieldButton);
    EXPECT_TRUE(access(play).isShieldOn);
}

TEST_F(SkillsTest, AShieldAtLevelTenIsUpForTenTicksThenCoolsDownFifteen) {
    ControlData::setSkillLevel(0, 10);
    ASSERT_NO_FATAL_FAILURE(start("L 100 0 1"));
    // The frames below take the clock to 0.55 s, short of a tick; tick() then adds whole seconds.
    access(play).timeSkillSecond = 0.0f;
    tap(1, kShieldButton);
    ASSERT_TRUE(access(play).isShieldOn);
    EXPECT_EQ(access(play).varShieldCounter, 0);
    EXPECT_EQ(access(play).varIdTouch, -1);  // the button took it: no aim
    EXPECT_EQ(access(play).skeleShield->currentAnimation(), "appear");
    qmtest::runFrames(battletest::framesFor(0.45f));
    EXPECT_EQ(access(play).skeleShield->currentAnimation(), "appear");
    qmtest::runFrames(battletest::framesFor(0.1f));
    EXPECT_EQ(access(play).skeleShield->currentAnimation(), "idle");
    EXPECT_TRUE(access(play).skeleShield->isLooping());

    // Touching it while it is up does nothing to it; the touch aims instead.
    tick();
    tap(2, kShieldButton);
    EXPECT_EQ(access(play).varShieldCounter, 1);
    for (int t = 2; t <= 10; ++t) tick();
    EXPECT_TRUE(access(play).isShieldOn);
    EXPECT_EQ(shieldBar(), 0.0f);  // the cover does not move while the shield is up
    tick();                        // the 11th tick after the touch
    EXPECT_FALSE(access(play).isShieldOn);
    EXPECT_EQ(access(play).varShieldCounter, 0);
    EXPECT_EQ(shieldBar(), 0.0f);
    EXPECT_EQ(access(play).skeleShield->currentAnimation(), "disappear");

    // Cooling down: the cover shrinks by whole percents, meets 0 at 15, and is left alone after.
    std::vector<float> bars;
    for (int t = 1; t <= 17; ++t) {
        tick();
        bars.push_back(shieldBar());
        if (t == 15) {
            tap(3, kShieldButton);
            EXPECT_FALSE(access(play).isShieldOn) << "ready only above the cooldown";
        }
    }
    const std::vector<float> expected{93, 86, 80, 73, 66, 60, 53, 46, 40, 33, 26, 20, 13, 6, 0, 0, 0};
    EXPECT_EQ(bars, expected);
    tap(4, kShieldButton);
    EXPECT_TRUE(access(play).isShieldOn);
}

// Cooling down (false) and active (true: the shield is still up, the rain still falls).
class SkillNotReadyTest : public SkillsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkillNotReadyTest, AButtonThatIsNotReadyTakesTheTouchAndFiresNothing) {
    const bool active = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(""));
    access(play).varShieldCounter = 5;
    access(play).varRainCounter = 5;
    access(play).isShieldOn = active;
    access(play).isRainOn = active;
    for (const eng::Vec2 p : {kShieldButton, kRainButton}) {
        director().touchBegan(1, p);
        EXPECT_EQ(access(play).varIdTouch, -1) << p.x;
        EXPECT_EQ(access(play).robot->getGunState(), ObjectRobot::kGunReady) << p.x;
        director().touchEnded(1, p);
    }
    EXPECT_EQ(access(play).isShieldOn, active);
    EXPECT_EQ(access(play).isRainOn, active);
    EXPECT_EQ(access(play).varShieldCounter, 5);
    EXPECT_EQ(access(play).varRainCounter, 5);
}

INSTANTIATE_TEST_SUITE_P(States, SkillNotReadyTest, ::testing::Bool());

TEST_F(SkillsTest, ABulletRainDropsARowEveryFourTenthsUntilTheSixthTick) {
    ControlData::setSkillLevel(1, 4);
    ASSERT_NO_FATAL_FAILURE(start("L 100 0 1"));
    access(play).timeSkillSecond = 0.5f;
    tap(1, kRainButton);
    ASSERT_TRUE(access(play).isRainOn);
    EXPECT_EQ(access(play).varRainCounter, 0);
    EXPECT_EQ(access(play).varIdTouch, -1);

    std::vector<int> dropFrames;
    std::vector<float> dropX;
    const ObjectBullet* lastDrop = nullptr;
    bool shook = false;
    for (int f = 0; f < battletest::framesFor(8.0f) && access(play).isRainOn; ++f) {
        const int before = access(play).varRainDrops;
        frames(1);
        shook = shook || access(play).isShake;
        if (lastDrop) {
            // After its first frame a drop falls, unless it started beyond the right edge (the 11th on).
            EXPECT_EQ(lastDrop->isActive, lastDrop->position.x < 1280.0f) << "drop at x " << lastDrop->position.x;
            lastDrop = nullptr;
        }
        if (access(play).varRainDrops == before) continue;
        ASSERT_EQ(access(play).varRainDrops, before + 1);
        dropFrames.push_back(f);
        for (const ObjectBullet* b : access(play).arrBullet) {
            if (b->isActive && b->type == 16 &&
                b->position == eng::Vec2{300.0f + 100.0f * static_cast<float>(before), 800.0f}) {
                dropX.push_back(b->position.x);
                EXPECT_EQ(b->direction, (eng::Vec2{0.0f, -4.0f}));
                lastDrop = b;
            }
        }
    }
    EXPECT_FALSE(access(play).isRainOn);
    EXPECT_EQ(access(play).varRainCounter, 0);
    EXPECT_EQ(rainBar(), 0.0f);
    // The 6th tick comes 5.5 s after the touch: 13 drops, the first after 0.4 s.
    ASSERT_EQ(dropFrames.size(), 13u);
    EXPECT_EQ(dropX.size(), 13u);
    EXPECT_GE(dropFrames[0] + 1, battletest::framesFor(0.4f));
    EXPECT_LE(dropFrames[0] + 1, battletest::framesFor(0.4f) + 1);
    for (size_t i = 1; i < dropFrames.size(); ++i) {
        EXPECT_GE(dropFrames[i] - dropFrames[i - 1], 15);
        EXPECT_LE(dropFrames[i] - dropFrames[i - 1], 17);
    }
    EXPECT_NEAR(static_cast<float>(dropFrames.back() - dropFrames.front()), 12.0f * 16.0f, 1.0f);
    // A drop's damage circle shakes the screen.
    EXPECT_TRUE(shook);

    // Cooling down from 0 to the level-4 cooldown of 49 s.
    tick();
    EXPECT_EQ(rainBar(), static_cast<float>(static_cast<int>(100.0f - 100.0f / 49.0f)));
}

TEST_F(SkillsTest, ADropIntoAFullPoolIsLostButTheRowMovesOn) {
    ASSERT_NO_FATAL_FAILURE(start(""));
    for (int i = 0; i < ScenePlay::kBullets; ++i)
        play->bornBullet(0, {260.0f, 448.0f}, {1.0f, 0.0f}, {1200.0f, 448.0f});
    access(play).isRainOn = true;
    access(play).timeRain = 0.39f;
    access(play).varRainDrops = 2;
    play->updateRainBullet(0.02f);
    EXPECT_EQ(access(play).varRainDrops, 3);
    for (const ObjectBullet* b : access(play).arrBullet) EXPECT_EQ(b->type, 0);
}

// ---- Screen shake ----------------------------------------------------------------------------

TEST_F(SkillsTest, TheShakeMovesTheLayerThreeLeftSixRightThreeLeftAndEndsAfterItsTime) {
    ASSERT_NO_FATAL_FAILURE(start(""));
    play->runEffectScreenForBomb();
    EXPECT_TRUE(access(play).isShake);
    const struct {
        float at;
        float x;
        bool on;
    } steps[] = {{0.04f, -1.0f, true}, {0.07f, -2.0f, true}, {0.1f, -3.0f, true}, {0.15f, 0.0f, true},
                 {0.2f, 3.0f, true},   {0.26f, 1.0f, true},  {0.3f, 0.0f, true},  {0.34f, 0.0f, true},
                 {0.36f, 0.0f, false}};
    float t = 0.0f;
    for (const auto& s : steps) {
        play->updateEffectScreenForBomb(s.at - t);
        t = s.at;
        if (s.at == 0.15f) play->runEffectScreenForBomb();  // one that runs is not restarted
        // Whole points, so that a shaking screen moves by whole pixels.
        EXPECT_EQ(play->getPositionX(), s.x) << "at " << s.at;
        EXPECT_EQ(access(play).isShake, s.on) << "at " << s.at;
        EXPECT_EQ(play->getPositionY(), 0.0f);
    }
    play->runEffectScreenForBomb();  // over: the next one starts afresh
    EXPECT_TRUE(access(play).isShake);
    EXPECT_EQ(access(play).timeShake, 0.0f);
}

// ---- No allocation ---------------------------------------------------------------------------

TEST_F(SkillsTest, FramesWithProjectilesRainShieldTicksAndShakesAllocateNothing) {
    eng::Services::setAudio(battletest::makeQuietAudio());
    ASSERT_NO_FATAL_FAILURE(start("L 1 5 10 L 2 12 10 L 3 13 2"));
    battletest::loadFullBattle(*play);
    // Throwers at their stop lines in the place of some of the crowd.
    for (int slot : {0, 5, 10}) {
        const int type = slot == 0 ? 5 : slot == 5 ? 12 : 13;
        const auto* at = ControlData::arrZombieLocation[type];
        battletest::placeZombie(*play, slot, type, {static_cast<float>(at[2]) + 1.0f, static_cast<float>(at[1])});
    }
    play->update(kFrame);  // the first frame after loading settles the pools

    battletest::startCountingAllocations();
    for (int f = 0; f < battletest::framesFor(4.0f); ++f) {
        if (f % 30 == 0) {
            for (int i = 0; i < 4; ++i) play->bornZBullet(i % 3, {900.0f, 400.0f}, {180.0f, 360.0f}, 20);
        }
        if (f % 50 == 0) play->runEffectScreenForBomb();
        director().tick(kFrame);
    }
    const long allocations = battletest::stopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    EXPECT_FALSE(access(play).isDefeat);
    EXPECT_GT(access(play).varRainDrops, 5);
}

}  // namespace
