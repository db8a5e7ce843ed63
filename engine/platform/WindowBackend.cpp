// The desktop backend: an SDL window, real time in fixed steps, mouse and fingers as touches.

#include <SDL.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Launch.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"

namespace eng {

namespace {

// One window's loop: events through the translator, time through the clock.
class WindowLoop {
public:
    WindowLoop(AppDelegate& app, GraphicsContext& ctx) : app_(app), ctx_(ctx) {}

    void run() {
        Director& director = Director::instance();
        Application& application = Application::instance();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        while (!director.hasEnded()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(translator_.translate(e));
            if (director.hasEnded()) break;
            if (!application.isAnimating()) {
                // In the background nothing runs; wake for the next event.
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                clock_.restart();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            clock_.setSpeed(application.stepsPerFrame());
            const int steps = clock_.advance(static_cast<double>(now - last) / freq);
            last = now;
            for (int i = 0; i < steps && !director.hasEnded(); ++i) director.tick(static_cast<float>(clock_.step()));
            // Nothing moves between logic steps, so a frame is drawn only after one (or when the
            // window needs repainting); the time left before the next step is slept away.
            if (steps > 0 || needsPaint_) {
                director.draw();
                ctx_.renderer().present();
                needsPaint_ = false;
            } else {
                const double wait = clock_.untilNext();
                SDL_Delay(wait > 0.002 ? static_cast<Uint32>(wait * 1000.0) - 1 : 0);
            }
        }
    }

private:
    void handle(const InputEvent& e) {
        using K = InputEvent::Kind;
        Director& director = Director::instance();
        if (deliverInput(e, director)) return;
        switch (e.kind) {
            case K::Quit:
                app_.applicationWillTerminate();
                // A delegate that did not end keeps the promise of closing anyway.
                director.end();
                break;
            case K::Repaint:
            case K::WindowChanged:
                needsPaint_ = true;
                break;
            case K::Background:
                app_.applicationDidEnterBackground();
                break;
            case K::Foreground:
                if (!Application::instance().isAnimating()) app_.applicationWillEnterForeground();
                needsPaint_ = true;
                break;
            case K::ToggleFullscreen:
                ctx_.toggleFullscreen();
                needsPaint_ = true;
                break;
            default:
                break;
        }
    }

    AppDelegate& app_;
    GraphicsContext& ctx_;
    EventTranslator translator_;
    FrameClock clock_{Application::instance().animationInterval()};
    bool needsPaint_ = true;
};

}  // namespace

int runWindowed(AppDelegate& app, const RunOptions& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "error: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    app.initGLContextAttrs();
    auto ctx = GraphicsContext::create(false, "", options.windowWidth, options.windowHeight);
    if (!ctx) {
        SDL_Quit();
        return 1;
    }
    SDL_AudioInit(nullptr);
    setUpServices(options, false);
    if (!app.applicationDidFinishLaunching()) {
        tearDown();
        ctx.reset();
        SDL_Quit();
        return 1;
    }
    ctx->setTitle(Application::instance().viewTitle());
    ctx->setIcon(fullPathForContent(Application::instance().viewIcon()));
    ctx->show();
    WindowLoop(app, *ctx).run();
    tearDown();
    ctx.reset();
    SDL_Quit();
    return 0;
}

}  // namespace eng
