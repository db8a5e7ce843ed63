// qm_sounds_check: proves that SDL_mixer decodes every sound file the game loads, and measures them.
//
//   SDL_AUDIODRIVER=dummy qm_sounds_check CONTENT_DIR [--verbose]
//
// Every effect must load with Mix_LoadWAV and every music file with Mix_LoadMUS. Music must last at
// least 30 s, decode to exactly its loop length (the encoder's delay and padding trimmed), and join
// its end to its start without a jump larger than the music's own sample-to-sample steps.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sounds/SoundCatalog.h"

namespace {

constexpr int kRate = 44100;

// Zero has no logarithm, so silence is reported as -120 dB.
double db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -120.0; }

struct Measure {
    std::size_t frames = 0;
    double peak = 0.0;
    double rms = 0.0;
    double loudest = 0.0;  // RMS of the loudest 0.3 s
};

// Takes the peak and the overall RMS in one pass, then slides a 0.3 s window over the samples for
// the loudest stretch. mono must hold at least frames samples.
Measure measure(const std::vector<float>& mono, std::size_t frames) {
    Measure m;
    m.frames = frames;
    double sum = 0.0;
    for (float v : mono) {
        m.peak = std::max(m.peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    m.rms = frames ? std::sqrt(sum / static_cast<double>(frames)) : 0.0;
    // The window is 13230 samples, or the whole sound if that is shorter.
    const std::size_t w = std::min<std::size_t>(frames, static_cast<std::size_t>(0.3 * kRate));
    double win = 0.0, best = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        win += static_cast<double>(mono[i]) * mono[i];
        // Keeps win at the energy of the last w samples without summing them again: at i = 13230,
        // sample 0 drops out. The sum is a double, which keeps the rounding error of the many
        // additions and subtractions small.
        if (i >= w) win -= static_cast<double>(mono[i - w]) * mono[i - w];
        best = std::max(best, win);
    }
    m.loudest = w ? std::sqrt(best / static_cast<double>(w)) : 0.0;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    // A third argument other than --verbose counts as wrong usage and returns 2, which keeps it
    // apart from the 1 of a failed check.
    const bool verbose = argc == 3 && std::string(argv[2]) == "--verbose";
    if (argc != 2 && !verbose) {
        std::fprintf(stderr, "usage: qm_sounds_check CONTENT_DIR [--verbose]\n");
        return 2;
    }
    const std::string root = argv[1];
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "qm_sounds_check: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "qm_sounds_check: Mix_OpenAudio: %s\n", Mix_GetError());
        return 1;
    }
    int failures = 0;
    // Counts the problem and returns, so that one run reports the faults of all files instead of
    // stopping at the first.
    auto fail = [&](const std::string& file, const std::string& why) {
        std::fprintf(stderr, "qm_sounds_check: %s: %s\n", file.c_str(), why.c_str());
        ++failures;
    };

    for (const qmsound::SoundJob& job : qmsound::soundCatalog()) {
        const std::string path = root + "/" + job.file;
        // file_size throws for a missing file, so existence is tested first; the missing file is
        // then reported by the failed load below.
        const auto bytes = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            fail(job.file, std::string("Mix_LoadWAV: ") + Mix_GetError());
            continue;
        }
        // The chunk is in the opened format: 16-bit stereo at 44.1 kHz, so no resampling blurs the count.
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, and a frame is two channels of two bytes.
        const std::size_t frames = chunk->alen / 4;
        std::vector<float> mono(frames), left(frames), right(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            left[i] = static_cast<float>(pcm[2 * i]) / 32768.0f;
            right[i] = static_cast<float>(pcm[2 * i + 1]) / 32768.0f;
            mono[i] = 0.5f * (left[i] + right[i]);
        }
        // The samples have been copied out as floats by now; pcm points into the chunk and must
        // not be used after this.
        Mix_FreeChunk(chunk);
        // Music is measured on its left channel, effects on the mean of both, which for a mono
        // file equals either one.
        const Measure m = measure(job.music ? left : mono, frames);
        if (verbose)
            std::printf("%-26s %7.3f s %8ju bytes  peak %6.1f dBFS  rms %6.1f dBFS  loudest 0.3 s %6.1f dBFS",
                        job.file.c_str(), static_cast<double>(frames) / kRate, static_cast<std::uintmax_t>(bytes),
                        db(m.peak), db(m.rms), db(m.loudest));
        if (frames == 0) fail(job.file, "decodes to no samples");
        // A peak of 0.01 is -40 dBFS.
        if (m.peak < 0.01) fail(job.file, "silent");

        if (job.music) {
            // Loading as music goes through a different SDL_mixer call from the chunk above, so a
            // file that passed there is tried again here.
            Mix_Music* mus = Mix_LoadMUS(path.c_str());
            if (!mus)
                fail(job.file, std::string("Mix_LoadMUS: ") + Mix_GetError());
            else
                Mix_FreeMusic(mus);
            if (frames < static_cast<std::size_t>(30 * kRate)) fail(job.file, "shorter than 30 s");
            // Encoder delay or padding left in by the decoder would show up here as extra frames:
            // the menu loop has to give exactly 1881600.
            if (frames != job.loopFrames)
                fail(job.file, "decodes to " + std::to_string(frames) + " frames, the loop has " +
                                   std::to_string(job.loopFrames));
            // The seam: the step from the last frame to the first against the loop's own steps.
            std::vector<float> steps;
            steps.reserve(frames);
            for (std::size_t i = 1; i < frames; ++i)
                steps.push_back(std::max(std::fabs(left[i] - left[i - 1]), std::fabs(right[i] - right[i - 1])));
            // Measured like the steps above, as the larger jump of the two channels, so that the
            // two can be compared.
            const float seam = std::max(std::fabs(left[0] - left[frames - 1]), std::fabs(right[0] - right[frames - 1]));
            std::vector<float> sorted = steps;
            // For the menu loop this is index 1879717 of 1881599 steps. Comparing with the 99.9th
            // percentile rather than the maximum keeps a single sharp drum attack from excusing a
            // jump at the seam.
            const std::size_t p999 = sorted.size() * 999 / 1000;
            // Only the element at p999 is sure to be in its sorted place afterwards, which is all
            // that is read and cheaper than a full sort.
            std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(p999), sorted.end());
            const float limit999 = sorted[p999];
            // The share of steps smaller than the seam is only printed; the verdict rests on
            // limit999.
            const double rank =
                static_cast<double>(std::count_if(steps.begin(), steps.end(), [&](float s) { return s < seam; })) /
                static_cast<double>(steps.size());
            if (verbose)
                std::printf("  seam step %.4f (%.1f %% of steps are smaller; 99.9th %% %.4f)",
                            static_cast<double>(seam), rank * 100.0, static_cast<double>(limit999));
            if (seam > limit999) fail(job.file, "the loop jumps at its seam");
        }
        if (verbose) std::printf("\n");
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    // Any problem makes the exit status 1, so a calling script can stop on it.
    if (failures) {
        std::fprintf(stderr, "qm_sounds_check: %d problem(s)\n", failures);
        return 1;
    }
    std::printf("qm_sounds_check: %zu files decode with SDL_mixer; the music loops are exact and seamless\n",
                qmsound::soundCatalog().size());
    return 0;
}
