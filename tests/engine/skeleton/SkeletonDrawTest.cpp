// Drawing figures into a software renderer and reading the pixels back; and proof that posing and
// drawing a crowd of figures allocates nothing.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace eng;

struct Rgb {
    int r, g, b;
};

class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        setContentSearchPaths({skeltest::fixtureRoot()});
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<Renderer>(sdl_);
        TextureCache::instance().setRenderer(renderer_.get());
        data_ = loadSkeleton("fixtures/figure.json", "fixtures/figure.atlas", 1.0f);
    }
    void TearDown() override {
        data_.reset();
        TextureCache::instance().clear();
        TextureCache::instance().setRenderer(nullptr);
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    void drawFrame(const std::vector<SkeletonNode*>& figures) {
        renderer_->beginFrame({0, 0, 0, 255});
        for (SkeletonNode* f : figures) f->visit(*renderer_, Affine{}, 1.0f);
        renderer_->flush();
    }

    // The pixel under a design point (the surface is the design area, y down).
    Rgb at(float x, float y) const {
        const int px = static_cast<int>(x);
        const int py = 768 - 1 - static_cast<int>(y);
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<const SkeletonData> data_;
};

void expectColour(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
}

TEST_F(SkeletonDrawTest, DrawsEachRegionWithSlotNodeColourAndOpacity) {
    auto fig = SkeletonNode::create(data_);
    fig->setPosition(640, 384);
    // Body centre (0, 40), arm centre (26, 60), head centre (0, 70) in the figure's space.
    const struct {
        const char* skin;
        Color3B tint;
        uint8_t opacity;
        Rgb body, arm, head;
    } cases[] = {
        {"default", {255, 255, 255}, 255, {255, 0, 0}, {255, 128, 64}, {0, 255, 0}},
        {"alt", {255, 255, 255}, 255, {255, 0, 0}, {255, 128, 64}, {0, 0, 255}},
        {"default", {0, 255, 255}, 128, {0, 0, 0}, {0, 64, 32}, {0, 128, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(fig->setSkin(c.skin));
        fig->setColor(c.tint);
        fig->setOpacity(c.opacity);
        drawFrame({fig.get()});
        EXPECT_EQ(renderer_->quadCount(), 3u);
        expectColour(at(640, 424), c.body, "body");
        expectColour(at(666, 444), c.arm, "arm");
        expectColour(at(640, 454), c.head, "head");
        expectColour(at(700, 300), {0, 0, 0}, "background");
    }
}

TEST_F(SkeletonDrawTest, HiddenSlotsAndInvisibleFiguresDrawNothing) {
    auto fig = SkeletonNode::create(data_);
    fig->setPosition(640, 384);
    fig->setAnimation(0, "die", false);
    fig->update(0.3f);  // the head is hidden from 0.2 s
    drawFrame({fig.get()});
    EXPECT_EQ(renderer_->quadCount(), 2u);
    fig->setVisible(false);
    drawFrame({fig.get()});
    EXPECT_EQ(renderer_->quadCount(), 0u);
}

// A page shown at half size is kept at half size too: added in place to a picture already loaded
// whole, each pixel the mean of four; a picture of odd size gets none and is not read again for it.
TEST_F(SkeletonDrawTest, APageIsKeptAtHalfSizeOnceWhenAskedFor) {
    const std::string dir = qmtest::makeTempDir();
    setContentSearchPaths({dir});
    auto write = [&](const char* name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x) {
                // Columns of 0 and 200 in turn, fully opaque rows of 255 between transparent ones.
                const uint8_t v = x % 2 ? 200 : 0;
                const uint8_t a = y % 2 ? 255 : 0;
                uint8_t* px = row + x * 4;
                px[0] = v;
                px[1] = v;
                px[2] = v;
                px[3] = a;
            }
        }
        EXPECT_EQ(IMG_SavePNG(s, (dir + "/" + name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    };
    write("even.png", 64, 32);
    write("odd.png", 33, 17);
    TextureCache& cache = TextureCache::instance();
    const TexturePtr whole = cache.get("even.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->half_, nullptr);
    const TexturePtr even = cache.get("even.png", TextureCache::Detail::AlsoHalf);
    ASSERT_EQ(even, whole);
    ASSERT_NE(even->half_, nullptr);
    EXPECT_EQ(even->half_->width(), 32);
    EXPECT_EQ(even->half_->height(), 16);
    // Drawn 1:1, the copy shows the mean of each four pixels: grey 100 at half opacity.
    const Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 1}},
                            {{32, 0}, {255, 255, 255, 255}, {1, 1}},
                            {{32, 16}, {255, 255, 255, 255}, {1, 0}},
                            {{0, 16}, {255, 255, 255, 255}, {0, 0}}};
    renderer_->beginFrame({0, 0, 0, 255});
    renderer_->drawQuad(even->half_.get(), quad);
    renderer_->flush();
    expectColour(at(10.5f, 8.5f), {50, 50, 50}, "the half-size copy");

    const TexturePtr odd = cache.get("odd.png", TextureCache::Detail::AlsoHalf);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->half_, nullptr);
    std::remove((dir + "/odd.png").c_str());
    EXPECT_EQ(cache.get("odd.png", TextureCache::Detail::AlsoHalf), odd);
}

TEST_F(SkeletonDrawTest, PosingAndDrawingACrowdAllocatesNothing) {
    std::vector<std::unique_ptr<SkeletonNode>> crowd;
    std::vector<SkeletonNode*> figures;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(SkeletonNode::create(data_));
        crowd.back()->setPosition(static_cast<float>(30 * i), 300);
        crowd.back()->setAnimation(0, "move", true);
        figures.push_back(crowd.back().get());
    }
    drawFrame(figures);  // warm up the renderer's buffers

    static const char* const kAnimations[] = {"move", "die", "spin", "stepped", "grow"};
    static const char* const kSkins[] = {"default", "alt", "bare"};
    qmtest::startCountingAllocations();
    for (int frame = 0; frame < 50; ++frame) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            SkeletonNode& f = *crowd[i];
            if ((frame + i) % 17 == 0) f.setAnimation(0, kAnimations[(frame + i) % 5], frame % 2 == 0);
            if ((frame + i) % 23 == 0) f.setSkin(kSkins[(frame + i) % 3]);
            if ((frame + i) % 31 == 0) f.setToSetupPose();
            f.update(kFrameStep);
            (void)f.isAnimationComplete();
            (void)f.currentAnimation();
            (void)f.getBoundingBox();
        }
        drawFrame(figures);
    }
    EXPECT_EQ(qmtest::stopCountingAllocations(), 0);
    // A name the data lacks warns once; asking again every frame must not allocate either.
    crowd[0]->setAnimation(0, "no_such_animation", true);
    qmtest::startCountingAllocations();
    for (int frame = 0; frame < 10; ++frame) crowd[0]->setAnimation(0, "no_such_animation", true);
    EXPECT_EQ(qmtest::stopCountingAllocations(), 0);
    // Every figure drew its body and arm at least (a "die" may have hidden a head).
    EXPECT_GE(renderer_->quadCount(), 80u);
}

