// The window loop on an off-screen window: SDL events reach the game mapped once, window life
// reaches the delegate, and real time becomes logic steps.

#include "engine/platform/WindowLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/services/Settings.h"
#include "tests/support/TestEnv.h"

namespace {

// Runs the real window loop against an off-screen window, with SDL events queued before the loop
// starts, and compares what arrives with expected logs. Window life is written to the delegate's
// log, while touches and keys go from the scene's layer into a separate log held by the fixture.
// The loop returns only once the Director is told to end, either by the delegate on termination or
// by the layer after a set number of steps, so every test must arrange one of the two.
struct Recorder : eng::AppDelegate {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
    void applicationDidLoseFocus() override { log.push_back("focus lost"); }
    void applicationWillTerminate() override {
        log.push_back("terminate");
        eng::Director::instance().end();
    }
    std::vector<std::string> log;
};

// Counts steps, records touches and keys, and ends the game after a number of steps.
class Probe : public eng::Layer {
public:
    explicit Probe(std::vector<std::string>& log, int endAfter) : log_(log), endAfter_(endAfter) {
        listenForInput();
        scheduleUpdate();
    }
    void update(float) override {
        // Counts first, so the step that ends the game is included in steps.
        if (++steps == endAfter_) eng::Director::instance().end();
    }
    bool onTouchBegan(const eng::Touch& t) override {
        log_.push_back("began " + at(t));
        return true;
    }
    void onTouchMoved(const eng::Touch& t) override { log_.push_back("moved " + at(t)); }
    void onTouchEnded(const eng::Touch& t) override { log_.push_back("ended " + at(t)); }
    // Only releases are recorded; a key press leaves nothing in the log.
    void onKeyReleased(eng::KeyCode k) override { log_.push_back(k == eng::KeyCode::Back ? "back" : "key"); }
    int steps = 0;

private:
    static std::string at(const eng::Touch& t) {
        return std::to_string(static_cast<int>(t.location.x)) + "," + std::to_string(static_cast<int>(t.location.y));
    }
    // Refers to the fixture's vector, which must outlive this layer.
    std::vector<std::string>& log_;
    int endAfter_;
};

class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        // Wide: the 1000 x 600 picture sits between bars of 250.
        ctx_ = eng::GraphicsContext::create(true, "loop", 1500, 600);
        ASSERT_TRUE(ctx_);
        window_ = SDL_GetWindowID(static_cast<SDL_Window*>(ctx_->window()));
        SDL_PumpEvents();
        // Events raised by creating the window are dropped, so the logs hold only what a test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        ctx_.reset();
    }
    // The scene owns the probe; the returned pointer is for reading steps after the run, before
    // TearDown resets the Director.
    Probe* start(int endAfter) {
        auto scene = std::make_unique<eng::Scene>();
        Probe* probe = scene->add(std::make_unique<Probe>(game_, endAfter));
        eng::Director::instance().runWithScene(std::move(scene));
        return probe;
    }
    // SDL answers 1 when the event is queued, 0 when it is filtered out and a negative number on
    // error. The assertion leaves only this helper, not the calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Fills the button member of the event union, so it suits button presses and releases, not
    // motion. Coordinates are window pixels with y down.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window_;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window_;
        e.key.keysym.sym = k;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_;
        e.window.event = what;
        push(e);
    }

    std::unique_ptr<eng::GraphicsContext> ctx_;
    Uint32 window_ = 0;
    Recorder app_;
    std::vector<std::string> game_;
};

TEST_F(WindowLoopTest, EventsReachTheGameOnceAndWindowLifeReachesTheDelegate) {
    start(1000000);
    // The 1000 x 600 picture shows 1280 x 768 points, 1.28 per pixel: x is (750 - 250) * 1.28 =
    // 640, y is (600 - 300) * 1.28 = 384, counted upwards.
    mouse(SDL_MOUSEBUTTONDOWN, 750, 300);  // the middle of the picture
    mouse(SDL_MOUSEBUTTONUP, 350, 100);
    // x = 100 lies inside the 250-pixel bar, so neither this press nor its release appears in the
    // expected log.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 300);  // the left bar
    mouse(SDL_MOUSEBUTTONUP, 100, 300);
    key(SDL_KEYDOWN, SDLK_LALT);
    key(SDL_KEYUP, SDLK_LALT);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued last, since the probe's million steps will not end this run; the delegate does so
    // when told to terminate.
    push(quit);
    eng::WindowLoop(app_, *ctx_).run();
    EXPECT_EQ(game_, (std::vector<std::string>{"began 640,384", "ended 128,640", "key", "back"}));
    EXPECT_EQ(app_.log, (std::vector<std::string>{"focus lost", "terminate"}));
}

TEST_F(WindowLoopTest, AHeldButtonIsFeltBeforeEveryStep) {
    eng::Application::instance().setHeldPointerRepeats(true);
    Probe* probe = start(5);
    mouse(SDL_MOUSEBUTTONDOWN, 750, 300);
    eng::WindowLoop(app_, *ctx_).run();
    EXPECT_EQ(probe->steps, 5);
    // No release is pushed, so the button stays held: one move comes before each of the five
    // steps, the last one included.
    EXPECT_EQ(game_, (std::vector<std::string>{"began 640,384", "moved 640,384", "moved 640,384", "moved 640,384",
                                               "moved 640,384", "moved 640,384"}));
}

TEST_F(WindowLoopTest, DoubleSpeedStillRunsWholeFixedSteps) {
    // Real time decides how many steps run; what is checked is that they all run and end the loop.
    eng::Application::instance().setStepsPerFrame(2);
    Probe* probe = start(12);
    eng::WindowLoop(app_, *ctx_).run();
    EXPECT_EQ(probe->steps, 12);
    // Speed changes how many steps run in a period, not their length: 12 steps of 0.025 are 0.3
    // game seconds.
    EXPECT_NEAR(eng::Director::instance().gameTime(), 12 * 0.025, 1e-6);
}

TEST_F(WindowLoopTest, TheWindowsSizeIsKeptHoweverTheGameEnds) {
    const std::string dir = qmtest::makeTempDir();
    eng::SettingsStore::load(dir);
    // No quit event is pushed here, so the size must be saved on this way out too.
    start(3);  // the game ends itself, as the hub's quit button does
    eng::WindowLoop(app_, *ctx_).run();
    eng::Settings saved;
    // Reads the folder into a separate object, so the check sees what reached the disk and not the
    // store's values in memory.
    ASSERT_EQ(eng::SettingsFile::load(dir, saved), eng::SettingsLoad::kOk);
    EXPECT_TRUE(saved.hasWindowPlace);
    EXPECT_EQ(saved.windowWidth, 1500);
    EXPECT_EQ(saved.windowHeight, 600);
    std::filesystem::remove_all(dir);
}

}  // namespace
