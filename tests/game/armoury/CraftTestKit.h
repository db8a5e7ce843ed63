#pragma once
// Shared set-up for the armoury suites: a clean engine and profile, stand-in figures in the
// skeleton cache, the craft screen running, and taps fed through the director.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Types.h"
#include "game/armoury/SceneCraft.h"

namespace eng {
inline void PrintTo(const Color3B& c, std::ostream* os) { *os << "(" << +c.r << ", " << +c.g << ", " << +c.b << ")"; }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace eng

namespace crafttest {

/// Fills ControlData::skeleRendererCache rows "0".."31" with a stand-in figure that knows every
/// skin and animation the armoury asks for.
void fillSkeletonCache();

/// A fresh engine, profile (new player: 200 money, 50 gold, 100 silver, level 1) and statics.
class CraftTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs SceneCraft::createScene() and steps until it is built; answers the screen.
    SceneCraft* openCraft();
    /// The screen layer of the running scene, or null when another screen runs.
    SceneCraft* runningCraft() const;
    /// A touch down and up at one point.
    void tap(eng::Vec2 at);
    /// Scrolls the list so that row i shows, then taps it.
    void tapRow(int row);
    /// Opens a tab by tapping its picture (0 guns, 1 bodies).
    void tapTab(int tab);
    /// Taps the craft/upgrade button.
    void tapAction();
    /// Plenty of every currency and the top player level.
    static void makeRich();
    /// The picture file of a sprite.
    static std::string fileOf(const eng::Sprite* sprite);

    SceneCraft* craft_ = nullptr;
};

}  // namespace crafttest
