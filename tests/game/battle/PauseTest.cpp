// The pause panel: what stops and what goes on while it shows, its slide, the music switch, and
// the buttons that leave, replay or open the store pages.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZBullet.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"
#include "tests/game/battle/ActorTestKit.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/TestEnv.h"
#include "tests/support/UrlRecorder.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

// The tests press by coordinate, so a button moved in the layout must be moved here too. The
// points other than the pause button's lie on the panel and hold only while it rests at {0, 0}.
constexpr eng::Vec2 kPauseButton{1240.0f, 720.0f};
constexpr eng::Vec2 kReplay{640.0f, 464.0f};
constexpr eng::Vec2 kRate{640.0f, 374.0f};
constexpr eng::Vec2 kMoreGames{640.0f, 284.0f};
constexpr eng::Vec2 kQuit{640.0f, 194.0f};
constexpr eng::Vec2 kClose{880.0f, 640.0f};
constexpr const char* kBattleMusic = "raw/bgm_gp.mp3";
constexpr const char* kButtonSound = "raw/button.mp3";

eng::Director& director() { return eng::Director::instance(); }

class PauseTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A failed ASSERT inside start() only leaves start() itself, so the macro is needed to end
        // the set-up as well when no battle could be built.
        ASSERT_NO_FATAL_FAILURE(start("L 1 0 3 L 2 5 1"));
    }
    // Presses and lifts at the same point without running a frame between, so a test can check the
    // outcome right after the call. Each tap takes a new touch id, so it is not mistaken for a
    // finger that is still down.
    void tap(eng::Vec2 p) {
        director().touchBegan(touchId_, p);
        director().touchEnded(touchId_, p);
        ++touchId_;
    }
    // Opens the panel and lets it slide all the way down.
    void openPanel() {
        tap(kPauseButton);
        // The slide takes 0.3 s. The extra frame makes sure its last step has run, since the
        // panel's buttons lie at their listed points only once it has come to rest.
        qmtest::runFrames(battletest::framesFor(0.3f) + 1);
    }
    // This is the recorder's own list, not a copy: clearing it forgets the calls so far, which the
    // tests do just before the press they want to judge.
    std::vector<eng::AudioCall>& audio() { return qmtest::silentAudio().calls; }
    int effects(const char* file) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; other operations on the same file do
        // not count.
        for (const auto& c : audio()) n += c.op == "playEffect" && c.file == file;
        return n;
    }
    // Null when no scene runs, when the scene is empty, or when its first child is something else,
    // such as the loading scene. Callers must check the result before using it.
    ScenePlay* runningBattle() const {
        eng::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<ScenePlay*>(scene->getChildren().front().get());
    }

    // Starts at 20 to keep clear of ids 1 to 3, which one test below presses by hand.
    int touchId_ = 20;
};

TEST_F(PauseTest, ThePanelIsBuiltHiddenAboveTheScreen) {
    ASSERT_NE(access(play).layerPause, nullptr);
    EXPECT_FALSE(play->isPaused());
    EXPECT_FALSE(access(play).layerPause->isVisible());
    // A y of 768 is the hidden place: sliding down takes the panel from 768 to 0, and hiding puts
    // it back at 768.
    EXPECT_EQ(access(play).layerPause->getPosition(), (eng::Vec2{0.0f, 768.0f}));
    EXPECT_EQ(access(play).layerPause->getLocalZOrder(), 40);
    EXPECT_EQ(access(play).layerPause->getOpacity(), 160);
    EXPECT_EQ(access(play).layerPause->numberOfRunningActions(), 0u);
    ASSERT_NE(access(play).itemSound, nullptr);
    EXPECT_EQ(access(play).itemSound->getPosition(), (eng::Vec2{760.0f, 548.0f}));
}

