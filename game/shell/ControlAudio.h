#pragma once
// The game's music and sound effects: one sound switch, and throttles that keep rapid gun fire
// and crowds of zombies from stacking the same sound.

/// Static holder of the sound switch and the gun and zombie sound throttles.
class ControlAudio {
public:
    /// The sound switch: while false no music and no effect is started.
    static bool isMusic;
    /// A gun sound is holding the gun throttle.
    static bool isAudioSoldierAttack;
    /// Seconds since the held gun sound started.
    static float timeSoldierAttack;
    /// Seconds the held gun sound holds the throttle.
    static float timeSoldierAttackMax;
    /// A zombie sound is holding the zombie throttle.
    static bool isAudioZombieAttack;
    /// Seconds since the held zombie sound started.
    static float timeZombieAttack;

    /// Loops the hub's music; when it already loops it plays on.
    static void runMusicMenu();
    /// Loops the battle's music; when it already loops it plays on.
    static void runMusicPlay();
    /// Stops the music (it stays loaded), then every effect.
    static void stopBackGround();
    /// The button click.
    static void runSoundButton();
    /// A battle skill is ready again: a rising sparkle.
    static void runSoundSkillReady();
    /// The boss's entrance.
    static void runSoundCallBoss();
    /// A big explosion.
    static void runSoundExploBig();
    /// An upgrade.
    static void runSoundUpdate();
    /// A mission won.
    static void runSoundMissionComplete();
    /// A mission lost.
    static void runSoundMissionFaild();
    /// The shot of gun g, unless a previous shot still holds the gun throttle.
    static void runSoundGunAttack(int gun);
    /// The attack of zombie type t, unless a zombie sound holds the zombie throttle.
    static void runSoundZombieAttach(int type);
    /// The death of zombie type t, unless a zombie sound holds the zombie throttle.
    static void runSoundZombieDie(int type);
    /// Advances both throttles by a frame of dt seconds.
    static void updateScheduleAudio(float dt);

    /// Restores the switch and both throttles to their starting values.
    static void reset();
};
