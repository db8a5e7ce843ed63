// The hub's set-up, navigation, saving on the way out, the robot, the hints and the hand.

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/armoury/SceneCraft.h"
#include "game/hub/SceneLevel.h"
#include "game/hub/SceneShop.h"
#include "game/shell/TradeHelper.h"
#include "tests/game/hub/MapsTestFixture.h"

namespace {

using mapstest::MapsTest;

void setProfile(int money, int gold, int silver, int exp, int boxes) {
    ControlData::varMoneyGame = money;
    ControlData::varGoldGame = gold;
    ControlData::varSilverGame = silver;
    ControlData::varExpGame = exp;
    ControlData::varBox = boxes;
}

TEST_F(MapsTest, EmptyUntilTheInitTimerThenBuilt) {
    eng::Services::store().setDouble("zzz", now - 86401.0);  // a daily reset is due
    ControlData::arrMisionCheck[1][0] = 7;
    setProfile(1234, 56, 78, 600, 2);
    eng::Director::instance().runWithScene(SceneMaps::createScene());
    auto* hub = running<SceneMaps>();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->getChildren().empty());
    qmtest::runFrames(5);
    ASSERT_TRUE(hub->isBuilt());

    EXPECT_EQ(hub->currencyLabel(0)->getString(), "1234");
    EXPECT_EQ(hub->currencyLabel(1)->getString(), "56");
    EXPECT_EQ(hub->currencyLabel(2)->getString(), "78");
    EXPECT_EQ(hub->boxCountLabel()->getString(), "2");
    EXPECT_EQ(hub->levelLabel()->getString(), "Lv.2");
    EXPECT_EQ(hub->expLabel()->getString(), "100/600");
    // The hub's pictures are marked for release, the daily tasks were reset, the menu music plays.
    for (int i = 0; i <= 8; ++i) EXPECT_TRUE(SceneLoad::arrIsClearFile[i]) << i;
    EXPECT_FALSE(SceneLoad::arrIsClearFile[9]);
    EXPECT_EQ(ControlData::arrMisionCheck[1][0], 0);
    EXPECT_EQ(eng::Services::store().getDouble("zzz", 0.0), now);
    ASSERT_FALSE(qmtest::silentAudio().calls.empty());
    EXPECT_EQ(qmtest::silentAudio().calls.back().op, "playMusic");
    EXPECT_EQ(qmtest::silentAudio().calls.back().file, "raw/bgm_menu.mp3");
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_FALSE(hub->tutorialHand()->isVisible());
}

// The quit button and the back key both save before ending; without the save, whatever was
// earned since the last save point (here a reward panel not yet closed) would be gone.
TEST_F(MapsTest, QuitAndBackKeySaveTheProfileThenEnd) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "quit button");
        SetUp();
        eng::Services::store().setDouble("zzz", now);  // no daily reset on entry
        setProfile(300, 40, 50, 60, 1);
        ControlData::arrMisionCheck[2][0] = 123;
        ControlData::arrMissionReceive[3] = false;
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        hub->showLayerBonus(20);  // +100 gold, panel left open
        if (byKey) {
            eng::Director::instance().keyReleased(eng::KeyCode::Back);
        } else {
            // The panel is modal: the quit button beneath it waits until it is closed.
            tap(mapstest::kQuit.x, mapstest::kQuit.y);
            EXPECT_FALSE(eng::Director::instance().hasEnded());
            EXPECT_TRUE(hub->bonusLayer()->isVisible());
            tap(640, 232);
            EXPECT_FALSE(hub->bonusLayer()->isVisible());
            tap(mapstest::kQuit.x, mapstest::kQuit.y);
        }
        EXPECT_TRUE(eng::Director::instance().hasEnded());
        EXPECT_EQ(storedInt("zz"), 300);
        EXPECT_EQ(storedInt("zj"), 140);
        EXPECT_EQ(storedInt("zk"), 50);
        EXPECT_EQ(storedInt("zl"), 60);
        EXPECT_EQ(storedInt("zzv"), 1);
        EXPECT_EQ(storedInt("zp2"), 123);
        EXPECT_FALSE(eng::Services::store().getBool("zzx3", true));
        TearDown();
    }
}

