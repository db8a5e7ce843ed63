// The sandbox host's overlays over the hub, drawn by the headless renderer and written as
// screenshots for people to look at (test-output/host/ under the working folder).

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
#include "game/hub/SceneMaps.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHostSandbox.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

// Mean brightness (r + g + b) of a 40 x 40 point patch of a screenshot around a design point.
int brightnessAround(const std::string& path, float x, float y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    long sum = 0;
    int n = 0;
    for (float dy = -20; dy <= 20; dy += 4) {
        for (float dx = -20; dx <= 20; dx += 4) {
            const int px = static_cast<int>((x + dx) * static_cast<float>(s->w) / eng::kDesignWidth);
            const int py = s->h - 1 - static_cast<int>((y + dy) * static_cast<float>(s->h) / eng::kDesignHeight);
            const auto* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4;
            sum += p[0] + p[1] + p[2];
            ++n;
        }
    }
    SDL_FreeSurface(s);
    return static_cast<int>(sum / n);
}

TEST(SandboxDrawTest, OverlaysOverTheHub) {
    auto ctx = eng::GraphicsContext::create(true, "host", 1280, 768);
    if (!ctx) GTEST_SKIP() << "no headless renderer here";
    double now = 1.7e9;
    hosttest::resetGame(now);
    hosttest::loadFigures();
    TradeHelper::setHost(TradeHost::create("sandbox"));
    ASSERT_NE(hosttest::enterHub(), nullptr);

    const std::string dir = "test-output/host";
    std::filesystem::create_directories(dir);
    auto shoot = [&](const char* name, int frames) {
        qmtest::runFrames(frames);
        eng::Director::instance().draw();
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(ctx->renderer().screenshot(path));
        std::printf("screenshot: %s\n", std::filesystem::absolute(path).c_str());
        return path;
    };
    const std::string hub = shoot("hub.png", 1);

    TradeHelper::showIntertitial();
    const std::string ad = shoot("ad_running.png", 50);
    shoot("ad_watched.png", 80);
    hosttest::tap({640, 112});
    const std::string reward = shoot("ad_rewarded.png", 2);

    hosttest::tap({640, 232});  // the hub's own OK closes its reward panel
    TradeHelper::callBuyItem(7);
    const std::string purchase = shoot("purchase.png", 2);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);

    TradeHelper::openURI();
    shoot("download_dialog.png", 2);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);

    TradeHelper::showToast("Notices fade away after two seconds \xE2\x9C\x93", false);
    TradeHelper::showBanner(true);
    shoot("notice_and_banner.png", 20);
    const std::string gone = shoot("notice_gone.png", 100);

    // The advertisement hides the hub, the purchase dialog dims it, a notice leaves it as it was.
    const eng::Vec2 equipButton{60, 268};  // the equip button: nothing blinks there
    const int plain = brightnessAround(hub, equipButton.x, equipButton.y);
    EXPECT_GT(plain, 150);
    EXPECT_LT(brightnessAround(ad, equipButton.x, equipButton.y), plain / 6);
    const int dimmed = brightnessAround(purchase, equipButton.x, equipButton.y);
    EXPECT_LT(dimmed, plain / 2);
    EXPECT_GT(dimmed, brightnessAround(ad, equipButton.x, equipButton.y));
    EXPECT_NEAR(brightnessAround(gone, equipButton.x, equipButton.y), plain, 40);
    hosttest::tearDownGame();
}

}  // namespace
