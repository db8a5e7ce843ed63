#pragma once
// Shared set-up for the equipment suites: a clean engine and profile, the equipment screen
// running, taps fed through the director, and the store read back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Types.h"
#include "game/armoury/SceneEquip.h"

namespace equiptest {

/// Where each slot's picture stands: 0 first gun, 1 second gun, 2 body, 3 support item.
inline constexpr eng::Vec2 kSlotAt[4] = {{174, 576}, {720, 576}, {174, 420}, {720, 420}};
/// Where each skill's upgrade button stands while it can be upgraded.
inline constexpr eng::Vec2 kSkillButtonAt[2] = {{744, 238}, {744, 134}};
/// The back button.
inline constexpr eng::Vec2 kBackAt{1160, 60};
/// What a read answers for a key that was never written.
inline constexpr int kAbsent = -12345;

/// A fresh engine, profile and statics; a new player.
class EquipTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs SceneEquip::createScene() and steps until it is built; answers the screen.
    SceneEquip* openEquip();
    /// The equipment layer of the running scene, or null when another screen runs.
    static SceneEquip* runningEquip();
    /// True when the running screen's layer is a T.
    template <class T>
    static bool running() {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() && dynamic_cast<T*>(scene->getChildren().front().get());
    }
    /// A touch down and up at one point.
    static void tap(eng::Vec2 at);
    /// Opens slot 0 to 3 by tapping its picture.
    void tapSlot(int slot);
    /// Scrolls the grid so that cell i shows, then taps it.
    void tapCell(int cell);
    /// The integer under key, or def when it was never written.
    static int stored(const char* key, int def = kAbsent);
    /// The picture file of a sprite.
    static std::string fileOf(const eng::Sprite* sprite);

    /// What stored() answers for a key that was never written.
    static constexpr int kAbsent = equiptest::kAbsent;
    SceneEquip* equip_ = nullptr;
};

}  // namespace equiptest
