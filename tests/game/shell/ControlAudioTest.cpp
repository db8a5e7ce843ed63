// Music and effects: what each operation plays, the sound switch, and the gun and zombie
// throttles advanced by battle time.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/services/Audio.h"
#include "engine/services/Services.h"
#include "game/shell/ControlAudio.h"
#include "tests/support/TestEnv.h"

namespace {

// One frame is 0.025 s, so 40 frames make a second; the frame counts in the tests below rest on
// this.
constexpr float kDt = eng::kFrameStep;

// ControlAudio keeps its switch, flags and clocks in statics. They are reset before each test so
// that no hold is carried in, and again afterwards so that none is left behind.
class ControlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        ControlAudio::reset();
    }
    void TearDown() override { ControlAudio::reset(); }

    // Returns the player's own list by reference, which is what lets clearCalls empty it. Clearing
    // the list does not release a throttle; only the passing of time or a reset does.
    static std::vector<eng::AudioCall>& calls() { return qmtest::silentAudio().calls; }
    // The files of every effect played so far.
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& c : calls()) {
            if (c.op == "playEffect") out.push_back(c.file);
        }
        return out;
    }
    static void clearCalls() { calls().clear(); }
    // One battle frame: the throttles advance first, then the robot may fire.
    static void frameThenFire(int gun) {
        // In this order the frame that ends a hold can already play the next shot. Firing first
        // would delay each sound by a frame and break the upper bound in the laser test.
        ControlAudio::updateScheduleAudio(kDt);
        ControlAudio::runSoundGunAttack(gun);
    }
};

// Records the arguments that the silent player drops.
class ArgsPlayer : public eng::AudioPlayer {
public:
    // Operations that pass fewer arguments leave the remaining fields at these defaults, so a gain
    // of 0 on a playMusic entry means that none was given, not that the music is mute.
    struct Call {
        std::string op;
        std::string file;
        bool loop = false;
        float pitch = 0, pan = 0, gain = 0;
    };
    void preloadEffect(const std::string& f) override { calls.push_back({"preloadEffect", f}); }
    void preloadMusic(const std::string& f) override { calls.push_back({"preloadMusic", f}); }
    void playMusic(const std::string& f, bool loop) override { calls.push_back({"playMusic", f, loop}); }
    void stopMusic() override { calls.push_back({"stopMusic", {}}); }
    void playEffect(const std::string& f, bool loop, float pitch, float pan, float gain) override {
        calls.push_back({"playEffect", f, loop, pitch, pan, gain});
    }
    void stopAllEffects() override { calls.push_back({"stopAllEffects", {}}); }
    std::vector<Call> calls;
};

TEST_F(ControlAudioTest, StartsWithSoundOnAndThrottlesFree) {
    EXPECT_TRUE(ControlAudio::isMusic);
    EXPECT_FALSE(ControlAudio::isAudioSoldierAttack);
    EXPECT_FALSE(ControlAudio::isAudioZombieAttack);
    EXPECT_EQ(ControlAudio::timeSoldierAttack, 0.0f);
    EXPECT_EQ(ControlAudio::timeSoldierAttackMax, 0.0f);
    EXPECT_EQ(ControlAudio::timeZombieAttack, 0.0f);
}

TEST_F(ControlAudioTest, MusicLoopsAndEffectsPlayOnceAtNeutralSettings) {
    auto owned = std::make_unique<ArgsPlayer>();
    // Taken before the move, because owned is empty once the service has the player. The object
    // itself stays where it is, so the reference remains good while the service keeps it.
    ArgsPlayer& player = *owned;
    eng::Services::setAudio(std::move(owned));

    ControlAudio::runMusicMenu();
    ControlAudio::runSoundButton();
    ASSERT_EQ(player.calls.size(), 2u);
    EXPECT_EQ(player.calls[0].op, "playMusic");
    EXPECT_EQ(player.calls[0].file, "raw/bgm_menu.mp3");
    EXPECT_TRUE(player.calls[0].loop);
    EXPECT_EQ(player.calls[1].op, "playEffect");
    EXPECT_FALSE(player.calls[1].loop);
    EXPECT_EQ(player.calls[1].pitch, 1.0f);
    EXPECT_EQ(player.calls[1].pan, 0.0f);
    EXPECT_EQ(player.calls[1].gain, 1.0f);
}