TEST_F(SkeletonDrawTest, ACrowdShakingOverAKeptBackgroundAllocatesNothing) {
    std::vector<std::unique_ptr<SkeletonNode>> crowd;
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(SkeletonNode::create(data_));
        crowd.back()->setPosition(static_cast<float>(60 * i), 300);
        crowd.back()->setAnimation(0, "move", true);
    }
    // A screen-filling background under the figures, the whole moved sideways by whole points.
    auto frame = [&](float dx) {
        renderer_->beginFrame({0, 0, 0, 255});
        const Color4B sky{40, 90, 160, 255};
        const Vertex corners[4] = {{{dx - 8, 0}, sky, {0, 0}},
                                   {{dx + 1288, 0}, sky, {0, 0}},
                                   {{dx + 1288, 768}, sky, {0, 0}},
                                   {{dx - 8, 768}, sky, {0, 0}}};
        renderer_->drawQuad(nullptr, corners);
        Affine shaken;
        shaken.tx = dx;
        for (auto& f : crowd) {
            f->update(kFrameStep);
            f->visit(*renderer_, shaken, 1.0f);
        }
        renderer_->flush();
    };
    frame(0);
    frame(0);
    ASSERT_GT(renderer_->quadsFromKeptPicture(), 0u);
    static const float kShake[] = {0, -1, -2, -3, -3, -1, 1, 3, 3, 2, 1, 0};
    int kept = 0;
    qmtest::startCountingAllocations();
    for (int i = 0; i < 48; ++i) {
        frame(kShake[i % 12]);
        kept += renderer_->quadsFromKeptPicture() > 0 ? 1 : 0;
    }
    EXPECT_EQ(qmtest::stopCountingAllocations(), 0);
    EXPECT_EQ(kept, 48) << "the background comes from the kept picture, moved";
    // The bare edge of a picture moved left is drawn from the background quad.
    frame(-3);
    const Rgb edge = at(1279, 100);
    expectColour(edge, {40, 90, 160}, "right edge");
}

}  // namespace
