// What a player sees at the edges of the battle, read back pixel by pixel from the headless
// renderer: a screen shake never uncovers the window behind the battlefield, and a robot low on
// health turns the screen's edges red while its middle keeps its colours.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

struct Pixel {
    int r, g, b;
};

class BattleEdgePixelTest : public qmtest::GameTest {
protected:
    void SetUp() override {
        qmtest::GameTest::SetUp();
        ctx_ = eng::GraphicsContext::create(true, "edges", 1280, 768);
        if (!ctx_) GTEST_SKIP() << "no headless renderer here";
        battletest::fillBattleSkeletonCache();
        battletest::useContentFigures();
        play_ = battletest::startBattle("");
        ASSERT_NE(play_, nullptr);
    }
    void TearDown() override {
        qmtest::clearGame();
        ctx_.reset();
    }
    // Draws the running scene and reads it back.
    void draw() {
        eng::Director::instance().draw();
        rgba_.assign(1280 * 768 * 4, 0);
        auto* sdl = static_cast<SDL_Renderer*>(ctx_->renderer().sdl());
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba_.data(), 1280 * 4), 0);
    }
    // The pixel at design point (x, y), y up.
    Pixel at(int x, int y) const {
        const size_t i = (static_cast<size_t>(767 - y) * 1280 + static_cast<size_t>(x)) * 4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    std::unique_ptr<eng::GraphicsContext> ctx_;
    ScenePlay* play_ = nullptr;
    std::vector<uint8_t> rgba_;
};

TEST_F(BattleEdgePixelTest, AShakeNeverUncoversTheWindowAtTheEdges) {
    play_->runEffectScreenForBomb();
    // Tenth-second steps: furthest left, furthest right, back home.
    for (const float t : {0.1f, 0.2f, 0.3f}) {
        play_->updateEffectScreenForBomb(0.1f);
        draw();
        for (const int x : {0, 1, 2, 1277, 1278, 1279}) {
            for (const int y : {300, 500, 700}) {
                const Pixel p = at(x, y);
                EXPECT_GT(p.r + p.g + p.b, 40) << "black at (" << x << ", " << y << ") " << t << " s into the shake";
            }
        }
    }
}

TEST_F(BattleEdgePixelTest, LowHealthTurnsTheEdgesRedAndLeavesTheMiddle) {
    draw();
    const Pixel edgeBefore = at(4, 400);
    const Pixel middleBefore = at(640, 400);
    access(play_).robot->subZombieDamage(access(play_).robot->getBloodMax() * 4 / 5);
    play_->updateLowHealth(0.0f);
    draw();
    const Pixel edge = at(4, 400);
    const Pixel middle = at(640, 400);
    EXPECT_GT(edge.r - edge.g, edgeBefore.r - edgeBefore.g + 60) << "the edge turns red";
    EXPECT_NEAR(middle.r, middleBefore.r, 3);
    EXPECT_NEAR(middle.g, middleBefore.g, 3);
    EXPECT_NEAR(middle.b, middleBefore.b, 3);
}

}  // namespace