TEST_F(MapsTest, BattleButtonSavesThenOpensWorldSelect) {
    setProfile(999, 88, 77, 66, 0);
    ASSERT_TRUE(enterHub());
    tap(mapstest::kBattle.x, mapstest::kBattle.y);
    EXPECT_EQ(storedInt("zz"), 999);
    EXPECT_EQ(storedInt("zj"), 88);
    EXPECT_EQ(storedInt("zk"), 77);
    EXPECT_EQ(storedInt("zl"), 66);
    EXPECT_EQ(storedInt("zzv"), 0);
    qmtest::runFrames(1);
    EXPECT_TRUE(running<SceneLevel>());
    EXPECT_FALSE(eng::Director::instance().hasEnded());
}

TEST_F(MapsTest, CraftButtonOpensCraftWithoutSaving) {
    setProfile(999, 88, 77, 66, 0);
    ASSERT_TRUE(enterHub());
    tap(60, 500);
    qmtest::runFrames(1);
    EXPECT_TRUE(running<SceneCraft>());
    EXPECT_EQ(storedInt("zz"), -12345);
    EXPECT_EQ(ControlData::varMoneyGame, 999);
}

TEST_F(MapsTest, ShopIsPushedAndTheHubShowsThePurchaseOnReturn) {
    setProfile(100, 10, 10, 1, 0);
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    // The shop button and the three currency shortcuts all open the shop.
    const eng::Vec2 shops[] = {mapstest::kShop, {230, 740}, {230, 692}, {230, 644}};
    for (const eng::Vec2 at : shops) {
        SCOPED_TRACE(at.y);
        tap(at.x, at.y);
        qmtest::runFrames(1);
        ASSERT_EQ(eng::Director::instance().sceneCount(), 2u);
        EXPECT_TRUE(running<SceneShop>());
        ControlData::varGoldGame += 500;
        ControlData::varBox += 1;
        eng::Director::instance().popScene();
        qmtest::runFrames(1);
        ASSERT_EQ(running<SceneMaps>(), hub);
        EXPECT_EQ(hub->currencyLabel(1)->getString(), std::to_string(ControlData::varGoldGame));
        EXPECT_EQ(hub->boxCountLabel()->getString(), std::to_string(ControlData::varBox));
        EXPECT_FLOAT_EQ(hub->crate()->getPositionY(), 672.0f);
    }
}

// A shop pack or two take a currency to six or seven digits; the value must stay on its bar and
// clear of the shop shortcut beside it (whose left edge is at x 200), also after a reward.
TEST_F(MapsTest, LongCurrencyValuesStayClearOfTheShopShortcuts) {
    setProfile(1299999, 9999998, 250, 1, 0);
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    auto rightEdge = [&](int i) { return hub->currencyLabel(i)->getBoundingBox().maxX(); };
    EXPECT_LT(rightEdge(0), 200.0f);
    EXPECT_LT(rightEdge(1), 200.0f);
    // A short value is left at its size, centred on its bar.
    EXPECT_FLOAT_EQ(hub->currencyLabel(2)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(hub->currencyLabel(2)->getBoundingBox().midX(), 140.0f);

    hub->showLayerBonus(23);  // +200 gold: eight digits
    EXPECT_EQ(hub->currencyLabel(1)->getString(), "10000198");
    EXPECT_LT(rightEdge(1), 200.0f);
    EXPECT_FLOAT_EQ(hub->currencyLabel(1)->getBoundingBox().midX(), 140.0f);
}

TEST_F(MapsTest, HostAnswerReachesTheRunningHub) {
    eng::Services::store().setDouble("zh", now - 1000.0);  // the bonus box is on show
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    callFunRewardsAds(false);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    callFunRewardsAds(true);
    EXPECT_TRUE(hub->bonusLayer()->isVisible());
    EXPECT_EQ(eng::Services::store().getDouble("zh", 0.0), now);
}

struct CraftCase {
    const char* name;
    int money, gold, silver;
    int gun0Level;   // -1: as saved by default (5)
    int body0Level;  // -1: as saved by default (5)
    bool expected;
};

TEST_F(MapsTest, CraftHintWhenSomePriceIsAffordable) {
    const CraftCase cases[] = {
        {"nothing affordable", 99, 50, 100, -1, -1, false},
        {"gun 1's crafting price exactly", 100, 50, 100, -1, -1, true},
        {"gun 1 one silver short", 100, 50, 99, -1, -1, false},
        {"gun 0 at level 0 costs no money", 0, 50, 50, 0, -1, true},
        {"body 0 at level 0 is free", 0, 0, 0, -1, 0, true},
        {"the top level's row counts too", 500, 50, 50, -1, -1, true},
    };
    for (const CraftCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.gun0Level >= 0) ControlData::setGunLevel(0, c.gun0Level);
        if (c.body0Level >= 0) ControlData::setBodyLevel(0, c.body0Level);
        setProfile(c.money, c.gold, c.silver, 1, 0);
        EXPECT_EQ(SceneMaps::isOnCraft(), c.expected);
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->craftHint()->isVisible(), c.expected);
        TearDown();
    }
}

