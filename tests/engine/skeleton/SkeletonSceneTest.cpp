// A scene of fixture figures mid-animation, drawn by the headless OpenGL renderer and written as a
// screenshot (test-output/skeleton/figures.png under the working folder) for people to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace eng;

// Channels are held as int, so the sum of three, up to 765, does not wrap as it would in a byte.
struct Pixel {
    int r, g, b;
};

// Reads one pixel of the screenshot at a point in design coordinates, where y points up. The point
// must lie inside the design area, because the computed row and column are not checked against the
// surface.
Pixel pixelAt(SDL_Surface* s, float designX, float designY) {
    // The screenshot is the 1280 x 768 output, y down.
    const int x = static_cast<int>(designX * static_cast<float>(s->w) / kDesignWidth);
    // The flip turns design y 0 into the bottom row, h - 1, which is 767 in a picture 768 high.
    const int y = s->h - 1 - static_cast<int>(designY * static_cast<float>(s->h) / kDesignHeight);
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    // Copying only BytesPerPixel bytes into a zeroed value handles 3-byte and 4-byte formats alike
    // and avoids an unaligned read. SDL_GetRGB then unpacks the channels by the surface's own
    // format.
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

TEST(SkeletonScene, DrawsFiguresMidAnimationToAScreenshot) {
    qmtest::resetEngine();
    auto ctx = GraphicsContext::create(true, "skeleton scene", 1280, 768);
    if (!ctx) GTEST_SKIP() << "no headless renderer here";
    setContentSearchPaths({skeltest::fixtureRoot()});
    auto zombie = loadSkeleton("fixtures/zombie.json", "fixtures/zombie.atlas", 1.0f);
    auto figure = loadSkeleton("fixtures/figure.json", "fixtures/figure.atlas", 1.0f);
    ASSERT_FALSE(zombie->empty());

    auto scene = std::make_unique<Scene>();
    // The plain pointer is taken before ownership moves to the director, and is used to add the
    // figures afterwards.
    Scene* s = scene.get();
    Director::instance().runWithScene(std::move(scene));
    auto addZombie = [&](float x, const char* skin, const char* anim, bool loop, float time, float scale) {
        auto* z = s->add(SkeletonNode::create(zombie), 1);
        EXPECT_TRUE(z->setSkin(skin));
        EXPECT_TRUE(z->setAnimation(0, anim, loop));
        z->setToSetupPose();
        // Time is fed by hand rather than taken from a clock, so each figure stands at a chosen
        // moment of its animation.
        z->update(0.0f);
        z->update(time);
        z->setPosition(x, 200);
        z->setScale(scale);
        return z;
    };
    // A row of zombies: walking at two points of the stride, attacking, falling and fallen.
    addZombie(160, "default", "move", true, 0.1f, 1.5f);
    addZombie(380, "pale", "move", true, 0.5f, 1.5f);
    addZombie(600, "default", "attack", true, 0.25f, 1.5f);
    addZombie(820, "pale", "die", false, 0.3f, 1.5f);
    // Five seconds without looping must carry "die" past its end, which the completion check below
    // confirms.
    auto* fallen = addZombie(1060, "default", "die", false, 5.0f, 1.5f);
    EXPECT_TRUE(fallen->isAnimationComplete());

    // The block figure turned, tinted and faded by its node, above the row.
    for (int i = 0; i < 4; ++i) {
        // The four figures differ by index: they start 0, 0.25, 0.5 and 0.75 s into "spin", stand
        // 250 points apart from x 260, and turn by 0, -20, -40 and -60.
        auto* f = s->add(SkeletonNode::create(figure), 2);
        f->setSkin(i % 2 ? "alt" : "default");
        f->setAnimation(0, "spin", true);
        f->update(0.25f * static_cast<float>(i));
        f->setPosition(260.0f + 250.0f * static_cast<float>(i), 520);
        f->setScale(2.0f);
        f->setRotation(-20.0f * static_cast<float>(i));
        if (i == 2) f->setColor({120, 200, 255});
        if (i == 3) f->setOpacity(110);
    }

    Director::instance().draw();
    const std::string dir = "test-output/skeleton";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/figures.png";
    ASSERT_TRUE(ctx->renderer().screenshot(path));
    std::printf("screenshot: %s\n", std::filesystem::absolute(path).c_str());

    // The picture is read back from disk, so the checks below cover the written file as well as
    // the drawing.
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // The first zombie's torso: its fill colour, not the black background.
    const Pixel torso = pixelAt(shot, 160 + 1.5f * 4.0f, 200 + 1.5f * (82 + 6 + 28));
    // The sampled point is (166, 374): the zombie's position (160, 200) plus the torso offset (4,
    // 116) times its scale of 1.5. Loose limits ask only for a clearly green tone, not an exact
    // shade.
    EXPECT_GT(torso.g, 100);
    EXPECT_LT(torso.b, torso.g);
    const Pixel empty = pixelAt(shot, 20, 740);
    EXPECT_EQ(empty.r + empty.g + empty.b, 0);
    SDL_FreeSurface(shot);

    // Scene, skeletons and cached textures are released in this order while ctx is still alive.
    // OpenGL textures need their context to be deleted, and ctx goes away only when the test
    // returns.
    Director::instance().reset();
    zombie.reset();
    figure.reset();
    TextureCache::instance().clear();
}

}  // namespace