TEST_F(PauseTest, ThePauseButtonSlidesThePanelDownAndAPressDuringTheSlideHidesItAtOnce) {
    tap(kPauseButton);
    EXPECT_TRUE(play->isPaused());
    EXPECT_EQ(access(play).layerPause->numberOfRunningActions(), 1u);
    // Half of the 0.3 s slide, so the panel must be strictly between its two resting places.
    qmtest::runFrames(battletest::framesFor(0.15f));
    const float halfway = access(play).layerPause->getPositionY();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 768.0f);
    // The second press must end the slide as well as put the panel back; an action left running
    // would go on moving the hidden panel.
    tap(kPauseButton);
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(access(play).layerPause->getPosition(), (eng::Vec2{0.0f, 768.0f}));
    EXPECT_EQ(access(play).layerPause->numberOfRunningActions(), 0u);

    // Opening again after the broken-off slide shows that nothing of the first one is left to
    // upset the second.
    openPanel();
    EXPECT_EQ(access(play).layerPause->getPosition(), (eng::Vec2{0.0f, 0.0f}));
    tap(kClose);
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(access(play).layerPause->getPosition(), (eng::Vec2{0.0f, 768.0f}));
    play->hiddenSettingGame();  // hiding a hidden panel changes nothing
    EXPECT_FALSE(play->isPaused());
}

TEST_F(PauseTest, ThePauseAndCloseButtonsClick) {
    // The order matters: the first press opens the panel, the frames at the end of the pass bring
    // it to rest, and only then does the close button lie at its point. After the second pass the
    // battle runs again.
    for (const eng::Vec2 button : {kPauseButton, kClose}) {
        audio().clear();
        tap(button);
        EXPECT_EQ(effects(kButtonSound), 1) << button.x;
        qmtest::runFrames(battletest::framesFor(0.3f) + 1);
    }
    EXPECT_FALSE(play->isPaused());
}

TEST_F(PauseTest, WhilePausedOnlyTheFirstSixStepsRunAndNewTouchesAreIgnored) {
    frames(battletest::framesFor(1.5f));  // the first zombies are walking in
    // The last argument is the damage. The robot's blood is read only after the panel has opened,
    // so the loss of 500 checked further down must come from a hit during the pause.
    play->bornZBullet(1, {700.0f, 360.0f}, {180.0f, 360.0f}, 500);
    play->runEffectScreenForBomb();
    director().touchBegan(1, {900.0f, 400.0f});  // a finger already aiming before the pause
    openPanel();
    ASSERT_TRUE(play->isPaused());

    // Taken once the panel is at rest, so the comparisons below cover paused time alone.
    const int second = access(play).varScriptSecond;
    const float spawnClock = access(play).timeBorn;
    const float skillClock = access(play).timeSkillSecond;
    std::vector<float> zombieX;
    for (const ObjectZombie* z : access(play).arrZombie) zombieX.push_back(z->getLocationX());
    const int blood = access(play).robot->getBlood();
    // The walkers' and the robot's figures stand still too.
    eng::SkeletonNode* walker = access(play).arrZombie[0]->getSkeleton();
    ASSERT_NE(walker, nullptr);
    // A time scale of 0 holds the figure in its current pose; closing the panel must bring it back
    // to 1, or the walker would glide on without moving its legs.
    EXPECT_EQ(walker->getTimeScale(), 0.0f);
    EXPECT_EQ(access(play).robot->getBodySkeleton()->getTimeScale(), 0.0f);

    // New touches: not the aim, not a skill, not claimed.
    access(play).varShieldCounter = 100;
    // The counter was filled first, so an empty stock cannot be the reason why the shield stays
    // off.
    director().touchBegan(2, {84.0f, 92.0f});
    EXPECT_FALSE(access(play).isShieldOn);
    director().touchEnded(2, {84.0f, 92.0f});
    // The finger that was aiming still turns the robot.
    director().touchMoved(1, {1000.0f, 500.0f});
    EXPECT_EQ(access(play).robot->posTarget, (eng::Vec2{1000.0f, 500.0f}));
    director().touchEnded(1, {1000.0f, 500.0f});
    director().touchBegan(3, {800.0f, 300.0f});
    // Finger 1 has let go and finger 3 was not taken in its place, so no finger holds the aim and
    // the id is back at -1.
    EXPECT_EQ(access(play).varIdTouch, -1);

    // Only the paused frames are counted; the vector filled above and the checks themselves may
    // use the heap.
    battletest::startCountingAllocations();
    qmtest::runFrames(battletest::framesFor(3.0f));
    EXPECT_EQ(battletest::stopCountingAllocations(), 0);

    EXPECT_EQ(access(play).varScriptSecond, second);
    EXPECT_EQ(access(play).timeBorn, spawnClock);
    EXPECT_EQ(access(play).timeSkillSecond, skillClock);
    // Compared exactly, since a paused walker must not move by even a rounding step. The index
    // fits zombieX only as long as arrZombie holds kZombies entries.
    for (int i = 0; i < ScenePlay::kZombies; ++i) EXPECT_EQ(access(play).arrZombie[i]->getLocationX(), zombieX[i]);
    // The projectile flew on and hit; the shake ran out.
    EXPECT_FALSE(access(play).arrZBullet[0]->isFlying());
    EXPECT_EQ(blood - access(play).robot->getBlood(), 500);
    EXPECT_FALSE(access(play).isShake);

    tap(kClose);
    frames(battletest::framesFor(1.0f));
    EXPECT_GT(access(play).varScriptSecond, second);
    EXPECT_EQ(walker->getTimeScale(), 1.0f);
    EXPECT_EQ(access(play).robot->getBodySkeleton()->getTimeScale(), 1.0f);
}

