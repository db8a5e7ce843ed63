// The hub's settings panel: the cog opens it over the hub, levels are heard at once and kept,
// the back key closes it (the controls page first) instead of ending the game.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/services/Settings.h"
#include "game/hub/SettingsPanel.h"
#include "tests/game/hub/MapsTestFixture.h"

namespace {

// These tests open the settings panel over a built hub by touching the cog, then work its controls
// at fixed design points. Effects are checked in three places: the silent audio backend for what
// is heard, a settings directory for what is kept, and the profile store for the sound switch.
// Each test starts with a directory of its own, so one test's settings do not reach the next.
constexpr eng::Vec2 kCog{966, 722};

class SettingsPanelTest : public mapstest::MapsTest {
protected:
    // The settings are loaded from the new directory before the hub is built, so the hub and its
    // panel start from them.
    void SetUp() override {
        MapsTest::SetUp();
        dir_ = qmtest::makeTempDir();
        eng::SettingsStore::load(dir_);
        ASSERT_TRUE(enterHub());
    }
    // The scenes are taken down first and the directory they saved to is removed last.
    void TearDown() override {
        MapsTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    static void tapAt(eng::Vec2 p) {
        eng::Director::instance().touchBegan(0, p);
        eng::Director::instance().touchEnded(0, p);
    }
    static void back() { eng::Director::instance().keyReleased(eng::KeyCode::Back); }
    // This reads the directory afresh instead of asking the running settings, so a change that
    // stayed in memory would not pass.
    eng::Settings saved() const {
        eng::Settings s;
        eng::SettingsFile::load(dir_, s);
        return s;
    }
    std::string dir_;
};

// The trough is 300 wide, so x = 700 gives (700 - 550) / 300 = 0.5: the panel shows 50 and the
// audio backend gets 0.5. The effects tap at x = 530 lies 20 left of the trough's start and is
// held at 0.
TEST_F(SettingsPanelTest, TheCogOpensThePanelAndLevelsAreHeardAtOnce) {
    tapAt(kCog);
    SettingsPanel* panel = SettingsPanel::find();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->musicVolume(), 100);
    // A drag along the music trough (x 550 to 850) and a tap at the effects trough's left end.
    eng::Director::instance().touchBegan(0, {850, 510});
    eng::Director::instance().touchMoved(0, {700, 510});
    EXPECT_FLOAT_EQ(qmtest::silentAudio().musicVolume, 0.5f) << "heard while the finger moves";
    eng::Director::instance().touchEnded(0, {700, 510});
    tapAt({530, 440});
    EXPECT_EQ(panel->musicVolume(), 50);
    EXPECT_EQ(panel->effectsVolume(), 0);
    EXPECT_FLOAT_EQ(qmtest::silentAudio().effectsVolume, 0.0f);
    EXPECT_EQ(saved().musicVolume, 50);
    EXPECT_EQ(saved().effectsVolume, 0);
}

TEST_F(SettingsPanelTest, SwitchesAndSpeedAreWrittenAtOnce) {
    tapAt(kCog);
    tapAt({860, 370});  // full screen
    tapAt({860, 300});  // pause when away
    tapAt({860, 230});  // battle speed
    // One copy is read after the three taps, so it also shows that a later switch does not undo an
    // earlier one.
    const eng::Settings s = saved();
    EXPECT_TRUE(s.fullscreen);
    EXPECT_TRUE(eng::Application::instance().fullscreen()) << "the window follows";
    EXPECT_FALSE(s.pauseOnFocusLoss);
    EXPECT_EQ(s.battleSpeed, 2);
    tapAt({860, 370});
    EXPECT_FALSE(saved().fullscreen);
}

TEST_F(SettingsPanelTest, TheSoundSwitchIsTheGamesOwnAndStaysInTheProfile) {
    tapAt(kCog);
    tapAt({860, 580});
    EXPECT_FALSE(ControlAudio::isMusic);
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check.
    EXPECT_FALSE(eng::Services::store().getBool("za", true));
    // This is a reference to the live log, so the loop further down also sees the calls made by
    // the second tap.
    auto& calls = qmtest::silentAudio().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "stopAllEffects") << "silence, and no music started";
    tapAt({860, 580});
    EXPECT_TRUE(ControlAudio::isMusic);
    EXPECT_TRUE(eng::Services::store().getBool("za", false));
    bool menuMusic = false;
    for (const auto& c : calls) menuMusic = menuMusic || (c.op == "playMusic" && c.file == "raw/bgm_menu.mp3");
    EXPECT_TRUE(menuMusic) << "the hub's music comes back at once";
}

TEST_F(SettingsPanelTest, BackClosesTheControlsPageThenThePanelAndNeverTheGame) {
    tapAt(kCog);
    tapAt({640, 140});
    ASSERT_NE(SettingsPanel::find(), nullptr);
    EXPECT_TRUE(SettingsPanel::find()->showsControls());
    // This is where the full screen switch sits on the main page, now covered by the controls
    // page.
    tapAt({860, 370});
    EXPECT_FALSE(saved().fullscreen) << "the hidden page's switches take no touch";
    back();
    ASSERT_NE(SettingsPanel::find(), nullptr);
    EXPECT_FALSE(SettingsPanel::find()->showsControls());
    back();
    // The panel gets one frame to go away before it is looked for.
    qmtest::runFrames(1);
    EXPECT_EQ(SettingsPanel::find(), nullptr);
    EXPECT_FALSE(eng::Director::instance().hasEnded());
    EXPECT_TRUE(running<SceneMaps>());
    // The same key now reaches the hub, which shows that the panel no longer takes it.
    back();
    EXPECT_TRUE(eng::Director::instance().hasEnded()) << "with the panel gone the back key leaves again";
}

}  // namespace
