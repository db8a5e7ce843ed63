// qm_sounds: synthesises the game's sound effects and music and writes them as MP3 files.
//
//   qm_sounds OUT_DIR [--jobs N] [--only raw/NAME.mp3]... [--wav WAV_DIR] [--verbose]
//
// OUT_DIR is the content root; files land under OUT_DIR/raw/. The output is the same, byte for byte,
// on every run: noise comes from fixed seeds and the encoder writes nothing that depends on the clock.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/sounds/Mp3Encoder.h"
#include "tools/sounds/SoundCatalog.h"

namespace {

using qmsound::SoundJob;

// 16-bit PCM WAV for listening and measuring while working on the sounds.
void writeWav(const std::string& path, const std::vector<float>& l, const std::vector<float>& r) {
    // An empty right channel marks the sound as mono. Otherwise both vectors must be the same
    // length, because the loop below indexes both by the left one's frame count.
    const bool stereo = !r.empty();
    const std::uint16_t channels = stereo ? 2 : 1;
    const std::uint32_t frames = static_cast<std::uint32_t>(l.size());
    // Each sample takes two bytes, so 1000 stereo frames come to 4000 bytes.
    const std::uint32_t dataBytes = frames * channels * 2u;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(qmsound::kRate);
    u32(static_cast<std::uint32_t>(qmsound::kRate) * channels * 2u);
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Clamping comes before scaling because converting a float beyond the 16-bit range is
            // undefined. Full scale maps to 32767 and -32767, and 0.5 truncates to 16383.
            const float v = std::clamp(c == 0 ? l[i] : r[i], -1.0f, 1.0f);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767.0f)));
        }
    }
}

std::string baseName(const std::string& file) { return std::filesystem::path(file).filename().string(); }

// Fills report on success and on failure alike. The "qm_sounds:" prefix on the failure text is
// what main looks for when it decides which lines must be printed.
bool makeOne(const SoundJob& job, const std::string& outDir, const std::string& wavDir, std::string& report) {
    std::vector<float> left, right;
    // Music keeps the level it was rendered at, while effects are normalised to the job's loudness
    // and leave right empty, which makes them mono.
    if (job.music) {
        qmsound::Stereo s = job.music();
        left = std::move(s.left);
        right = std::move(s.right);
    } else {
        left = job.effect();
        qmsound::normalise(left, job.loudnessDb, -1.0f);
    }
    const std::vector<unsigned char> mp3 = qmsound::Mp3Encoder::encode(left, right, job.kbps);
    const std::string path = outDir + "/" + job.file;
    if (!qmsound::writeFileAtomically(path, mp3)) {
        report = "qm_sounds: cannot write " + path;
        return false;
    }
    if (!wavDir.empty()) {
        std::string wav = baseName(job.file);
        // Swaps the last four characters, so raw/door.mp3 becomes door.wav; catalogue names
        // therefore need a four-character extension.
        wav.replace(wav.size() - 4, 4, ".wav");
        writeWav(wavDir + "/" + wav, left, right);
    }
    char line[200];
    std::snprintf(line, sizeof line, "%-26s %7.3f s %8zu bytes", job.file.c_str(),
                  static_cast<double>(left.size()) / qmsound::kRate, mp3.size());
    report = line;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, wavDir;
    std::vector<std::string> only;
    bool verbose = false;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    unsigned jobsWanted = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, which max raises to one thread.
            jobsWanted = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (a == "--only" && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--wav" && i + 1 < argc) {
            // A flag missing its value, an unknown flag or a second directory falls through to the
            // usage message.
            wavDir = argv[++i];
        } else if (outDir.empty() && !a.empty() && a[0] != '-') {
            outDir = a;
        } else {
            std::fprintf(stderr,
                         "usage: qm_sounds OUT_DIR [--jobs N] [--only raw/NAME.mp3]... [--wav DIR] [--verbose]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: qm_sounds OUT_DIR [--jobs N] [--only raw/NAME.mp3]... [--wav DIR] [--verbose]\n");
        return 2;
    }

    // These pointers refer to the catalogue's own entries, which must stay in place until the
    // workers have joined.
    std::vector<const SoundJob*> todo;
    for (const SoundJob& j : qmsound::soundCatalog())
        if (only.empty() || std::find(only.begin(), only.end(), j.file) != only.end()) todo.push_back(&j);
    if (todo.empty()) {
        std::fprintf(stderr, "qm_sounds: nothing matches --only\n");
        return 2;
    }

    std::error_code ec;
    std::filesystem::create_directories(outDir + "/raw", ec);
    if (!wavDir.empty()) std::filesystem::create_directories(wavDir, ec);

    // Runs on the main thread before any worker can call encode.
    qmsound::Mp3Encoder::warmUp();
    // Sized up front so each worker writes only its own slot and nothing reallocates; it also
    // keeps the printed lines in catalogue order however the threads finish.
    std::vector<std::string> reports(todo.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errMutex;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, so a thread that finishes a
        // short sound simply takes the next. A worker stops at its first index past the end.
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            // An exception escaping a thread function would terminate the whole process, so it
            // becomes that file's report and the other jobs carry on.
            try {
                if (!makeOne(*todo[i], outDir, wavDir, reports[i])) ok = false;
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errMutex);
                reports[i] = "qm_sounds: " + todo[i]->file + ": " + e.what();
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    // Never starts more threads than files: 8 wanted for 3 files gives 3.
    const unsigned n = std::min<unsigned>(jobsWanted, static_cast<unsigned>(todo.size()));
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
    // Every worker must have finished before reports and ok are read below.
    for (std::thread& t : pool) t.join();

    // Failures always show; the per-file lines only when asked for.
    for (const std::string& r : reports)
        if (verbose || r.rfind("qm_sounds:", 0) == 0) std::printf("%s\n", r.c_str());
    if (ok && !verbose) std::printf("qm_sounds: wrote %zu files to %s/raw\n", todo.size(), outDir.c_str());
    // Exit status 1 means at least one file failed, while 2 is kept for bad arguments or an empty
    // selection.
    return ok ? 0 : 1;
}
