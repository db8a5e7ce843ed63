#pragma once
// The process-wide services the game reaches: the settings store and the audio player.
// The app installs the real ones; tests install memory and silent ones.

#include <memory>

#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"

namespace eng {

class Services {
public:
    /// The installed store (a memory store until one is installed).
    static KeyValueStore& store();
    /// The installed audio player (a silent one until one is installed).
    static AudioPlayer& audio();
    /// Installs a store, answering the one it replaced (null installs a fresh memory store).
    static std::unique_ptr<KeyValueStore> setStore(std::unique_ptr<KeyValueStore> store);
    /// Installs an audio player, answering the one it replaced (null installs a silent one).
    static std::unique_ptr<AudioPlayer> setAudio(std::unique_ptr<AudioPlayer> audio);
};

}  // namespace eng
