// Drawing pictures without their transparent margins (figure parts as outlines of what can show),
// backgrounds from copies scaled once and the unchanged start of a frame from a kept picture (moved
// along with a shaking screen) must look the same as drawing everything plainly: a full battle, a
// shaking one, a paused one, the hub and every figure turned, mirrored and enlarged, both ways,
// pixel by pixel. The frames are written to test-output/draw/ for people to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/battle/ScenePlay.h"
#include "game/hub/SceneMaps.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    eng::Coverage coverage;
    eng::Coverage filled;
    size_t fromKeptPicture = 0;
};

// How far a frame is from another. A pixel whose centre lies on a part's edge, closer than the
// rasteriser's grid of corners (1/256 of a pixel), may fall either way when that edge is drawn
// from other corners: such a pixel, alone among its neighbours, is a tie, not a fault.
struct Difference {
    int worst = 0;      ///< largest channel difference, ties left out
    int differing = 0;  ///< channels differing by more than rounding, ties left out
    int ties = 0;
};

Difference difference(const Frame& a, const Frame& b, int width) {
    const size_t pixels = std::min(a.rgba.size(), b.rgba.size()) / 4;
    std::vector<int> most(pixels, 0);
    for (size_t i = 0; i < pixels * 4; ++i) {
        most[i / 4] = std::max(most[i / 4], std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
    }
    auto off = [&](ptrdiff_t p) { return p >= 0 && static_cast<size_t>(p) < pixels && most[static_cast<size_t>(p)] > 2; };
    Difference d;
    for (size_t p = 0; p < pixels; ++p) {
        if (most[p] <= 2) {
            d.worst = std::max(d.worst, most[p]);
            continue;
        }
        const auto q = static_cast<ptrdiff_t>(p);
        if (!off(q - 1) && !off(q + 1) && !off(q - width) && !off(q + width)) {
            ++d.ties;
            continue;
        }
        d.worst = std::max(d.worst, most[p]);
        for (size_t c = 0; c < 4; ++c) {
            d.differing += std::abs(static_cast<int>(a.rgba[p * 4 + c]) - static_cast<int>(b.rgba[p * 4 + c])) > 2 ? 1 : 0;
        }
    }
    return d;
}

void expectSameAsPlain(const Frame& spared, const Frame& plain, const std::string& what) {
    ASSERT_EQ(plain.rgba.size(), spared.rgba.size());
    const Difference d = difference(plain, spared, plain.width);
    EXPECT_LE(d.worst, 3) << what;
    EXPECT_EQ(d.differing, 0) << what;
    EXPECT_LE(d.ties, 2) << what;
}

class SparedFillDrawTest : public qmtest::GameTest {
protected:
    void SetUp() override {
        qmtest::GameTest::SetUp();
        ctx_ = eng::GraphicsContext::create(true, "draw", 1280, 768);
        if (!ctx_) GTEST_SKIP() << "no headless renderer here";
    }
    void TearDown() override {
        qmtest::clearGame();
        ctx_.reset();
    }
    Frame draw(bool spare, const std::string& name) {
        eng::Renderer& r = ctx_->renderer();
        r.setFillSaving(spare);
        eng::Director::instance().draw();
        Frame f;
        f.coverage = r.coverage();
        f.filled = r.filled();
        f.fromKeptPicture = r.quadsFromKeptPicture();
        // The whole output, bars and all.
        auto* sdl = static_cast<SDL_Renderer*>(r.sdl());
        int w = 0;
        int h = 0;
        EXPECT_EQ(SDL_GetRendererOutputSize(sdl, &w, &h), 0);
        f.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        f.width = w;
        SDL_RenderSetLogicalSize(sdl, 0, 0);
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, f.rgba.data(), w * 4), 0);
        SDL_RenderSetLogicalSize(sdl, static_cast<int>(eng::kDesignWidth), static_cast<int>(eng::kDesignHeight));
        if (!name.empty()) {
            std::filesystem::create_directories("test-output/draw");
            EXPECT_TRUE(r.screenshot("test-output/draw/" + name));
        }
        r.setFillSaving(true);
        return f;
    }
    // Draws the running scene spared (after one step of the game when `step`, so that only the
    // part that stood still comes from the kept picture), plainly, and spared again once nothing
    // moved (all of it from the kept picture), and compares.
    void expectSameLook(const char* what, bool step) {
        draw(true, std::string(what) + "_before.png");
        if (step) qmtest::runFrames(1);
        const Frame spared = draw(true, std::string(what) + ".png");
        const Frame plain = draw(false, std::string(what) + "_plain.png");
        draw(true, std::string(what) + "_again.png");
        const Frame still = draw(true, std::string(what) + "_still.png");
        // Rounding of texture coordinates may move a channel by a step or two, nothing more.
        for (const Frame* f : {&spared, &still}) expectSameAsPlain(*f, plain, what);
        // And the saving is real: fewer pixels blended and none more filled (opaque rows of a
        // picture move from blended to opaque).
        EXPECT_LT(spared.coverage.blended, plain.coverage.blended) << what;
        EXPECT_LE(spared.coverage.total(), plain.coverage.total() + 1e-9) << what;
        EXPECT_GT(spared.fromKeptPicture, 0u) << what;
        EXPECT_LE(spared.filled.total(), spared.coverage.total() + 1e-6) << what;
        EXPECT_NEAR(still.filled.total(), 1.0, 1e-6) << what;
        std::printf("%s: %.2f + %.2f screen covers plainly, %.2f + %.2f spared, %.2f + %.2f filled with the kept"
                    " picture (opaque + blended)\n",
                    what, plain.coverage.opaque, plain.coverage.blended, spared.coverage.opaque,
                    spared.coverage.blended, spared.filled.opaque, spared.filled.blended);
    }
    // A battle with every kind of figure, bullet and effect on the field, drawn with the built
    // pictures.
    static ScenePlay* startFullBattle() {
        battletest::fillBattleSkeletonCache();
        battletest::useContentFigures();
        ScenePlay* play = battletest::startBattle("L 1 0 30 L 2 3 30");
        if (play) battletest::loadFullBattle(*play);
        return play;
    }
    std::unique_ptr<eng::GraphicsContext> ctx_;
};