TEST_F(ControlAudioTest, EachPlainOperationPlaysItsFile) {
    struct Case {
        void (*run)();
        const char* op;
        const char* file;
    };
    // The two music rows ask for different tracks, so the second cannot be mistaken for a track
    // that is already looping and be skipped.
    const Case cases[] = {
        {ControlAudio::runMusicMenu, "playMusic", "raw/bgm_menu.mp3"},
        {ControlAudio::runMusicPlay, "playMusic", "raw/bgm_gp.mp3"},
        {ControlAudio::runSoundButton, "playEffect", "raw/button.mp3"},
        {ControlAudio::runSoundSkillReady, "playEffect", "raw/s_cm_ap.mp3"},
        {ControlAudio::runSoundCallBoss, "playEffect", "raw/call_boss.mp3"},
        {ControlAudio::runSoundExploBig, "playEffect", "raw/explo_big.mp3"},
        {ControlAudio::runSoundUpdate, "playEffect", "raw/upgrade.mp3"},
        {ControlAudio::runSoundMissionComplete, "playEffect", "raw/mission_complete.mp3"},
        {ControlAudio::runSoundMissionFaild, "playEffect", "raw/mission_failed.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        clearCalls();
        // Set on every turn, since the second half of the turn before left the switch off.
        ControlAudio::isMusic = true;
        c.run();
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0].op, c.op);
        EXPECT_EQ(calls()[0].file, c.file);

        clearCalls();
        ControlAudio::isMusic = false;
        c.run();
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(ControlAudioTest, TheTrackThatLoopsPlaysOnWhenAskedForAgain) {
    // Each step: what is asked, and whether the player is told to start a track.
    const struct {
        void (*run)();
        bool starts;
    } steps[] = {
        {ControlAudio::runMusicMenu, true},  {ControlAudio::runMusicMenu, false},  // back to the hub
        {ControlAudio::runMusicPlay, true},  {ControlAudio::runMusicPlay, false},  // a replayed battle
        {ControlAudio::runMusicMenu, true},  {ControlAudio::stopBackGround, false},
        {ControlAudio::runMusicMenu, true},
    };
    clearCalls();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const size_t before = calls().size();
        steps[i].run();
        // A longer list is not enough: stopBackGround also adds calls, the last of them
        // stopAllEffects. The step counts as a start only if the newest call is playMusic.
        const bool started = calls().size() > before && calls().back().op == "playMusic";
        EXPECT_EQ(started, steps[i].starts) << "step " << i;
    }
}

TEST_F(ControlAudioTest, StopBackGroundStopsMusicThenEffectsWhateverTheSwitch) {
    // Stopping does not depend on the switch, so sound that began while it was on can still be
    // silenced after it is turned off.
    for (bool on : {true, false}) {
        clearCalls();
        ControlAudio::isMusic = on;
        ControlAudio::stopBackGround();
        ASSERT_EQ(calls().size(), 2u);
        EXPECT_EQ(calls()[0].op, "stopMusic");
        EXPECT_EQ(calls()[1].op, "stopAllEffects");
    }
}

TEST_F(ControlAudioTest, TurningTheSwitchOnInThePausePanelStartsTheBattleMusic) {
    ControlAudio::isMusic = false;
    ControlAudio::runMusicPlay();
    EXPECT_TRUE(calls().empty());
    // The pause panel's sound button: toggle, stop, start.
    ControlAudio::isMusic = !ControlAudio::isMusic;
    // The stop adds two calls, stopMusic and stopAllEffects, even though nothing was playing. That
    // is why the music is expected as the third call, at index 2.
    ControlAudio::stopBackGround();
    ControlAudio::runMusicPlay();
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[2].op, "playMusic");
    EXPECT_EQ(calls()[2].file, "raw/bgm_gp.mp3");
}

