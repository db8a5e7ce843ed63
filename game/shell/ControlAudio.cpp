// Sound playback by the game's rules. Effects play once at pitch 1, pan 0, gain 1; music loops.
//
// A throttle is taken even while the switch is off, so turning sound on mid-battle never lets
// a burst of queued-up shots through at once.

#include "game/shell/ControlAudio.h"

#include <string>

#include "engine/services/Services.h"

namespace {

constexpr float kZombieHold = 1.0f;

// The file names live for the whole process: a shot in battle then hands the player a
// ready-made string instead of building one each time.
struct SoundFiles {
    const std::string musicMenu{"raw/bgm_menu.mp3"};
    const std::string musicPlay{"raw/bgm_gp.mp3"};
    const std::string button{"raw/button.mp3"};
    const std::string skillReady{"raw/s_cm_ap.mp3"};
    const std::string callBoss{"raw/call_boss.mp3"};
    const std::string exploBig{"raw/explo_big.mp3"};
    const std::string upgrade{"raw/upgrade.mp3"};
    const std::string missionComplete{"raw/mission_complete.mp3"};
    const std::string missionFailed{"raw/mission_failed.mp3"};
    const std::string gun01{"raw/sfx_gun_01.mp3"};
    const std::string gun02{"raw/sfx_gun_02.mp3"};
    const std::string gun03{"raw/sfx_gun_03.mp3"};
    const std::string gun04{"raw/sfx_gun_04.mp3"};
    const std::string gun05{"raw/sfx_gun_05.mp3"};
    const std::string z0{"raw/z0.mp3"};
    const std::string z1{"raw/z1.mp3"};
    const std::string z25{"raw/z25.mp3"};
    const std::string z6{"raw/z6.mp3"};
    const std::string z10_11{"raw/z10_11.mp3"};
    const std::string z34{"raw/z34.mp3"};
    const std::string dieType13{"raw/z_die_15.mp3"};
    const std::string dieType14{"raw/z_die_16.mp3"};
    const std::string dieZombie{"raw/sfx_zombie_die.mp3"};
};

const SoundFiles& files() {
    static const SoundFiles f;
    return f;
}

void playEffect(const std::string& file) {
    if (ControlAudio::isMusic) eng::Services::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

/// The track that loops now, null when none does; asking for it again lets it play on.
const std::string* musicPlaying = nullptr;

void playMusic(const std::string& file) {
    if (!ControlAudio::isMusic || musicPlaying == &file) return;
    eng::Services::audio().playMusic(file, true);
    musicPlaying = &file;
}

// Takes the zombie throttle; false when a zombie sound still holds it.
bool takeZombieThrottle() {
    if (ControlAudio::isAudioZombieAttack) return false;
    ControlAudio::isAudioZombieAttack = true;
    ControlAudio::timeZombieAttack = 0.0f;
    return true;
}

}  // namespace

bool ControlAudio::isMusic = true;
bool ControlAudio::isAudioSoldierAttack = false;
float ControlAudio::timeSoldierAttack = 0.0f;
float ControlAudio::timeSoldierAttackMax = 0.0f;
bool ControlAudio::isAudioZombieAttack = false;
float ControlAudio::timeZombieAttack = 0.0f;

void ControlAudio::runMusicMenu() { playMusic(files().musicMenu); }

void ControlAudio::runMusicPlay() { playMusic(files().musicPlay); }

void ControlAudio::stopBackGround() {
    auto& audio = eng::Services::audio();
    audio.stopMusic();
    audio.stopAllEffects();
    musicPlaying = nullptr;
}

void ControlAudio::runSoundButton() { playEffect(files().button); }

void ControlAudio::runSoundSkillReady() { playEffect(files().skillReady); }

void ControlAudio::runSoundCallBoss() { playEffect(files().callBoss); }

void ControlAudio::runSoundExploBig() { playEffect(files().exploBig); }

void ControlAudio::runSoundUpdate() { playEffect(files().upgrade); }

void ControlAudio::runSoundMissionComplete() { playEffect(files().missionComplete); }

void ControlAudio::runSoundMissionFaild() { playEffect(files().missionFailed); }

void ControlAudio::runSoundGunAttack(int gun) {
    if (isAudioSoldierAttack) return;
    isAudioSoldierAttack = true;
    timeSoldierAttack = 0.0f;

    const SoundFiles& f = files();
    const std::string* file = &f.gun01;
    float hold = 0.2f;
    // Gun 0 and the assault guns (1, 6, 11) share the default; the rest go by family.
    switch (gun) {
        case 2:
        case 7:
        case 12:
            file = &f.gun02;
            hold = 0.3f;
            break;
        case 3:
        case 8:
        case 13:
            file = &f.gun03;
            hold = 0.4f;
            break;
        case 4:
        case 9:
        case 14:
            file = &f.gun04;
            hold = 0.4f;
            break;
        case 5:
        case 10:
        case 15:
            file = &f.gun05;
            hold = 1.2f;
            break;
        default:
            break;
    }
    playEffect(*file);
    timeSoldierAttackMax = hold;
}

void ControlAudio::runSoundZombieAttach(int type) {
    if (!takeZombieThrottle()) return;
    const SoundFiles& f = files();
    switch (type) {
        case 0:
            playEffect(f.z0);
            break;
        case 1:
            playEffect(f.z1);
            break;
        case 2:
        case 5:
            playEffect(f.z25);
            break;
        case 6:
            playEffect(f.z6);
            break;
        case 10:
        case 11:
            playEffect(f.z10_11);
            break;
        default:
            playEffect(f.z34);
            break;
    }
}

void ControlAudio::runSoundZombieDie(int type) {
    if (!takeZombieThrottle()) return;
    const SoundFiles& f = files();
    switch (type) {
        case 13:
            playEffect(f.dieType13);
            break;
        case 14:
            playEffect(f.dieType14);
            break;
        default:
            playEffect(f.dieZombie);
            break;
    }
}

void ControlAudio::updateScheduleAudio(float dt) {
    if (isAudioSoldierAttack) {
        timeSoldierAttack += dt;
        if (timeSoldierAttack > timeSoldierAttackMax) isAudioSoldierAttack = false;
    }
    if (isAudioZombieAttack) {
        timeZombieAttack += dt;
        if (timeZombieAttack > kZombieHold) isAudioZombieAttack = false;
    }
}

void ControlAudio::reset() {
    isMusic = true;
    musicPlaying = nullptr;
    isAudioSoldierAttack = false;
    timeSoldierAttack = 0.0f;
    timeSoldierAttackMax = 0.0f;
    isAudioZombieAttack = false;
    timeZombieAttack = 0.0f;
}
