/*
 * Gives tests a repeatable engine and a few helpers around it. resetEngine replaces the global
 * services, and silentAudio and runFrames then work on what it installed. The folder helpers read
 * an environment variable first and fall back to a built-in path.
 */
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/services/Url.h"

namespace qmtest {

namespace {
eng::SilentAudioPlayer* g_audio = nullptr;

std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return (v && *v) ? std::string(v) : std::string(fallback);
}
}  // namespace

std::string contentDir() { return envOr("QM_CONTENT_DIR", QM_CONTENT_DIR_DEFAULT); }

std::string sourceDir() { return envOr("QM_SOURCE_DIR", QM_SOURCE_DIR_DEFAULT); }

void resetEngine() {
    eng::Director::instance().reset();
    eng::TextureCache::instance().clear();
    eng::Application::instance().reset();
    eng::setWallClockOverride({});
    eng::seedRandom(1);
    eng::Services::setStore(eng::makeMemoryStore());
    auto audio = std::make_unique<eng::SilentAudioPlayer>();
    // The pointer is taken before the move gives the player to Services; a later reset installs
    // another player, so fetch it again through silentAudio().
    g_audio = audio.get();
    eng::Services::setAudio(std::move(audio));
    eng::setContentSearchPaths({contentDir()});
    eng::SettingsStore::reset();
    // No test starts a browser; the one that spawns the launcher for real takes this hook away.
    eng::setUrlLaunchHook([](const std::string&, const std::string&) { return true; });
}

std::string makeTempDir() {
    static std::mt19937_64 rng{std::random_device{}()};
    for (;;) {
        auto p = std::filesystem::temp_directory_path() / ("qmtest-" + std::to_string(rng()));
        // create_directory answers false for a folder that already exists, so the loop draws
        // another number and never hands out a used folder.
        if (std::filesystem::create_directory(p)) return p.string();
    }
}

eng::SilentAudioPlayer& silentAudio() {
    if (!g_audio) resetEngine();
    return *g_audio;
}

void runFrames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().tick(eng::kFrameStep);
}

}  // namespace qmtest
