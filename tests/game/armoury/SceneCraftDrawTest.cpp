// The craft screen drawn by the headless renderer, written as screenshots for people to look at
// (test-output/armoury/ under the working folder): the gun tab, the body tab and the reward layer.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "tests/game/armoury/CraftTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using crafttest::CraftTest;

// Brightness of the screenshot at a design point (y up).
int brightnessAt(const std::string& path, float x, float y) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return -1;
    const int px = static_cast<int>(x * static_cast<float>(s->w) / eng::kDesignWidth);
    const int py = s->h - 1 - static_cast<int>(y * static_cast<float>(s->h) / eng::kDesignHeight);
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + py * s->pitch;
    std::memcpy(&value, row + px * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    SDL_FreeSurface(s);
    return r + g + b;
}

TEST_F(CraftTest, DrawsTheScreenToScreenshots) {
    auto ctx = eng::GraphicsContext::create(true, "craft", 1280, 768);
    if (!ctx) GTEST_SKIP() << "no headless renderer here";
    // The real figures where the content has them; the stand-ins draw nothing.
    for (const int row : {0, 1, 27}) {
        const std::string json = ControlData::arrFileSpineRender[3 * row + 1];
        if (!std::filesystem::exists(qmtest::contentDir() + "/" + json)) continue;
        ControlData::skeleRendererCache[std::to_string(row)] =
            eng::loadSkeleton(json, ControlData::arrFileSpineRender[3 * row + 2], 1.0f);
    }
    ControlData::varMoneyGame = 1500;
    ControlData::varGoldGame = 420;
    ControlData::varSilverGame = 380;
    ControlData::varLevelGame = 9;
    for (int gun = 1; gun <= 4; ++gun) ControlData::setGunLevel(gun, gun);
    openCraft();

    const std::string dir = "test-output/armoury";
    std::filesystem::create_directories(dir);
    auto shoot = [&](const char* name) {
        qmtest::runFrames(3);
        eng::Director::instance().draw();
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(ctx->renderer().screenshot(path));
        std::printf("screenshot: %s\n", std::filesystem::absolute(path).c_str());
        return path;
    };
    tapRow(3);
    const std::string guns = shoot("craft_guns.png");
    tapTab(1);
    tapRow(1);
    shoot("craft_bodies.png");
    // A figure larger than the preview window stands inside it, clear of the prices and the button.
    for (const eng::SkeletonNode* figure : {craft_->bodyPreview(), craft_->gunPreview()}) {
        if (figure->data().empty()) continue;
        const eng::Rect box = figure->getBoundingBox();
        EXPECT_GE(box.minX(), 222.0f);
        EXPECT_LE(box.maxX(), 758.0f);
        EXPECT_GE(box.minY(), 204.0f);
        EXPECT_LE(box.maxY(), 662.0f);
    }
    tapAction();
    const std::string reward = shoot("craft_reward.png");

    // The reward layer dims the screen beneath it.
    const int before = brightnessAt(guns, 400, 600);
    const int after = brightnessAt(reward, 400, 600);
    EXPECT_GT(before, 0);
    EXPECT_LT(after, before);

    eng::Director::instance().reset();
    ControlData::skeleRendererCache.clear();
    eng::TextureCache::instance().clear();
}

}  // namespace
