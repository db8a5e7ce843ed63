// Keyboard and mouse play in battle, the battle speed, and pausing when the player goes away.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ScenePlay.h"
#include "game/shell/GameApp.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/TestEnv.h"

namespace {

using battletest::BattleTest;
using eng::KeyCode;

eng::Director& director() { return eng::Director::instance(); }

// A whole key stroke with no frame inside or after it, so its effect has to show at once.
void press(KeyCode k) {
    director().keyPressed(k);
    director().keyReleased(k);
}

class KeysTest : public BattleTest {
protected:
    // The gun is saved after the base SetUp, which resets the profile, and before start(), which
    // opens the battle with it. Without a second gun, Tab and 2 would have nothing to switch to.
    void SetUp() override {
        BattleTest::SetUp();
        eng::Services::store().setInt("zy", 4);
        // Two records of time, type and count: three zombies of type 0 at time 1, one of type 5 at
        // time 2.
        ASSERT_NO_FATAL_FAILURE(start("L 1 0 3 L 2 5 1"));
        // Both skills ready.
        access(play).varShieldCounter = 1000;
        access(play).varRainCounter = 1000;
    }
    // Tag 0 stands for the first gun and 1 for the second.
    int gunTag() { return access(play).skeleGunMarker->getTag(); }
};

// The state expected after the strokes; keys is a function so that each row can send its own
// sequence once its new battle runs.
struct KeyCase {
    const char* name;
    std::function<void()> keys;
    bool shield, rain;
    int gun;  // marker tag afterwards
    bool paused;
};

// Tab and P toggle, while 1 and 2 pick a gun outright, so repeating 2 changes nothing. A paused
// battle ignores Space, E and Tab, and P closes the panel even if Escape opened it.
TEST_F(KeysTest, KeysDoWhatTheButtonsDo) {
    const KeyCase cases[] = {
        {"Space raises the shield", [] { press(KeyCode::Space); }, true, false, 0, false},
        {"the right button raises the shield", [] { press(KeyCode::PointerSecondary); }, true, false, 0, false},
        {"E starts the rain", [] { press(KeyCode::E); }, false, true, 0, false},
        {"the middle button starts the rain", [] { press(KeyCode::PointerMiddle); }, false, true, 0, false},
        {"Tab switches guns", [] { press(KeyCode::Tab); }, false, false, 1, false},
        {"Tab twice switches back", [] { press(KeyCode::Tab), press(KeyCode::Tab); }, false, false, 0, false},
        {"2 takes the second gun, twice", [] { press(KeyCode::Num2), press(KeyCode::Num2); }, false, false, 1, false},
        {"1 keeps the first gun", [] { press(KeyCode::Num1); }, false, false, 0, false},
        {"2 then 1", [] { press(KeyCode::Num2), press(KeyCode::Num1); }, false, false, 0, false},
        {"P pauses", [] { press(KeyCode::P); }, false, false, 0, true},
        {"P twice resumes", [] { press(KeyCode::P), press(KeyCode::P); }, false, false, 0, false},
        {"Escape pauses", [] { press(KeyCode::Back); }, false, false, 0, true},
        {"Escape then P resumes", [] { press(KeyCode::Back), press(KeyCode::P); }, false, false, 0, false},
        {"keys do nothing while paused",
         [] { press(KeyCode::P), press(KeyCode::Space), press(KeyCode::E), press(KeyCode::Tab); }, false, false, 0,
         true},
        {"other keys do nothing", [] { press(KeyCode::A), press(KeyCode::Enter), press(KeyCode::Other); }, false, false,
         0, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is already set up when the first row starts, so each pass tears down before
        // it sets up; gtest's own TearDown ends the last battle.
        TearDown();
        SetUp();
        c.keys();
        EXPECT_EQ(access(play).isShieldOn, c.shield);
        EXPECT_EQ(access(play).isRainOn, c.rain);
        EXPECT_EQ(gunTag(), c.gun);
        EXPECT_EQ(play->isPaused(), c.paused);
    }
}

TEST_F(KeysTest, ASkillThatIsNotReadyIgnoresItsKey) {
    access(play).varShieldCounter = 0;
    press(KeyCode::Space);
    EXPECT_FALSE(access(play).isShieldOn);
}

TEST_F(KeysTest, FSwitchesTheSpeedAndTheChoiceIsRemembered) {
    const std::string dir = qmtest::makeTempDir();
    // The store now works on a fresh, empty folder, so the file read back below can only be the
    // one that pressing F wrote.
    eng::SettingsStore::load(dir);
    auto& app = eng::Application::instance();
    EXPECT_EQ(app.stepsPerFrame(), 1);
    press(KeyCode::F);
    EXPECT_EQ(app.stepsPerFrame(), 2);
    eng::Settings saved;
    ASSERT_EQ(eng::SettingsFile::load(dir, saved), eng::SettingsLoad::kOk);
    EXPECT_EQ(saved.battleSpeed, 2);
    // The next battle starts at the remembered speed; leaving it gives the rest of the game 1x.
    ASSERT_NO_FATAL_FAILURE(start("L 1 0 3"));
    EXPECT_EQ(app.stepsPerFrame(), 2);
    EXPECT_EQ(play->battleSpeed(), 2);
    // Ends the scene that play points into, so play must not be read after this.
    director().reset();
    EXPECT_EQ(app.stepsPerFrame(), 1);
    EXPECT_FALSE(app.heldPointerRepeats());
    std::filesystem::remove_all(dir);
}

TEST_F(KeysTest, GoingAwayOpensThePausePanelWhenTheSettingsAskForIt) {
    GameApp app;
    for (bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "pause on focus loss" : "keep playing");
        TearDown();
        SetUp();
        eng::SettingsStore::current().pauseOnFocusLoss = wanted;
        // Losing focus opens the panel but does not toggle it as P does, so a second loss does not
        // resume the battle.
        app.applicationDidLoseFocus();
        EXPECT_EQ(play->isPaused(), wanted);
        app.applicationDidLoseFocus();
        EXPECT_EQ(play->isPaused(), wanted) << "a second loss keeps it open";
    }
}

// Going to the background stops three things: the animation, the sound and the battle. Coming back
// restarts the first two only.
TEST_F(KeysTest, MinimisingStopsTheGameAndItsSoundUntilItComesBack) {
    GameApp app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Application::instance().isAnimating());
    EXPECT_TRUE(qmtest::silentAudio().paused);
    EXPECT_TRUE(play->isPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Application::instance().isAnimating());
    EXPECT_FALSE(qmtest::silentAudio().paused);
    EXPECT_TRUE(play->isPaused()) << "the player closes the panel when ready";
}

}  // namespace
