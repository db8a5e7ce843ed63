/*
 * Checks that installing a store or an audio player hands back the one it replaces, and that
 * installing null puts a working default in the slot. Raw pointers taken before ownership moves
 * let the test recognise the same objects afterwards. The clock test swaps in a fixed time, clears
 * it, and compares the result with the system clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/services/Clock.h"
#include "engine/services/Services.h"

namespace {

TEST(Services, InstallsAndNeverLeavesASlotEmpty) {
    auto mine = eng::makeMemoryStore();
    eng::KeyValueStore* raw = mine.get();
    auto before = eng::Services::setStore(std::move(mine));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(&eng::Services::store(), raw);
    EXPECT_TRUE(eng::Services::store().setInt("zz", 3));
    // A null install brings back a fresh memory store rather than an empty slot.
    EXPECT_EQ(eng::Services::setStore(nullptr).get(), raw);
    EXPECT_EQ(eng::Services::store().getInt("zz", 200), 200);

    auto silent = std::make_unique<eng::SilentAudioPlayer>();
    eng::SilentAudioPlayer* player = silent.get();
    eng::Services::setAudio(std::move(silent));
    eng::Services::audio().playEffect("raw/button.mp3", false, 1.0f, 0.0f, 1.0f);
    eng::Services::audio().stopMusic();
    ASSERT_EQ(player->calls.size(), 2u);
    EXPECT_EQ(player->calls[0].op, "playEffect");
    EXPECT_EQ(player->calls[0].file, "raw/button.mp3");
    EXPECT_EQ(player->calls[1].op, "stopMusic");
    // The owner returned here is a temporary that ends with this statement, so the recorded calls
    // are read through player before it, not after.
    EXPECT_EQ(eng::Services::setAudio(nullptr).get(), player);
    EXPECT_NE(dynamic_cast<eng::SilentAudioPlayer*>(&eng::Services::audio()), nullptr);
}

TEST(Clock, OverrideReplacesTheSystemClockUntilCleared) {
    eng::setWallClockOverride([] { return 86401.5; });
    EXPECT_EQ(eng::wallClockSeconds(), 86401.5);
    eng::setWallClockOverride({});
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LT(std::fabs(eng::wallClockSeconds() - system), 5.0);
}

}  // namespace
