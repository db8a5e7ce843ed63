/*
 * Checks the loading screen frame by frame in its two uses: the first start, which loads sounds,
 * the profile and skeletons and then opens the hub, and the change between screens, which clears
 * one picture flag a frame and then opens the screen numbered in inSendScene.
 * SceneLoad::isStartFirst picks between the two, and the tests set it, the flags and the target
 * before the scene is created. Results are read from shared statics, the silent audio's call log
 * and the running screen's name, so each test begins with a reset game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Dump.h"
#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override { qmtest::resetGame(); }
    void TearDown() override { qmtest::clearGame(); }
    static SceneLoad* loadLayer() {
        auto* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<SceneLoad*>(scene->getChildren().front().get());
    }
    static size_t effectPreloads() {
        size_t n = 0;
        // Adds 1 for a match and 0 otherwise; the music preloads have another op and are left out.
        for (const auto& c : qmtest::silentAudio().calls) n += c.op == "preloadEffect";
        return n;
    }
};

TEST_F(SceneLoadTest, FirstStartLoadsOneItemPerFrameInOrderThenOpensTheHub) {
    // Differs from the starting 200, so the checks below show on which frame the profile is read.
    eng::Services::store().setInt("zz", 777);
    eng::Director::instance().runWithScene(SceneLoad::createScene());
    // Both music files are preloaded as the scene is built.
    ASSERT_EQ(qmtest::silentAudio().calls.size(), 2u);
    EXPECT_EQ(qmtest::silentAudio().calls[0].file, "raw/bgm_gp.mp3");
    EXPECT_EQ(qmtest::silentAudio().calls[1].file, "raw/bgm_menu.mp3");

    // The frames add up to 75: 24 sounds, 4 for the step change, profile, sound switch and move to
    // the skeletons, 32 skeletons, 1 more step, 13 counts and 1 to open the hub.
    int frame = 0;
    auto tick = [&] {
        qmtest::runFrames(1);
        ++frame;
    };
    for (int i = 0; i < 24; ++i) {
        tick();
        ASSERT_EQ(effectPreloads(), static_cast<size_t>(i + 1)) << "frame " << frame;
        EXPECT_EQ(qmtest::silentAudio().calls.back().file, SceneLoad::arrFileSound[i]);
    }
    tick();  // the step change loads nothing
    EXPECT_EQ(effectPreloads(), 24u);
    EXPECT_EQ(ControlData::varMoneyGame, 200);
    tick();  // profile
    EXPECT_EQ(ControlData::varMoneyGame, 777);
    EXPECT_TRUE(SceneLoad::isProfileLoaded);
    tick();  // sound switch
    tick();  // on to the skeletons
    EXPECT_TRUE(ControlData::skeleRendererCache.empty());
    for (int r = 0; r < 32; ++r) {
        tick();
        ASSERT_EQ(ControlData::skeleRendererCache.size(), static_cast<size_t>(r + 1));
        EXPECT_EQ(ControlData::skeleRendererCache.count(std::to_string(r)), 1u);
    }
    tick();
    EXPECT_EQ(loadLayer()->step(), 3);
    for (int p = 0; p < 13; ++p) {
        EXPECT_EQ(loadLayer()->counter(), p);
        tick();
    }
    EXPECT_EQ(eng::runningScreenName(), "SceneLoad");
    tick();
    EXPECT_EQ(frame, 75);
    EXPECT_EQ(eng::runningScreenName(), "SceneMaps");
    EXPECT_FALSE(SceneLoad::isStartFirst);
}

TEST_F(SceneLoadTest, ACachedSkeletonIsNotLoadedAgain) {
    auto marker = std::make_shared<const eng::SkeletonData>();
    // An empty marker takes slot 5; the same pointer afterwards proves that the slot was skipped,
    // while the other 31 were filled.
    ControlData::skeleRendererCache["5"] = marker;
    eng::Director::instance().runWithScene(SceneLoad::createScene());
    qmtest::runFrames(75);
    EXPECT_EQ(ControlData::skeleRendererCache["5"], marker);
    EXPECT_EQ(ControlData::skeleRendererCache.size(), 32u);
}

TEST_F(SceneLoadTest, TransitionReleasesEachMarkedPictureOnceInOrderThenOpensItsTarget) {
    SceneLoad::isStartFirst = false;
    SceneLoad::setClearImg(0, 0);  // hub: 0..8
    SceneLoad::setClearImg(5, 0);  // shop: 21..35
    SceneLoad::setClearImg(6, 0);  // world select: 36..38
    SceneLoad::setClearImg(6, 0);  // marked twice, released once
    SceneLoad::inSendScene = 7;
    std::vector<int> expected;
    // The three groups give 9 + 15 + 3 = 27 flags, in rising order; the repeated call adds none.
    for (int i = 0; i <= 98; ++i) {
        if (SceneLoad::arrIsClearFile[i]) expected.push_back(i);
    }
    ASSERT_EQ(expected.size(), 27u);
    eng::Director::instance().runWithScene(SceneLoad::createScene());
    for (size_t k = 0; k < expected.size(); ++k) {
        qmtest::runFrames(1);
        for (size_t m = 0; m < expected.size(); ++m) {
            // In the round for k, entries 0 to k of the list must be down and the later ones still
            // up, so a picture released early or out of order fails.
            ASSERT_EQ(SceneLoad::arrIsClearFile[expected[m]], m > k) << "after frame " << k + 1;
        }
        ASSERT_EQ(eng::runningScreenName(), "SceneLoad");
    }
    qmtest::runFrames(1);  // finds no flag and opens the battle in the same frame
    EXPECT_EQ(eng::runningScreenName(), "ScenePlay");
}

TEST_F(SceneLoadTest, TransitionWithNothingMarkedOpensItsTargetInItsFirstFrame) {
    SceneLoad::isStartFirst = false;
    SceneLoad::inSendScene = 6;
    eng::Director::instance().runWithScene(SceneLoad::createScene());
    qmtest::runFrames(1);
    EXPECT_EQ(eng::runningScreenName(), "SceneLevel");
}

TEST_F(SceneLoadTest, ReleaseGroups) {
    struct Case {
        int type, kind;
        std::vector<int> flags;
    };
    // flags holds the first and last index of the range, both included, or nothing when the pair
    // marks none. Type 9 also depends on kind: 0 marks 57 and 58, 7 marks 71 and 72, while 8 and
    // -1 mark none.
    const std::vector<Case> cases = {
        {1, 0, {9, 14}},   {3, 0, {18, 20}}, {4, 0, {15, 17}}, {7, 0, {36, 50}},
        {8, 0, {51, 56}},  {9, 0, {57, 58}}, {9, 7, {71, 72}}, {9, 8, {}},
        {9, -1, {}},       {2, 0, {}},       {10, 0, {}},
    };
    for (const Case& c : cases) {
        // Clears the flags of the case before, which would otherwise show up as extra marks.
        SceneLoad::reset();
        SceneLoad::setClearImg(c.type, c.kind);
        for (int i = 0; i < 100; ++i) {
            const bool want = !c.flags.empty() && i >= c.flags[0] && i <= c.flags[1];
            EXPECT_EQ(SceneLoad::arrIsClearFile[i], want) << "type " << c.type << " kind " << c.kind << " flag " << i;
        }
    }
}

TEST_F(SceneLoadTest, TheSoundSwitchIsReadFromTheProfile) {
    eng::Services::store().setBool("za", false);
    eng::Director::instance().runWithScene(SceneLoad::createScene());
    // No frame runs in this test, so the switch must be read by the time runWithScene() returns.
    EXPECT_FALSE(ControlAudio::isMusic);
}

}  // namespace
