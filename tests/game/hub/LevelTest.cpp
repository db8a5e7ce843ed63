// World and level select: which worlds and levels answer a touch, what each icon shows, the
// marker and the hand, the close button and the save at entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Dump.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneLevel.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

/// Skeleton data with no pictures but every animation this screen plays, so that a figure's
/// current animation can be read back.
std::shared_ptr<const eng::SkeletonData> namedAnimations() {
    // The skeleton needs just one bone and empty animations, because the tests ask which animation
    // is current and not what it draws. A name missing here could not be read back from a figure.
    static const char* kJson = R"({
        "bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
        "animations": {"tutorial": {}, "move": {}, "effect_recent_zone": {}, "effect_recent_level": {},
                       "effect_recent_boss_level": {}}})";
    auto data = std::make_shared<eng::SkeletonData>();
    std::string error;
    // An empty atlas is enough: with no slots and an empty skin, nothing in the JSON refers to a
    // picture.
    eng::TextureAtlas atlas;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function has
    // to return the data.
    EXPECT_TRUE(eng::parseSkeletonJson(kJson, atlas, 1.0f, *data, error)) << error;
    return data;
}

// Resets the game around each test and gives it the steps it is built from: open() saves progress
// and starts the screen, tap() touches it, and screen() finds it again.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetGame();
        SceneLoad::isStartFirst = false;
        const auto data = namedAnimations();
        // The table is read three entries to a row, and the first entry of a row is its cache key:
        // row 2 takes its key from index 6. The filled rows all share one data object, so
        // whichever of them a figure uses, it finds the named animations.
        for (int row = 0; row < ControlData::kSpineRowsFilled; ++row) {
            ControlData::skeleRendererCache[ControlData::arrFileSpineRender[3 * row]] = data;
        }
    }
    void TearDown() override { qmtest::clearGame(); }

    /// Opens the screen with a saved world frontier and per-world level frontiers.
    SceneLevel* open(int currentWorld = 0, std::vector<std::pair<int, int>> activeLevels = {}) {
        auto& store = eng::Services::store();
        // Progress has to be in the store before the scene is created, because the screen takes
        // its frontiers from there while it builds. Worlds not listed in activeLevels keep the
        // level they already have.
        store.setInt("zzx", currentWorld);
        for (auto [world, level] : activeLevels) ControlData::setWorldBossActiveLevel(world, level);
        eng::Director::instance().runWithScene(SceneLevel::createScene());
        // A frame is 0.025 s, so five frames make 0.125 s, just past the timer.
        qmtest::runFrames(5);  // the 0.1 s build timer
        return screen();
    }
    // The screen is the first child of its scene. The result is null when no scene runs, when the
    // scene is still empty, or when its first child is another kind of node.
    static SceneLevel* screen() {
        auto* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<SceneLevel*>(scene->getChildren().front().get());
    }
    // Presses and releases at one point with the same touch id, then runs a frame so that a scene
    // change caused by the touch has happened before the test looks.
    static void tap(eng::Vec2 p) {
        eng::Director::instance().touchBegan(0, p);
        eng::Director::instance().touchEnded(0, p);
        qmtest::runFrames(1);
    }
    static std::string picture(const eng::Sprite* s) { return s->getFile(); }
    /// The hand hangs over a world's icon, upside down, pointing down at it: from below it would
    /// cover the world's name.
    static void expectPointsAtWorld(const SceneLevel* s, int world) {
        const eng::Vec2 at = s->skeleTutorialHand->getPosition();
        EXPECT_EQ(at.x, SceneLevel::arrWorldPos[world].x);
        EXPECT_GT(at.y, SceneLevel::arrWorldPos[world].y);
        EXPECT_EQ(s->skeleTutorialHand->getScaleY(), -1.0f);
    }
};