// Guns 1 to 5 have files 01 to 05, and the pattern repeats for 6 to 10 and 11 to 15, with gun 0
// sharing the row of gun 1. Gun 13, for example, is the third of its group: file 03 with a hold of
// 0.4 s.
TEST_F(ControlAudioTest, GunFileAndHoldByGun) {
    const char* files[16] = {"raw/sfx_gun_01.mp3", "raw/sfx_gun_01.mp3", "raw/sfx_gun_02.mp3", "raw/sfx_gun_03.mp3",
                             "raw/sfx_gun_04.mp3", "raw/sfx_gun_05.mp3", "raw/sfx_gun_01.mp3", "raw/sfx_gun_02.mp3",
                             "raw/sfx_gun_03.mp3", "raw/sfx_gun_04.mp3", "raw/sfx_gun_05.mp3", "raw/sfx_gun_01.mp3",
                             "raw/sfx_gun_02.mp3", "raw/sfx_gun_03.mp3", "raw/sfx_gun_04.mp3", "raw/sfx_gun_05.mp3"};
    const float holds[16] = {0.2f, 0.2f, 0.3f, 0.4f, 0.4f, 1.2f, 0.2f, 0.3f,
                             0.4f, 0.4f, 1.2f, 0.2f, 0.3f, 0.4f, 0.4f, 1.2f};
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(g);
        // Without the reset, the hold taken by the gun before would silence this one.
        ControlAudio::reset();
        clearCalls();
        ControlAudio::runSoundGunAttack(g);
        EXPECT_EQ(effects(), std::vector<std::string>{files[g]});
        EXPECT_EQ(ControlAudio::timeSoldierAttackMax, holds[g]);
        EXPECT_TRUE(ControlAudio::isAudioSoldierAttack);
    }
    // Any number outside the families falls back to the plain shot.
    ControlAudio::reset();
    clearCalls();
    ControlAudio::runSoundGunAttack(99);
    EXPECT_EQ(effects(), std::vector<std::string>{"raw/sfx_gun_01.mp3"});
}

TEST_F(ControlAudioTest, LaserFiredEveryFrameSoundsOncePerHold) {
    // Fire the laser every frame for 3 s of battle time; each new shot sound must come more
    // than 1.2 s (but not a whole frame more) after the previous one.
    ControlAudio::runSoundGunAttack(5);
    // Counts the shot above. The hold of 1.2 s is 48 frames and has to be exceeded, so the next
    // sounds fall at about frames 49 and 98. That makes 3 in all, and a fourth would come only
    // after the 120 frames.
    int starts = 1;
    float sinceLast = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const size_t before = effects().size();
        frameThenFire(5);
        // The frame's time is added before the checks because the throttle has already advanced by
        // it when the shot is fired.
        sinceLast += kDt;
        if (effects().size() > before) {
            ++starts;
            EXPECT_GT(sinceLast, 1.2f) << frame;
            // A hold is released only when a frame advances it, so a sound can be late by up to
            // one frame.
            EXPECT_LE(sinceLast, 1.2f + kDt) << frame;
            sinceLast = 0.0f;
        }
    }
    EXPECT_EQ(starts, 3);
    for (const auto& f : effects()) EXPECT_EQ(f, "raw/sfx_gun_05.mp3");
}