TEST_F(PauseTest, TheBattleCannotBePausedOnceItIsOver) {
    // Each pass raises one flag and lowers the other, so victory and defeat must each block the
    // panel on their own.
    for (const bool victory : {true, false}) {
        access(play).isGameOver = victory;
        access(play).isDefeat = !victory;
        play->showSettingGame();
        EXPECT_FALSE(play->isPaused());
    }
}

struct MusicCase {
    bool musicBefore;
};

class PauseMusicTest : public PauseTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(PauseMusicTest, TheKnobSwitchesTheSoundSavesItAndRestartsTheBattleMusic) {
    const bool before = GetParam().musicBefore;
    ControlAudio::isMusic = before;
    // The battle from SetUp was built before the setting was changed. It is dropped and a new one
    // started, so that the knob's first position comes from the value set here.
    director().reset();
    ASSERT_NO_FATAL_FAILURE(start(""));
    const eng::Vec2 on{760.0f, 548.0f};
    const eng::Vec2 off{700.0f, 548.0f};
    EXPECT_EQ(access(play).itemSound->getPosition(), before ? on : off);
    openPanel();

    // Starting from true the passes go false, true; starting from false they go true, false. Both
    // directions are tried from both starts, and the setting ends as it began.
    for (const bool now : {!before, before}) {
        audio().clear();
        // The knob is pressed where it stands now, because each switch moves it 60 points
        // sideways.
        tap(access(play).itemSound->getPosition());
        EXPECT_EQ(ControlAudio::isMusic, now);
        // The default is the opposite of the expected value, so a key that was never saved fails
        // the check.
        EXPECT_EQ(eng::Services::store().getBool("za", !now), now);
        EXPECT_EQ(access(play).itemSound->getPosition(), now ? on : off);
        ASSERT_GE(audio().size(), 2u);
        EXPECT_EQ(audio()[0].op, "stopMusic");
        EXPECT_EQ(audio()[1].op, "stopAllEffects");
        if (now) {
            // The music again, then the click, heard now that the sound is on.
            ASSERT_EQ(audio().size(), 4u);
            EXPECT_EQ(audio()[2].op, "playMusic");
            EXPECT_EQ(audio()[2].file, kBattleMusic);
            EXPECT_EQ(audio()[3].file, kButtonSound);
        } else {
            // Switching off leaves just the two stops: by the time the click would sound, the
            // sound is already off.
            EXPECT_EQ(audio().size(), 2u);
        }
        EXPECT_TRUE(play->isPaused());  // the panel stays
    }
}