// Walks the whole way in from an empty save: a locked world and a locked level are touched first
// and must change nothing, then the open ones lead on to loading.
TEST_F(LevelTest, AFreshProfileOpensOnlyWorldZeroAndItsFirstLevel) {
    SceneLevel* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isWorldView());
    EXPECT_EQ(picture(s->arrImgWorld[0]), "world/w_ir.png");
    for (int k = 1; k < SceneLevel::kWorlds; ++k) EXPECT_EQ(picture(s->arrImgWorld[k]), "world/w_il.png");

    tap(SceneLevel::arrWorldPos[1]);  // locked
    EXPECT_TRUE(s->isWorldView());
    tap(SceneLevel::arrWorldPos[0]);
    ASSERT_FALSE(s->isWorldView());
    EXPECT_EQ(ControlData::varWorldInBoss, 0);
    EXPECT_EQ(s->labelZoneName->getString(), "Eden City");
    EXPECT_EQ(picture(s->arrImgLevel[0]), "world/ii01.png");
    for (int i = 1; i < SceneLevel::kLevels; ++i) {
        // Slots 6 and 14 are the boss levels and have a locked picture of their own.
        EXPECT_EQ(picture(s->arrImgLevel[i]), (i == 6 || i == 14) ? "world/ii12.png" : "world/ii02.png") << i;
    }
    EXPECT_EQ(s->skeleLevelMarker->currentAnimation(), "effect_recent_level");
    EXPECT_EQ(s->skeleLevelMarker->getPosition(), SceneLevel::levelSlotPosition(0));

    tap(SceneLevel::levelSlotPosition(1));  // locked
    EXPECT_EQ(eng::runningScreenName(), "SceneLevel");
    tap(SceneLevel::levelSlotPosition(0));
    EXPECT_EQ(eng::runningScreenName(), "SceneLoad");
    EXPECT_EQ(SceneLoad::inSendScene, 7);
    EXPECT_EQ(ControlData::varWorldInBoss, 0);
    EXPECT_EQ(ControlData::varWorldInBossLevel, 0);
}

// Worlds below the frontier read as passed, the frontier as current and later ones as locked. With
// 3 saved, worlds 0 to 2 show w_ic, world 3 shows w_ir and worlds from 4 on show w_il; the first
// four open.
TEST_F(LevelTest, WorldsUpToTheCurrentOneRespond) {
    for (int current : {0, 3, 8}) {
        SceneLevel* s = open(current);
        for (int k = 0; k < SceneLevel::kWorlds; ++k) {
            const char* want = k < current ? "world/w_ic.png" : k == current ? "world/w_ir.png" : "world/w_il.png";
            EXPECT_EQ(picture(s->arrImgWorld[k]), want) << "current " << current << " world " << k;
            tap(SceneLevel::arrWorldPos[k]);
            EXPECT_EQ(!s->isWorldView(), k <= current) << "current " << current << " world " << k;
            if (!s->isWorldView()) {
                EXPECT_EQ(ControlData::varWorldInBoss, k);
                EXPECT_EQ(s->labelZoneName->getString(), SceneLevel::arrWorldName[k]);
                // Returns to the map without a touch, so that the next world's tap lands on the
                // map and not on a level tile.
                s->hiddenWorldLevel();
            }
        }
    }
}

