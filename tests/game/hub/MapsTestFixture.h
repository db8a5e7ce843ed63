#pragma once
// The hub's test fixture: a clean engine and profile, a wall clock the test sets, and helpers to
// enter the hub, advance its 0.1 s ticks and touch it.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Types.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace mapstest {

/// A moment well inside the int range of elapsed seconds, as the clock of every test starts.
inline constexpr double kStart = 1.7e9;

class MapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetGame();
        now = kStart;
        eng::setWallClockOverride([this] { return now; });
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setWallClockOverride({});
        ControlData::reset();
    }

    /// The running scene's screen layer as T, or null.
    template <class T>
    static T* running() {
        auto* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    /// Runs a fresh hub until its "init" timer has built it.
    SceneMaps* enterHub() {
        eng::Director::instance().runWithScene(SceneMaps::createScene());
        // A hub replacing another one first waits for the frame boundary, then for its timer.
        SceneMaps* hub = nullptr;
        for (int frame = 0; frame < 10 && !(hub && hub->isBuilt()); ++frame) {
            qmtest::runFrames(1);
            hub = running<SceneMaps>();
        }
        EXPECT_TRUE(hub && hub->isBuilt());
        return hub;
    }

    /// Advances n of the hub's 0.1 s ticks.
    static void ticks(int n) { qmtest::runFrames(4 * n); }

    /// A finger down and up at a design point.
    static void tap(float x, float y) {
        eng::Director::instance().touchBegan(0, {x, y});
        eng::Director::instance().touchEnded(0, {x, y});
    }

    static int storedInt(const char* key) { return eng::Services::store().getInt(key, -12345); }

    double now = kStart;
};

// Where the hub's pieces are touched.
inline constexpr eng::Vec2 kCrate{460, 672};
inline constexpr eng::Vec2 kBonusBox{680, 672};
inline constexpr eng::Vec2 kOk{640, 232};
inline constexpr eng::Vec2 kQuit{1160, 60};
inline constexpr eng::Vec2 kBattle{1140, 720};
inline constexpr eng::Vec2 kShop{1220, 268};
inline constexpr eng::Vec2 kRateOk{520, 172};
inline constexpr eng::Vec2 kRateNo{760, 172};

}  // namespace mapstest
