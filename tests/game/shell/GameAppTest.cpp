/*
 * Drives GameApp by calling its application callbacks directly and checks what they leave in the
 * application, the director and the saved store. That state is shared and static, so the fixture
 * resets it before each test and clears it afterwards. What closing saves depends on whether
 * enough frames have run since launch for the profile to be loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/GameApp.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override { qmtest::resetGame(); }
    void TearDown() override { qmtest::clearGame(); }
};

TEST_F(GameAppTest, LaunchSetsTheViewAndRunsTheLoadingScene) {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const auto& a = eng::Application::instance();
    EXPECT_EQ(a.viewTitle(), "Quellmark");
    EXPECT_EQ(a.designResolution(), (eng::Size{1280, 768}));
    EXPECT_FLOAT_EQ(a.animationInterval(), 0.025f);
    EXPECT_FLOAT_EQ(a.contentScaleFactor(), 1.0f);
    ASSERT_NE(eng::Director::instance().getRunningScene(), nullptr);
}

TEST_F(GameAppTest, BackgroundStopsAndForegroundRestartsTheLoop) {
    GameApp app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Application::instance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Application::instance().isAnimating());
}

TEST_F(GameAppTest, ClosingSavesTheProfileOnlyOnceItIsLoaded) {
    auto& store = eng::Services::store();
    store.setInt("zz", 5000);
    GameApp app;
    app.applicationDidFinishLaunching();
    // Closed while loading: the defaults in memory must not overwrite the saved money.
    app.applicationWillTerminate();
    EXPECT_TRUE(eng::Director::instance().hasEnded());
    // No frame has run since launch, so the profile is not loaded yet and the stored amount must
    // stay as it was.
    EXPECT_EQ(store.getInt("zz", 0), 5000);

    // Starts over with the same app object. The static game data and loading state are reset as
    // well, so that the second launch loads the profile from the new store.
    qmtest::resetEngine();
    auto& fresh = eng::Services::store();
    fresh.setInt("zz", 5000);
    ControlData::reset();
    SceneLoad::reset();
    app.applicationDidFinishLaunching();
    qmtest::runFrames(30);  // past the profile load
    ControlData::varMoneyGame += 250;
    ControlData::arrMisionCheck[1][0] = 7;
    app.applicationWillTerminate();
    // 5000 loaded plus 250 earned. A total of 250 more than the defaults would mean that the
    // profile had not been loaded.
    EXPECT_EQ(fresh.getInt("zz", 0), 5250);
    EXPECT_EQ(fresh.getInt("zp1", 0), 7);
}

TEST_F(GameAppTest, DevBattleIsTakenOnce) {
    GameApp::setDevBattle(3, 6);
    auto b = GameApp::takeDevBattle();
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->first, 3);
    EXPECT_EQ(b->second, 6);
    // The first take empties the setting, so a second one finds nothing.
    EXPECT_FALSE(GameApp::takeDevBattle().has_value());
}

}  // namespace