TEST_F(LevelTest, LevelsUpToTheWorldsActiveLevelRespond) {
    struct Case {
        int active;
        const char* marker;
    };
    // Levels 5 and 7 stand on either side of boss level 6, so a marker chosen one slot too early
    // or too late shows up. Level 14 is the second boss and the last slot.
    const Case cases[] = {{0, "effect_recent_level"},
                          {5, "effect_recent_level"},
                          {6, "effect_recent_boss_level"},
                          {7, "effect_recent_level"},
                          {14, "effect_recent_boss_level"}};
    for (const Case& c : cases) {
        // Touches the last playable slot and the first locked one. The screen is opened anew for
        // each, because a playable touch leaves it for the loading scene.
        for (int slot : {c.active, c.active + 1}) {
            // After level 14 there is no next slot to touch, and index 15 would read past the
            // level tables.
            if (slot >= SceneLevel::kLevels) continue;
            // World 2 is the newest open one: its active level is the one to play next.
            SceneLevel* s = open(2, {{2, c.active}});
            tap(SceneLevel::arrWorldPos[2]);
            ASSERT_FALSE(s->isWorldView());
            EXPECT_EQ(s->varActiveLevel, c.active);
            EXPECT_EQ(s->skeleLevelMarker->currentAnimation(), c.marker) << "active " << c.active;
            EXPECT_EQ(s->skeleLevelMarker->getPosition(), SceneLevel::levelSlotPosition(c.active));
            for (int i = 0; i < SceneLevel::kLevels; ++i) {
                // The state picks the column of arrTextImg: 0 passed, 1 next to play, 2 locked.
                // With level 5 active, slots 0 to 4 use column 0, slot 5 column 1 and slots 6 to
                // 14 column 2.
                const int state = i < c.active ? 0 : i == c.active ? 1 : 2;
                EXPECT_EQ(picture(s->arrImgLevel[i]), SceneLevel::arrTextImg[i][state]);
            }
            tap(SceneLevel::levelSlotPosition(slot));
            const bool playable = slot <= c.active;
            EXPECT_EQ(eng::runningScreenName(), playable ? "SceneLoad" : "SceneLevel") << "slot " << slot;
            if (playable) {
                EXPECT_EQ(ControlData::varWorldInBoss, 2);
                EXPECT_EQ(ControlData::varWorldInBossLevel, slot);
            }
        }
    }
}

TEST_F(LevelTest, ACompletedOlderWorldKeepsEveryLevelPlayable) {
    // World 2 now lies behind the frontier, world 3. The same saved level 14 in the newest world
    // would show its last tile as the next to play, as the test above expects.
    SceneLevel* s = open(3, {{2, 14}});
    tap(SceneLevel::arrWorldPos[2]);
    ASSERT_FALSE(s->isWorldView());
    // All fifteen read as passed, the last one too, and no level is marked as the next to play.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(picture(s->arrImgLevel[i]), SceneLevel::arrTextImg[i][0]) << i;
    EXPECT_FALSE(s->skeleLevelMarker->isVisible());
    // This point is the close button, which leads from the levels back to the map. Going through
    // world 3 and back shows that the marker is set afresh whenever a world opens.
    tap({1160, 60});
    tap(SceneLevel::arrWorldPos[3]);
    EXPECT_TRUE(s->skeleLevelMarker->isVisible()) << "the newest world marks its level";
    tap({1160, 60});
    tap(SceneLevel::arrWorldPos[2]);
    tap(SceneLevel::levelSlotPosition(9));
    EXPECT_EQ(eng::runningScreenName(), "SceneLoad");
    EXPECT_EQ(ControlData::varWorldInBossLevel, 9);
}

