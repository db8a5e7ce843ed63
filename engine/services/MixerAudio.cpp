// The SDL_mixer audio player. Pitch is ignored: SDL_mixer has no per-channel rate change, and the
// game plays every effect at pitch 1 anyway.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Warning.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kMixChannels = 32;

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicFree {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

/// Owns the opened audio device, the loaded effects and the loaded music, each cached by file.
class MixerAudio final : public AudioPlayer {
public:
    /// Opens the device; a silent player (and one stderr line) when there is none.
    static std::unique_ptr<AudioPlayer> make();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Loads the effect into the cache.
    void preloadEffect(const std::string& file) override { effect(file); }
    /// Loads the music into the cache.
    void preloadMusic(const std::string& file) override { music(file); }
    /// Replaces the playing music; an unreadable file leaves silence.
    void playMusic(const std::string& file, bool loop) override;
    /// Halts the music; it stays cached.
    void stopMusic() override { Mix_HaltMusic(); }
    /// Plays on a free channel with gain and pan; dropped when all channels are busy.
    void playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    /// Halts every channel.
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    /// Sets SDL_mixer's music volume.
    void setMusicVolume(float volume) override;
    /// Scales every channel, playing ones included.
    void setEffectsVolume(float volume) override;
    /// Pauses every channel and the music.
    void pauseAll() override;
    /// Resumes them.
    void resumeAll() override;

private:
    MixerAudio() = default;
    Mix_Chunk* effect(const std::string& file);
    Mix_Music* music(const std::string& file);
    /// Prints the warning unless this file has had one already.
    void warnOnce(const std::string& file, const char* what, const char* detail);

    // A null entry is a file that could not be read: it stays silent without another warning.
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> effects_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicFree>> music_;
    std::unordered_set<std::string> warned_;
    // Each channel's own gain, so the effects volume can be changed while they play.
    float gains_[kMixChannels] = {};
    float effectsVolume_ = 1.0f;
};

float level(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

void MixerAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(static_cast<int>(std::lround(level(volume) * MIX_MAX_VOLUME)));
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = level(volume);
    for (int c = 0; c < kMixChannels; ++c) {
        Mix_Volume(c, static_cast<int>(std::lround(gains_[c] * effectsVolume_ * MIX_MAX_VOLUME)));
    }
}

void MixerAudio::pauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudio::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

std::unique_ptr<AudioPlayer> MixerAudio::make() {
    // SDL counts subsystem users, so this is balanced in the destructor whoever else started audio.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("", "audio: no audio device; the game runs silent", SDL_GetError());
        return std::make_unique<SilentAudioPlayer>();
    }
    // Decoders that fail to load show up later as one warning per file that needs them.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        warn("", "audio: cannot open the audio device; the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioPlayer>();
    }
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<AudioPlayer>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    effects_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::warnOnce(const std::string& file, const char* what, const char* detail) {
    if (!warned_.insert(file).second) return;
    warn(file, std::string("audio: ") + what, detail ? detail : "");
}

Mix_Chunk* MixerAudio::effect(const std::string& file) {
    if (const auto it = effects_.find(file); it != effects_.end()) return it->second.get();
    Mix_Chunk* chunk = nullptr;
    const std::string path = fullPathForContent(file);
    if (path.empty()) {
        warnOnce(file, "cannot find effect", "no content folder holds it");
    } else if (!(chunk = Mix_LoadWAV(path.c_str()))) {
        warnOnce(file, "cannot read effect", Mix_GetError());
    }
    effects_.emplace(file, chunk);
    return chunk;
}

Mix_Music* MixerAudio::music(const std::string& file) {
    if (const auto it = music_.find(file); it != music_.end()) return it->second.get();
    Mix_Music* track = nullptr;
    const std::string path = fullPathForContent(file);
    if (path.empty()) {
        warnOnce(file, "cannot find music", "no content folder holds it");
    } else if (!(track = Mix_LoadMUS(path.c_str()))) {
        warnOnce(file, "cannot read music", Mix_GetError());
    }
    music_.emplace(file, track);
    return track;
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    Mix_Music* track = music(file);
    if (!track) {
        Mix_HaltMusic();
        return;
    }
    // For SDL_mixer 1 means once and -1 for ever.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) warnOnce(file, "cannot play music", Mix_GetError());
}

void MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;
    // Volume and panning are set before the channel starts, so no first buffer plays at old levels.
    if (std::isnan(gain)) gain = 1.0f;
    if (std::isnan(pan)) pan = 0.0f;
    gain = std::clamp(gain, 0.0f, 1.0f);
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (channel < kMixChannels) gains_[channel] = gain;
    Mix_Volume(channel, static_cast<int>(std::lround(gain * effectsVolume_ * MIX_MAX_VOLUME)));
    // Balance: the centre plays both sides at full level; a side is turned down only toward the other.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

}  // namespace

std::unique_ptr<AudioPlayer> makeMixerAudioPlayer() { return MixerAudio::make(); }

}  // namespace eng
