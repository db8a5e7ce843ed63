// Window points to design points through a real renderer: SDL applies the letterbox once, the
// translator flips y and drops the bars. A table of window shapes, mouse and fingers.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/GraphicsContext.h"
#include "tests/support/TestEnv.h"

namespace {

struct MappingCase {
    int windowW, windowH;
    float wx, wy;                  // window point, pixels from the top-left
    std::optional<eng::Vec2> at;   // design point, or none for the bars
};

// Pushes one event through SDL's queue (where the renderer rewrites pointer positions) and
// translates what comes out.
eng::InputEvent throughSdl(eng::EventTranslator& t, SDL_Event e) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event out{};
    eng::InputEvent last;
    while (SDL_PollEvent(&out)) {
        if (out.type == e.type) last = t.translate(out);
    }
    return last;
}

class WindowMappingTest : public ::testing::Test {
protected:
    void SetUp() override { qmtest::resetEngine(); }
    void TearDown() override { eng::Director::instance().reset(); }
};

const MappingCase kCases[] = {
    {1280, 768, 640, 384, eng::Vec2{640, 384}},
    {1280, 768, 0, 0, eng::Vec2{0, 768}},
    // Wide: 1000 x 600 of picture between bars of 250.
    {1500, 600, 750, 300, eng::Vec2{640, 384}},
    {1500, 600, 350, 100, eng::Vec2{128, 640}},
    {1500, 600, 100, 300, std::nullopt},
    {1500, 600, 1400, 300, std::nullopt},
    // Tall: 800 x 480 of picture between bars of 260 above and below.
    {800, 1000, 400, 500, eng::Vec2{640, 384}},
    {800, 1000, 40, 300, eng::Vec2{64, 704}},
    {800, 1000, 400, 100, std::nullopt},
    {800, 1000, 400, 900, std::nullopt},
    // Twice the design size, as on a high-density screen in full screen.
    {2560, 1536, 1280, 768, eng::Vec2{640, 384}},
    {2560, 1536, 512, 1280, eng::Vec2{256, 128}},
    // Smaller than the design area.
    {640, 384, 320, 192, eng::Vec2{640, 384}},
};

TEST_F(WindowMappingTest, MouseMapsOnce) {
    for (const MappingCase& c : kCases) {
        auto ctx = eng::GraphicsContext::create(true, "map", c.windowW, c.windowH);
        ASSERT_TRUE(ctx);
        const Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(ctx->window()));
        eng::EventTranslator t;
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = id;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = static_cast<int>(c.wx);
        down.button.y = static_cast<int>(c.wy);
        const eng::InputEvent got = throughSdl(t, down);
        const std::string where = std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                                  std::to_string(c.wx) + "," + std::to_string(c.wy);
        if (!c.at) {
            EXPECT_EQ(got.kind, eng::InputEvent::Kind::None) << where;
            continue;
        }
        ASSERT_EQ(got.kind, eng::InputEvent::Kind::TouchBegan) << where;
        EXPECT_NEAR(got.location.x, c.at->x, 1.0f) << where;
        EXPECT_NEAR(got.location.y, c.at->y, 1.0f) << where;
    }
}

TEST_F(WindowMappingTest, FingersMapOnce) {
    for (const MappingCase& c : kCases) {
        auto ctx = eng::GraphicsContext::create(true, "map", c.windowW, c.windowH);
        ASSERT_TRUE(ctx);
        eng::EventTranslator t;
        SDL_Event down{};
        down.type = SDL_FINGERDOWN;
        down.tfinger.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(ctx->window()));
        down.tfinger.fingerId = 3;
        down.tfinger.x = c.wx / static_cast<float>(c.windowW);
        down.tfinger.y = c.wy / static_cast<float>(c.windowH);
        const eng::InputEvent got = throughSdl(t, down);
        const std::string where = std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                                  std::to_string(c.wx) + "," + std::to_string(c.wy);
        if (!c.at || c.wx == 0) {
            // The corner is the edge SDL pins the bars to: taken as outside.
            EXPECT_EQ(got.kind, eng::InputEvent::Kind::None) << where;
            continue;
        }
        ASSERT_EQ(got.kind, eng::InputEvent::Kind::TouchBegan) << where;
        EXPECT_NEAR(got.location.x, c.at->x, 0.5f) << where;
        EXPECT_NEAR(got.location.y, c.at->y, 0.5f) << where;
    }
}

}  // namespace
