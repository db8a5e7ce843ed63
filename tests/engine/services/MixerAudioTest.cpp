// The SDL_mixer player, heard through SDL's "disk" audio driver, which writes the mixed output
// (signed 16-bit stereo at 44100 Hz) to a file in real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Warning.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Serves both as the sample rate of the generated tones and for turning seconds into frames of the
// recording, so it must match the rate of the disk output.
constexpr int kRate = 44100;
// Peak of the generated tones, about half of the 16-bit range. Expected loudness is given as a
// share of it.
constexpr int16_t kAmplitude = 16000;

// Appends the lowest bytes of v, least significant first: 16 in 4 bytes becomes 10 00 00 00 in
// hex. bytes must not exceed 4, since a shift by 32 or more is undefined for this type.
void putLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// A mono 16-bit sine of the given length, as a WAV file.
void writeTone(const fs::path& path, double seconds) {
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of header and 2 per frame. A tone of
    // 0.2 s has 8820 frames, giving 17676.
    putLe(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);  // PCM
    putLe(wav, 1, 2);  // mono
    putLe(wav, kRate, 4);
    putLe(wav, kRate * 2, 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav += "data";
    putLe(wav, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // 441 Hz makes a period of exactly 100 frames, so frame 25 falls on the crest and the tone
        // really reaches kAmplitude.
        const double s = std::sin(2.0 * 3.141592653589793 * 441.0 * i / kRate);
        // Going through int16_t and then uint16_t keeps the two's complement bits of negative
        // samples: -1 is written as ff ff.
        putLe(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(kAmplitude * s))), 2);
    }
    // Creates raw/ too, which SetUp relies on when it writes bad.wav there directly.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << wav;
}

struct Peaks {
    int left = 0;
    int right = 0;
};