INSTANTIATE_TEST_SUITE_P(Music, PauseMusicTest, ::testing::Values(MusicCase{true}, MusicCase{false}));

TEST_F(PauseTest, ReplayStartsAFreshBattleThatUsesAnotherUnitOfTheItem) {
    director().reset();
    eng::Services::store().setInt("zi", 1);
    // Three units to begin with: the first battle takes one and leaves 2, the replay takes another
    // and leaves 1. The choice and the stock must be stored before start().
    ControlData::setSupportNum(1, 3);
    ASSERT_NO_FATAL_FAILURE(start("L 1 0 3"));
    EXPECT_EQ(ControlData::getSupportNum(1), 2);
    frames(battletest::framesFor(2.0f));
    // Kept only to compare addresses. The old battle may be gone once the replay has run, so it
    // must not be used through this pointer.
    ScenePlay* old = play;
    openPanel();
    audio().clear();
    tap(kReplay);
    EXPECT_EQ(effects(kButtonSound), 1);
    qmtest::runFrames(6);
    ScenePlay* fresh = runningBattle();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    ASSERT_NE(access(fresh).robot, nullptr);
    EXPECT_FALSE(fresh->isPaused());
    EXPECT_EQ(access(fresh).varScriptSecond, 0);
    EXPECT_EQ(access(fresh).varItemSupport, 1);
    EXPECT_EQ(ControlData::getSupportNum(1), 1);
}

TEST_F(PauseTest, QuitGoesToTheHubThroughTheLoadingSceneKeepingWhatTheBattlePaid) {
    ControlData::varMoneyGame += 123;  // paid by kills so far
    const int money = ControlData::varMoneyGame;
    // Any value but 0 would do: the 0 expected below must then have been written by the quit
    // button.
    SceneLoad::inSendScene = 7;
    openPanel();
    audio().clear();
    tap(kQuit);
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(SceneLoad::inSendScene, 0);
    EXPECT_EQ(effects(kButtonSound), 1);
    // The press only asks for the new scene; it is looked for after the next tick.
    director().tick(kFrame);
    eng::Scene* scene = director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<SceneLoad*>(scene->getChildren().front().get()), nullptr);
    EXPECT_EQ(ControlData::varMoneyGame, money);
}

// The addresses the panel's buttons open are recorded; no browser is started.
class PauseStoreTest : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        browser_ = std::make_unique<qmtest::UrlRecorder>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the recorder goes first, then the battle.
        browser_.reset();
        PauseTest::TearDown();
    }
    // What the browser was handed, one address a line.
    std::string opened() const {
        std::string lines;
        for (const std::string& url : browser_->urls()) lines += url + "\n";
        return lines;
    }

    std::unique_ptr<qmtest::UrlRecorder> browser_;
};

TEST_F(PauseStoreTest, RateAndMoreGamesSoundTheButtonAndOpenTheStorePages) {
    openPanel();
    audio().clear();
    tap(kRate);
    EXPECT_EQ(effects(kButtonSound), 1);
    EXPECT_EQ(opened(), std::string(TradeHelper::storePageUrl()) + "\n");
    tap(kMoreGames);
    EXPECT_EQ(effects(kButtonSound), 2);
    // The whole list is compared, so a page opened twice or in the wrong order fails as well.
    EXPECT_EQ(opened(), std::string(TradeHelper::storePageUrl()) + "\n" + TradeHelper::developerPageUrl() + "\n");
    EXPECT_TRUE(play->isPaused());

    // With the sound off the pages still open, silently.
    ControlAudio::isMusic = false;
    audio().clear();
    tap(kRate);
    EXPECT_EQ(effects(kButtonSound), 0);
    // Two addresses from the presses above and one from this press.
    EXPECT_EQ(browser_->urls().size(), 3u);
}

}  // namespace