struct QuestCase {
    const char* name;
    int task;
    int progress;
    bool unclaimed;
    bool expected;
};

TEST_F(MapsTest, QuestHintWhenACompleteTaskIsUnclaimed) {
    const QuestCase cases[] = {
        {"no progress", 0, 0, true, false},        {"one short", 0, 9, true, false},
        {"bosses complete", 0, 10, true, true},    {"money over target", 2, 800, true, true},
        {"already collected", 3, 5, false, false},
    };
    for (const QuestCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        eng::Services::store().setDouble("zzz", now);  // no daily reset on entry
        ControlData::arrMisionCheck[c.task][0] = c.progress;
        ControlData::arrMissionReceive[c.task] = c.unclaimed;
        EXPECT_EQ(SceneMaps::isOnMission(), c.expected);
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->questHint()->isVisible(), c.expected);
        TearDown();
    }
}

TEST_F(MapsTest, TutorialHandAfterFiveIdleSeconds) {
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    ticks(49);
    EXPECT_FALSE(hub->tutorialHand()->isVisible());
    tap(600, 400);  // touches do not reset the idle time
    ticks(3);
    EXPECT_TRUE(hub->tutorialHand()->isVisible());
    ticks(20);
    EXPECT_TRUE(hub->tutorialHand()->isVisible());
}

struct RobotCase {
    int body;  // "zu"
    int gun;   // "zt"
    const char* bodySkin;
    const char* gunSkin;
};

TEST_F(MapsTest, RobotWearsTheEquippedBodyAndGun) {
    const auto body = eng::loadSkeleton("spine/character.json", "spine/character.atlas", 1.0f);
    const auto gun = eng::loadSkeleton("spine/gun.json", "spine/gun.atlas", 1.0f);
    const RobotCase cases[] = {
        {0, 0, "character_01", "gun_00"},  {2, 9, "character_03", "gun_09"},  {4, 10, "character_05", "gun_10"},
        {1, 15, "character_02", "gun_15"}, {9, 40, "character_01", "gun_00"},  // a damaged save reads as the default
    };
    for (const RobotCase& c : cases) {
        SCOPED_TRACE(c.bodySkin);
        SetUp();
        ControlData::skeleRendererCache["0"] = body;
        ControlData::skeleRendererCache["1"] = gun;
        eng::Services::store().setInt("zu", c.body);
        eng::Services::store().setInt("zt", c.gun);
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->bodySkeleton()->currentSkin(), c.bodySkin);
        EXPECT_EQ(hub->gunSkeleton()->currentSkin(), c.gunSkin);
        EXPECT_EQ(hub->bodySkeleton()->currentAnimation(), "idle");
        EXPECT_TRUE(hub->gunSkeleton()->isLooping());
        TearDown();
    }
}

}  // namespace
