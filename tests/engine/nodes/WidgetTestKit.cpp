#include "tests/engine/nodes/WidgetTestKit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/services/FileUtils.h"
#include "tests/support/TestEnv.h"

// The whole test program allocates through these, so a test can ask how often it happened.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

namespace {
void* counted(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n == 0 ? 1 : n);
}
}  // namespace

// Every plain form is replaced, so no allocation mixes with the library's (or a sanitizer's) own.
void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace widgets {

std::string writePng(const std::string& dir, const std::string& name, int w, int h, eng::Color4B colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr) << SDL_GetError();
    if (!s) return name;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    const std::string path = dir + "/" + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return name;
}

long allocationsDuring(const std::function<void()>& fn) {
    g_allocations = 0;
    g_counting = true;
    fn();
    g_counting = false;
    return g_allocations.load();
}

void WidgetTest::SetUp() {
    qmtest::resetEngine();
    dir_ = qmtest::makeTempDir();
    eng::setContentSearchPaths({dir_});
    auto scene = std::make_unique<eng::Scene>();
    scene_ = scene.get();
    director().runWithScene(std::move(scene));
}

void WidgetTest::TearDown() {
    director().reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string WidgetTest::picture(const std::string& name, int w, int h, eng::Color4B colour) {
    return writePng(dir_, name, w, h, colour);
}

void WidgetTest::drag(int id, eng::Vec2 from, eng::Vec2 to, int steps) {
    director().touchBegan(id, from);
    for (int i = 1; i <= steps; ++i) {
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
