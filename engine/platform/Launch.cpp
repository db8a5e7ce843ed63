/*
 * Builds the surroundings a game runs in and takes them down again. The save folder is settled
 * first because both the store and the settings are read from it; content path, random seed and
 * audio player follow. The audio levels come last, since they need both the settings and the
 * player.
 */
#include "engine/platform/Launch.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"

namespace eng {

std::string saveFolder(const RunOptions& options) {
    if (!options.saveDir.empty()) return options.saveDir;
    std::string saveDir = ".";
    // SDL allocates this string, so it is copied and freed here; without a preference folder the
    // current directory serves.
    if (char* pref = SDL_GetPrefPath(options.prefOrg.c_str(), options.prefApp.c_str())) {
        saveDir = pref;
        SDL_free(pref);
    }
    return saveDir;
}

void setUpServices(const RunOptions& options, bool silent) {
    const std::string saveDir = saveFolder(options);
    Services::setStore(openSqliteStore(saveDir));
    // A backend may have loaded the settings earlier to place its window; they are not read twice.
    if (!SettingsStore::loaded()) SettingsStore::load(saveDir);

    std::string content = options.contentDir;
    if (content.empty()) {
        std::string programDir;
        if (char* base = SDL_GetBasePath()) {
            programDir = base;
            SDL_free(base);
        }
        content = findContentRoot(programDir, options.installedContentDir);
    }
    setContentSearchPaths({content});

    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    seedRandom(options.hasSeed ? options.seed : static_cast<uint64_t>(now));

    if (silent) {
        Services::setAudio(std::make_unique<SilentAudioPlayer>());
    } else {
        Services::setAudio(makeMixerAudioPlayer());
    }
    SettingsStore::applyAudio();
}

// The scenes go first, while the player they used is still installed.
void tearDown() {
    Director::instance().reset();
    Services::setAudio(std::make_unique<SilentAudioPlayer>());
}

}  // namespace eng