TEST_F(SparedFillDrawTest, AFullBattleLooksTheSame) {
    ScenePlay* play = startFullBattle();
    ASSERT_NE(play, nullptr);
    // Past the screen shake of the first blows: the background then stands still between frames
    // and comes from the kept picture.
    qmtest::runFrames(40);
    expectSameLook("battle", true);
}

TEST_F(SparedFillDrawTest, AFullBattleInAScaledWindowLooksTheSame) {
    // Full screen on a wide screen (bars at the sides) and a small window (bars above and below).
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1000, 700}}) {
        const std::string what = "battle_" + std::to_string(w) + "x" + std::to_string(h);
        qmtest::clearGame();
        ctx_.reset();
        ctx_ = eng::GraphicsContext::create(true, "draw", w, h);
        ASSERT_TRUE(ctx_);
        qmtest::resetGame();
        ScenePlay* play = startFullBattle();
        ASSERT_NE(play, nullptr);
        qmtest::runFrames(40);
        expectSameLook(what.c_str(), true);
    }
}

TEST_F(SparedFillDrawTest, AShakingBattleLooksTheSame) {
    // The same battle played twice through a screen shake, drawn every frame as the game does:
    // plainly, then spared (the kept picture of the background moved with the screen).
    struct Shot {
        Frame frame;
        float x = 0.0f;
    };
    auto play = [this](bool spare) {
        qmtest::resetGame();
        std::vector<Shot> shots;
        ScenePlay* battle = startFullBattle();
        if (!battle) return shots;
        qmtest::runFrames(36);
        for (int frame = 0; frame < 4; ++frame) {
            qmtest::runFrames(1);
            draw(spare, "");
        }
        battle->runEffectScreenForBomb();
        for (int frame = 0; frame < 14; ++frame) {
            qmtest::runFrames(1);
            const std::string name = "shake_" + std::to_string(frame) + (spare ? ".png" : "_plain.png");
            shots.push_back({draw(spare, frame % 4 == 1 ? name : ""), battle->getPositionX()});
        }
        return shots;
    };
    const std::vector<Shot> plain = play(false);
    const std::vector<Shot> spared = play(true);
    ASSERT_EQ(plain.size(), 14u);
    ASSERT_EQ(spared.size(), plain.size());
    int moved = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const std::string what = "shake frame " + std::to_string(i);
        ASSERT_EQ(spared[i].x, plain[i].x) << what;
        expectSameAsPlain(spared[i].frame, plain[i].frame, what);
        EXPECT_GT(spared[i].frame.fromKeptPicture, 0u) << what << " comes from the kept picture";
        EXPECT_LE(spared[i].frame.filled.total(), spared[i].frame.coverage.total() + 1e-6) << what;
        moved += i > 0 && spared[i].x != spared[i - 1].x ? 1 : 0;
    }
    EXPECT_GE(moved, 8) << "the screen moved in most frames of the shake";
}

TEST_F(SparedFillDrawTest, APausedBattleLooksTheSame) {
    ScenePlay* play = startFullBattle();
    ASSERT_NE(play, nullptr);
    qmtest::runFrames(2);
    play->showSettingGame();
    // The panel slides down and what was in the air lands.
    qmtest::runFrames(200);
    ASSERT_TRUE(play->isPaused());
    // The battle under the panel is frozen into the kept picture: compared without a step.
    expectSameLook("paused_battle", false);
}

// Every figure, turned and mirrored, at a size: enlarged, or about as large as in a battle, where
// large pages are read from their copies at half size.
void showEveryFigure(float oddX, float evenX, float sy) {
    auto scene = std::make_unique<eng::Scene>();
    // Opaque ground under them, so that a still frame comes whole from the kept picture.
    scene->addChild(std::make_unique<eng::ColorLayer>(eng::Color4B{52, 60, 70, 255}));
    int i = 0;
    for (const auto& [name, data] : ControlData::skeleRendererCache) {
        auto figure = eng::SkeletonNode::create(data);
        if (!data->animations.empty()) figure->setAnimation(0, data->animations[i % data->animations.size()].name, true);
        figure->update(0.13f * static_cast<float>(i % 7));
        figure->setPosition(static_cast<float>(90 + (i % 8) * 150), static_cast<float>(90 + (i / 8 % 4) * 190));
        figure->setRotation(static_cast<float>(i * 37 % 360));
        figure->setScale(i % 2 ? oddX : evenX, sy);
        scene->addChild(std::move(figure));
        ++i;
    }
    ASSERT_GT(i, 10);
    eng::Director::instance().runWithScene(std::move(scene));
    qmtest::runFrames(1);
}

TEST_F(SparedFillDrawTest, EveryFigureTurnedMirroredAndResizedLooksTheSame) {
    battletest::useContentFigures();
    showEveryFigure(-1.6f, 1.3f, 1.45f);
    expectSameLook("figures", false);
    showEveryFigure(-0.9f, 1.0f, 0.95f);
    expectSameLook("figures_small", false);
}

TEST_F(SparedFillDrawTest, TheHubLooksTheSame) {
    eng::Director::instance().runWithScene(SceneMaps::createScene());
    qmtest::runFrames(40);
    expectSameLook("hub", true);
}

}  // namespace