TEST_F(ControlAudioTest, ChangingFromLaserToGunZeroWaitsForTheLaserHold) {
    ControlAudio::runSoundGunAttack(5);
    clearCalls();
    float t = 0.0f;
    // Gun 0 fires every frame while the laser's 1.2 s hold runs: silence.
    while (t + kDt <= 1.15f) {
        frameThenFire(0);
        t += kDt;
    }
    EXPECT_TRUE(effects().empty());
    // A silenced shot must not replace the hold in force. If gun 0 had written its own 0.2 s here,
    // the laser's sound would have been cut off early.
    EXPECT_EQ(ControlAudio::timeSoldierAttackMax, 1.2f);
    // Once the hold has passed, gun 0's own shot plays and takes its own short hold.
    while (effects().empty() && t < 2.0f) {
        frameThenFire(0);
        t += kDt;
    }
    EXPECT_EQ(effects(), std::vector<std::string>{"raw/sfx_gun_01.mp3"});
    EXPECT_GT(t, 1.2f);
    EXPECT_EQ(ControlAudio::timeSoldierAttackMax, 0.2f);
}

TEST_F(ControlAudioTest, ReleaseNeedsTimeStrictlyAboveTheHold) {
    ControlAudio::runSoundGunAttack(1);
    // One step of exactly the hold, so the clock equals the limit with no rounding from summed
    // frames. Equal is not enough to release it; the extra 0.001 s is.
    ControlAudio::updateScheduleAudio(0.2f);
    EXPECT_TRUE(ControlAudio::isAudioSoldierAttack);
    ControlAudio::updateScheduleAudio(0.001f);
    EXPECT_FALSE(ControlAudio::isAudioSoldierAttack);

    // The 0.201 s that passed before this call must not count towards the zombie hold, or the full
    // second below would already release it.
    ControlAudio::runSoundZombieAttach(0);
    ControlAudio::updateScheduleAudio(1.0f);
    EXPECT_TRUE(ControlAudio::isAudioZombieAttack);
    ControlAudio::updateScheduleAudio(0.001f);
    EXPECT_FALSE(ControlAudio::isAudioZombieAttack);
}

TEST_F(ControlAudioTest, ZombieSoundsShareOneSecondThrottle) {
    ControlAudio::runSoundZombieAttach(3);
    // A death within the second is silent, as is another attack.
    for (int frame = 0; frame < 39; ++frame) {
        ControlAudio::updateScheduleAudio(kDt);
        ControlAudio::runSoundZombieDie(0);
        ControlAudio::runSoundZombieAttach(1);
    }
    EXPECT_EQ(effects(), std::vector<std::string>{"raw/z34.mp3"});
    // Past one second the next zombie sound plays.
    ControlAudio::updateScheduleAudio(kDt);
    ControlAudio::updateScheduleAudio(kDt);
    ControlAudio::runSoundZombieDie(0);
    EXPECT_EQ(effects(), (std::vector<std::string>{"raw/z34.mp3", "raw/sfx_zombie_die.mp3"}));
}

// Covers types 0 to 14. Only types 13 and 14 have a death sound of their own, and the numbers in
// those file names are 15 and 16, not the type.
TEST_F(ControlAudioTest, ZombieFileByType) {
    const char* attack[15] = {"raw/z0.mp3",     "raw/z1.mp3",     "raw/z25.mp3", "raw/z34.mp3", "raw/z34.mp3",
                              "raw/z25.mp3",    "raw/z6.mp3",     "raw/z34.mp3", "raw/z34.mp3", "raw/z34.mp3",
                              "raw/z10_11.mp3", "raw/z10_11.mp3", "raw/z34.mp3", "raw/z34.mp3", "raw/z34.mp3"};
    for (int t = 0; t < 15; ++t) {
        SCOPED_TRACE(t);
        ControlAudio::reset();
        clearCalls();
        ControlAudio::runSoundZombieAttach(t);
        EXPECT_EQ(effects(), std::vector<std::string>{attack[t]});

        // Attack and death share one throttle, so the attack just played would silence the death
        // without this second reset.
        ControlAudio::reset();
        clearCalls();
        ControlAudio::runSoundZombieDie(t);
        const char* death = t == 13 ? "raw/z_die_15.mp3" : t == 14 ? "raw/z_die_16.mp3" : "raw/sfx_zombie_die.mp3";
        EXPECT_EQ(effects(), std::vector<std::string>{death});
    }
    // The two cases players notice.
    ControlAudio::reset();
    clearCalls();
    ControlAudio::runSoundZombieAttach(12);
    EXPECT_EQ(effects(), std::vector<std::string>{"raw/z34.mp3"});
    ControlAudio::reset();
    clearCalls();
    ControlAudio::runSoundZombieDie(13);
    EXPECT_EQ(effects(), std::vector<std::string>{"raw/z_die_15.mp3"});
}