TEST_F(LevelTest, TheHandPointsTheWayAfterFiveIdleSeconds) {
    SceneLevel* s = open(2, {{2, 4}});
    // The five frames run by open() add 0.125 s, so even counted from the start of the scene the
    // wait is at 4.875 s, still short of five.
    qmtest::runFrames(190);  // 4.75 s
    EXPECT_FALSE(s->skeleTutorialHand->isVisible());
    qmtest::runFrames(20);  // 5.25 s
    ASSERT_TRUE(s->skeleTutorialHand->isVisible());
    expectPointsAtWorld(s, 2);
    EXPECT_EQ(s->skeleTutorialHand->currentAnimation(), "tutorial");

    // Opening a world hides it and restarts the wait; then it points at the active level.
    tap(SceneLevel::arrWorldPos[2]);
    // Opening the world has to restart the count as well as hide the hand. A count left running
    // would bring the hand back within the next 190 frames.
    EXPECT_FALSE(s->skeleTutorialHand->isVisible());
    qmtest::runFrames(190);
    EXPECT_FALSE(s->skeleTutorialHand->isVisible());
    qmtest::runFrames(20);
    ASSERT_TRUE(s->skeleTutorialHand->isVisible());
    // On the tile, off its centre where the number is.
    EXPECT_TRUE(s->arrImgLevel[4]->getBoundingBox().containsPoint(s->skeleTutorialHand->getPosition()));
    EXPECT_NE(s->skeleTutorialHand->getPosition(), SceneLevel::levelSlotPosition(4));
    // The hand was flipped on the map, so the level view has to turn it upright again; the last
    // check below sees it flipped once more.
    EXPECT_EQ(s->skeleTutorialHand->getScaleY(), 1.0f);

    // The close button goes back to the map and hides the hand again.
    tap({1160, 60});
    EXPECT_TRUE(s->isWorldView());
    EXPECT_FALSE(s->skeleTutorialHand->isVisible());
    qmtest::runFrames(190);
    EXPECT_FALSE(s->skeleTutorialHand->isVisible());
    qmtest::runFrames(20);
    EXPECT_TRUE(s->skeleTutorialHand->isVisible());
    expectPointsAtWorld(s, 2);
}

TEST_F(LevelTest, CloseOnTheMapGoesToTheHubAndTheBackKeyDoesNothing) {
    SceneLevel* s = open();
    tap(SceneLevel::arrWorldPos[0]);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);
    // A frame has to pass, or a scene change asked for by the key would not show yet and the check
    // would prove nothing.
    qmtest::runFrames(1);
    ASSERT_EQ(eng::runningScreenName(), "SceneLevel");
    EXPECT_FALSE(s->isWorldView());
    // The same point serves both views: the first touch closes the levels, the second leaves the
    // map for the hub.
    tap({1160, 60});
    EXPECT_TRUE(s->isWorldView());
    tap({1160, 60});
    EXPECT_EQ(eng::runningScreenName(), "SceneMaps");
}

TEST_F(LevelTest, EnteringSavesTheProfileAndMarksItsPictures) {
    // Every value is different, so two totals saved under each other's key would be noticed. They
    // are set before open() because entering the screen is what saves them.
    ControlData::varMoneyGame = 1234;
    ControlData::varGoldGame = 56;
    ControlData::varSilverGame = 78;
    ControlData::varExpGame = 910;
    ControlData::varBox = 3;
    ControlData::arrMisionCheck[3][0] = 2;
    open();
    auto& store = eng::Services::store();
    EXPECT_EQ(store.getInt("zz", 0), 1234);
    EXPECT_EQ(store.getInt("zj", 0), 56);
    EXPECT_EQ(store.getInt("zk", 0), 78);
    EXPECT_EQ(store.getInt("zl", 0), 910);
    EXPECT_EQ(store.getInt("zzv", 0), 3);
    EXPECT_EQ(store.getInt("zp3", 0), 2);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(SceneLoad::arrIsClearFile[i], i >= 36 && i <= 38) << i;
}

TEST_F(LevelTest, ADamagedProgressReadsAsWorldsAndLevelsThatExist) {
    // World 42 reads as 8 and level 99 as 14, the last rows that exist. World 8 is then the
    // frontier and level 14 its active level, so both must still answer a touch.
    SceneLevel* s = open(42, {{8, 99}});
    EXPECT_EQ(s->varCurrentWorld, 8);
    tap(SceneLevel::arrWorldPos[8]);
    ASSERT_FALSE(s->isWorldView());
    EXPECT_EQ(s->varActiveLevel, 14);
    tap(SceneLevel::levelSlotPosition(14));
    EXPECT_EQ(eng::runningScreenName(), "SceneLoad");
    EXPECT_EQ(ControlData::varWorldInBossLevel, 14);
}

}  // namespace
