/*
 * Gives widget tests a running scene, generated pictures in a temporary folder, and simple
 * gestures. The scene and the touches go through the director, which is reset after a test before
 * the folder is deleted.
 */
#include "tests/engine/nodes/WidgetTestKit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/services/FileUtils.h"
#include "tests/support/TestEnv.h"


namespace widgets {

std::string writePng(const std::string& dir, const std::string& name, int w, int h, eng::Color4B colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr) << SDL_GetError();
    // The failure is already recorded; the name is returned anyway because callers need a string.
    if (!s) return name;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    const std::string path = dir + "/" + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return name;
}


void WidgetTest::SetUp() {
    qmtest::resetEngine();
    dir_ = qmtest::makeTempDir();
    eng::setContentSearchPaths({dir_});
    auto scene = std::make_unique<eng::Scene>();
    // The director takes over the scene in the next step, so a plain pointer is kept for the
    // tests.
    scene_ = scene.get();
    director().runWithScene(std::move(scene));
}

void WidgetTest::TearDown() {
    director().reset();
    std::error_code ec;
    // With an error code the removal reports failure without throwing, so a leftover folder does
    // not fail a test.
    std::filesystem::remove_all(dir_, ec);
}

std::string WidgetTest::picture(const std::string& name, int w, int h, eng::Color4B colour) {
    return writePng(dir_, name, w, h, colour);
}

void WidgetTest::drag(int id, eng::Vec2 from, eng::Vec2 to, int steps) {
    director().touchBegan(id, from);
    for (int i = 1; i <= steps; ++i) {
        // The last move has f = 1 and lands on the end point before the release.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        director().touchMoved(id, from + (to - from) * f);
    }
    director().touchEnded(id, to);
}

void WidgetTest::tap(int id, eng::Vec2 at) {
    director().touchBegan(id, at);
    director().touchEnded(id, at);
}

}  // namespace widgets