TEST_F(ControlAudioTest, SwitchOffPlaysNothingButStillTakesTheThrottles) {
    ControlAudio::isMusic = false;
    // Different holds are taken here, 1.2 s for the gun and 1 s for the zombies, so the steps
    // below have to be read against both.
    ControlAudio::runSoundGunAttack(5);
    ControlAudio::runSoundZombieAttach(0);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(ControlAudio::isAudioSoldierAttack);
    EXPECT_EQ(ControlAudio::timeSoldierAttackMax, 1.2f);
    EXPECT_TRUE(ControlAudio::isAudioZombieAttack);

    // Turned on during the holds: still silent until they pass.
    ControlAudio::isMusic = true;
    // 0.5 s is inside both holds. The silenced calls that follow must not start a hold anew: a
    // zombie hold restarted here would still be running 0.8 s later.
    ControlAudio::updateScheduleAudio(0.5f);
    ControlAudio::runSoundGunAttack(0);
    ControlAudio::runSoundZombieDie(14);
    EXPECT_TRUE(calls().empty());

    // 0.5 + 0.8 = 1.3 s, past both the 1.2 s and the 1 s, so each sound plays again.
    ControlAudio::updateScheduleAudio(0.8f);
    ControlAudio::runSoundGunAttack(0);
    ControlAudio::runSoundZombieDie(14);
    EXPECT_EQ(effects(), (std::vector<std::string>{"raw/sfx_gun_01.mp3", "raw/z_die_16.mp3"}));
}

// Shows that the throttles belong to no battle: they are released by updateScheduleAudio, not by
// real time or by a new fight, so the first shot of the next battle can be silent.
TEST_F(ControlAudioTest, ThrottleTakenAtTheEndOfABattleWaitsForTheNextOne) {
    ControlAudio::runSoundGunAttack(2);
    ControlAudio::runSoundZombieAttach(6);
    clearCalls();
    // No frames run between battles: the throttles stay taken.
    ControlAudio::runSoundGunAttack(2);
    ControlAudio::runSoundZombieAttach(6);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(ControlAudio::isAudioSoldierAttack);
    EXPECT_TRUE(ControlAudio::isAudioZombieAttack);
}

TEST_F(ControlAudioTest, ResetRestoresTheStartingState) {
    ControlAudio::isMusic = false;
    ControlAudio::runSoundGunAttack(5);
    ControlAudio::runSoundZombieAttach(0);
    // 0.3 s moves the clocks off zero but ends neither hold, so the reset has flags, clocks and a
    // hold length to clear.
    ControlAudio::updateScheduleAudio(0.3f);
    ControlAudio::reset();
    EXPECT_TRUE(ControlAudio::isMusic);
    EXPECT_FALSE(ControlAudio::isAudioSoldierAttack);
    EXPECT_FALSE(ControlAudio::isAudioZombieAttack);
    EXPECT_EQ(ControlAudio::timeSoldierAttack, 0.0f);
    EXPECT_EQ(ControlAudio::timeSoldierAttackMax, 0.0f);
    EXPECT_EQ(ControlAudio::timeZombieAttack, 0.0f);
}

}  // namespace