class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = eng::contentSearchPaths();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied because later setenv calls may invalidate the pointer. An empty optional means
        // the variable was not set, and TearDown then unsets it instead of restoring a value.
        if (driver) savedDriver_ = driver;
        dir_ = qmtest::makeTempDir();
        writeTone(fs::path(dir_) / "raw/tone.wav", 0.2);
        writeTone(fs::path(dir_) / "raw/short.wav", 0.1);
        std::ofstream(fs::path(dir_) / "raw/bad.wav", std::ios::binary) << "RIFF? no, just text";
        eng::setContentSearchPaths({dir_});
    }
    void TearDown() override {
        // The player goes first, before the environment is restored and the folder with its sounds
        // and recording is deleted.
        player_.reset();
        if (savedDriver_) {
            ::setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
        eng::setContentSearchPaths(savedRoots_);
        fs::remove_all(dir_);
    }

    // Opens a player on the given driver; "disk" records the output.
    void open(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        ::setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        // The player is made after both variables are set, because SDL reads them when it opens
        // the audio device.
        player_ = eng::makeMixerAudioPlayer();
    }
    std::string output() const { return dir_ + "/out.raw"; }
    bool isSilent() const { return dynamic_cast<eng::SilentAudioPlayer*>(player_.get()) != nullptr; }

    // Frames written so far.
    long frames() const {
        std::error_code ec;
        // The error_code overload makes a recording that does not exist yet count as 0 frames
        // instead of throwing. A frame is 4 bytes, two 16-bit samples.
        const auto size = fs::file_size(output(), ec);
        return ec ? 0 : static_cast<long>(size / 4);
    }
    // Waits (bounded) until the device has played this much more.
    long waitFor(double seconds) {
        // The target counts from what is already in the file. At most 1000 sleeps of 10 ms are
        // made, so a stalled device fails the test after roughly ten seconds instead of hanging
        // it.
        const long target = frames() + static_cast<long>(seconds * kRate);
        for (int i = 0; i < 1000 && frames() < target; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GE(frames(), target) << "the disk audio device stalled";
        return frames();
    }
    // Loudest left and right sample in frames [from, to).
    Peaks peaks(long from, long to) const {
        std::ifstream in(output(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Peaks p;
        // The range is cut to the whole frames present in the file. An empty range yields zero
        // peaks, the same as silence, so callers wait for enough output first.
        const long end = std::min(to, static_cast<long>(bytes.size() / 4));
        for (long f = std::max(0L, from); f < end; ++f) {
            int16_t s[2];
            std::memcpy(s, bytes.data() + f * 4, 4);
            // Widening to int before abs keeps -32768 valid, as its magnitude does not fit in 16
            // bits.
            p.left = std::max(p.left, std::abs(static_cast<int>(s[0])));
            p.right = std::max(p.right, std::abs(static_cast<int>(s[1])));
        }
        return p;
    }

    std::string dir_;
    std::vector<std::string> savedRoots_;
    std::optional<std::string> savedDriver_;
    std::unique_ptr<eng::AudioPlayer> player_;
};

TEST_F(MixerAudioTest, NoDeviceMeansASilentPlayerAndOneLine) {
    // Capturing starts before open, since the warning is expected while the player is being made.
    eng::WarningCapture warnings;
    open("no-such-audio-driver");
    const std::string err = warnings.text();
    EXPECT_TRUE(isSilent());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(MixerAudioTest, UnreadableFilesWarnOnceEachAndStaySilent) {
    open("dummy");
    ASSERT_FALSE(isSilent());
    eng::WarningCapture warnings;
    for (int i = 0; i < 3; ++i) {
        player_->preloadEffect("raw/missing.mp3");
        player_->playEffect("raw/missing.mp3", false, 1.0f, 0.0f, 1.0f);
        player_->playEffect("raw/bad.wav", false, 1.0f, 0.0f, 1.0f);
        player_->playMusic("raw/missing_music.mp3", true);
        player_->playEffect("raw/tone.wav", false, 1.0f, 0.0f, 1.0f);
    }
    const std::string err = warnings.text();
    // Twelve calls name an unreadable file, but only three lines may appear, one per file:
    // preloading and playing missing.mp3 share a single warning, and the readable tone adds none.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    for (const char* name : {"raw/missing.mp3", "raw/bad.wav", "raw/missing_music.mp3"}) {
        EXPECT_NE(err.find(name), std::string::npos) << name;
    }
}

// Pan lowers only the side it turns away from: at 0.5 the left peak is halved and the right stays
// full. Gain then scales both, so pan 1 with gain 0.5 expects 0 and 0.5.
struct PanCase {
    float pan;
    float gain;
    double left;  // expected peak as a share of the recorded amplitude
    double right;
};

// A fixture of its own, so that the pan table multiplies only the pan test and not the other mixer
// tests.
class MixerAudioPanTest : public MixerAudioTest, public testing::WithParamInterface<PanCase> {};

TEST_P(MixerAudioPanTest, EffectsPlayWithPanAndGain) {
    const PanCase& c = GetParam();
    open("disk");
    ASSERT_FALSE(isSilent());
    player_->preloadEffect("raw/tone.wav");
    waitFor(0.05);
    player_->playEffect("raw/tone.wav", false, 1.0f, c.pan, c.gain);
    waitFor(0.5);
    // Closing the player ends the recording, so the file no longer grows while its frames are
    // counted and read.
    player_.reset();
    const Peaks p = peaks(0, frames());
    EXPECT_NEAR(p.left, c.left * kAmplitude, 0.02 * kAmplitude);
    EXPECT_NEAR(p.right, c.right * kAmplitude, 0.02 * kAmplitude);
}

// The last case is out of range on purpose: pan -7 and gain 3 must act like -1 and 1.
INSTANTIATE_TEST_SUITE_P(Pans, MixerAudioPanTest,
                         testing::Values(PanCase{0.0f, 1.0f, 1.0, 1.0}, PanCase{-1.0f, 1.0f, 1.0, 0.0},
                                         PanCase{1.0f, 0.5f, 0.0, 0.5}, PanCase{0.5f, 1.0f, 0.5, 1.0},
                                         PanCase{0.0f, 0.0f, 0.0, 0.0}, PanCase{-7.0f, 3.0f, 1.0, 0.0}));

TEST_F(MixerAudioTest, LoopingEffectPlaysUntilAllEffectsStop) {
    open("disk");
    ASSERT_FALSE(isSilent());
    player_->playEffect("raw/short.wav", true, 1.0f, 0.0f, 1.0f);
    const long looped = waitFor(0.6);
    // The sound lasts 0.1 s, so a loud last tenth after 0.6 s of output can only come from
    // repeats.
    EXPECT_GT(peaks(looped - kRate / 10, looped).left, kAmplitude / 2) << "the effect did not loop";
    player_->stopAllEffects();
    const long stopped = frames();
    const long end = waitFor(0.4);
    // The first 0.1 s after the stop is skipped, because audio mixed before it may still reach the
    // file. The remaining 0.3 s or more must be exactly zero.
    EXPECT_EQ(peaks(stopped + kRate / 10, end).left, 0);
}

TEST_F(MixerAudioTest, MusicLoopsStopsAndStartsAgain) {
    open("disk");
    ASSERT_FALSE(isSilent());
    player_->playMusic("raw/short.wav", true);
    long now = waitFor(0.6);
    EXPECT_GT(peaks(now - kRate / 10, now).left, kAmplitude / 2) << "the music did not loop";
    player_->stopMusic();
    long stopped = frames();
    now = waitFor(0.4);
    EXPECT_EQ(peaks(stopped + kRate / 10, now).left, 0);
    player_->playMusic("raw/short.wav", true);
    now = waitFor(0.4);
    EXPECT_GT(peaks(now - kRate / 10, now).left, kAmplitude / 2);
    // Replacing it by an unreadable track leaves silence, not the old music.
    eng::WarningCapture warnings;
    // The looping track is still playing at this point, so the failed load has to stop it as well.
    player_->playMusic("raw/bad.wav", true);
    stopped = frames();
    now = waitFor(0.4);
    EXPECT_EQ(peaks(stopped + kRate / 10, now).left, 0);
}

TEST_F(MixerAudioTest, MusicWithoutLoopPlaysOnce) {
    open("disk");
    ASSERT_FALSE(isSilent());
    const long start = frames();
    player_->playMusic("raw/short.wav", false);
    const long now = waitFor(0.6);
    EXPECT_GT(peaks(start, now).left, kAmplitude / 2);
    // The single pass of 0.1 s must be over by the last 0.2 s of the 0.6 s waited. The check above
    // shows that it was heard at all, so silence alone cannot pass.
    EXPECT_EQ(peaks(now - kRate / 5, now).left, 0);
}

}  // namespace
