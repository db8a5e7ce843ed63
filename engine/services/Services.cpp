/*
 * Keeps the process-wide store and audio player in two owning slots, plus an atomic count of
 * save-folder writes. The getters dereference their slot unchecked, which works because each slot
 * starts filled and its setter swaps null for a default.
 */
#include "engine/services/Services.h"

#include <atomic>
#include <utility>

#include "engine/services/SaveFolder.h"

namespace eng {

namespace {

// Built on first call, so code running during static initialisation also finds a store.
std::unique_ptr<KeyValueStore>& storeSlot() {
    static std::unique_ptr<KeyValueStore> store = makeMemoryStore();
    return store;
}

std::unique_ptr<AudioPlayer>& audioSlot() {
    static std::unique_ptr<AudioPlayer> audio = std::make_unique<SilentAudioPlayer>();
    return audio;
}

}  // namespace

KeyValueStore& Services::store() { return *storeSlot(); }

AudioPlayer& Services::audio() { return *audioSlot(); }

// The caller owns the returned store; references taken earlier from store() point into it and
// dangle once it is destroyed.
std::unique_ptr<KeyValueStore> Services::setStore(std::unique_ptr<KeyValueStore> store) {
    // Never leave the slot empty: a null install means "back to a fresh memory store".
    if (!store) store = makeMemoryStore();
    return std::exchange(storeSlot(), std::move(store));
}

std::unique_ptr<AudioPlayer> Services::setAudio(std::unique_ptr<AudioPlayer> audio) {
    if (!audio) audio = std::make_unique<SilentAudioPlayer>();
    return std::exchange(audioSlot(), std::move(audio));
}

namespace {
// Relaxed order is enough for a bare count, but it publishes no other data between threads.
std::atomic<unsigned long long> saveWrites{0};
}  // namespace

unsigned long long saveFolderWrites() { return saveWrites.load(std::memory_order_relaxed); }

void noteSaveFolderWrite() { saveWrites.fetch_add(1, std::memory_order_relaxed); }

}  // namespace eng
