#pragma once
// Audio player: background music and one-shot effects.

#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Plays music and effects by content path. Unreadable files play nothing.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    /// Loads an effect so that its first play starts without a delay.
    virtual void preloadEffect(const std::string& file) = 0;
    /// Loads a music track ahead of its first play.
    virtual void preloadMusic(const std::string& file) = 0;
    /// Starts the background music, replacing any that plays.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    /// Stops the background music; its data stays loaded.
    virtual void stopMusic() = 0;
    /// Plays an effect once (or looping) with pitch (1 = as recorded), pan (-1..1) and gain (0..1).
    virtual void playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    /// Stops every playing effect.
    virtual void stopAllEffects() = 0;
    /// Loudness of the music, 0..1; applies at once, to what plays now too.
    virtual void setMusicVolume(float volume) { static_cast<void>(volume); }
    /// Loudness of the effects, 0..1, multiplying each effect's own gain; applies at once.
    virtual void setEffectsVolume(float volume) { static_cast<void>(volume); }
    /// Holds all sound where it is (the game went to the background).
    virtual void pauseAll() {}
    /// Continues what pauseAll() held.
    virtual void resumeAll() {}
};

/// What a silent player was asked to do, in order (tests read it).
struct AudioCall {
    std::string op;    ///< "preloadEffect", "preloadMusic", "playMusic", "stopMusic", "playEffect", "stopAllEffects"
    std::string file;  ///< the file, empty for the stops
};

/// A player that makes no sound and records every call.
class SilentAudioPlayer : public AudioPlayer {
public:
    void preloadEffect(const std::string& file) override { calls.push_back({"preloadEffect", file}); }
    void preloadMusic(const std::string& file) override { calls.push_back({"preloadMusic", file}); }
    void playMusic(const std::string& file, bool) override { calls.push_back({"playMusic", file}); }
    void stopMusic() override { calls.push_back({"stopMusic", {}}); }
    void playEffect(const std::string& file, bool, float, float, float) override {
        calls.push_back({"playEffect", file});
    }
    void stopAllEffects() override { calls.push_back({"stopAllEffects", {}}); }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    void pauseAll() override { paused = true; }
    void resumeAll() override { paused = false; }

    /// Every play and stop so far.
    std::vector<AudioCall> calls;
    /// The levels and the pause last set.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool paused = false;
};

/// The SDL_mixer player; falls back to a silent one when no audio device opens. Pitch is ignored.
/// Keep one at a time, and destroy it before SDL_Quit.
std::unique_ptr<AudioPlayer> makeMixerAudioPlayer();

}  // namespace eng
