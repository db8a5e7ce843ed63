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
#include "engine/services/Settings.h"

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
            if (application.fullscreen() != ctx_.isFullscreen()) setFullscreen(application.fullscreen());
            const Uint64 now = SDL_GetPerformanceCounter();
            clock_.setSpeed(application.stepsPerFrame());
            const int steps = clock_.advance(static_cast<double>(now - last) / freq);
            last = now;
            for (int i = 0; i < steps && !director.hasEnded(); ++i) {
                if (application.heldPointerRepeats() && translator_.mouseHeld()) {
                    director.touchMoved(0, translator_.pointer());
                }
                director.tick(static_cast<float>(clock_.step()));
            }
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
                rememberPlace();
                SettingsStore::commit();
                app_.applicationWillTerminate();
                // A delegate that did not end keeps the promise of closing anyway.
                director.end();
                break;
            case K::WindowChanged:
                rememberPlace();
                needsPaint_ = true;
                break;
            case K::Repaint:
                needsPaint_ = true;
                break;
            case K::Background:
                app_.applicationDidEnterBackground();
                break;
            case K::FocusLost:
                app_.applicationDidLoseFocus();
                break;
            case K::Foreground:
                if (!Application::instance().isAnimating()) app_.applicationWillEnterForeground();
                needsPaint_ = true;
                break;
            case K::ToggleFullscreen:
                setFullscreen(!ctx_.isFullscreen());
                break;
            default:
                break;
        }
    }

    void setFullscreen(bool on) {
        rememberPlace();
        ctx_.setFullscreen(on);
        Application::instance().setFullscreen(on);
        SettingsStore::current().fullscreen = on;
        SettingsStore::commit();
        needsPaint_ = true;
    }

    // The window's place and size while it is a plain window, for the next run.
    void rememberPlace() {
        auto* w = static_cast<SDL_Window*>(ctx_.window());
        if ((SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
        Settings& s = SettingsStore::current();
        SDL_GetWindowPosition(w, &s.windowX, &s.windowY);
        // Window managers place the frame where asked while SDL reports the inside: keep the frame's
        // corner, or the window would creep by its title bar on every run.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0) {
            s.windowX -= left;
            s.windowY -= top;
        }
        SDL_GetWindowSize(w, &s.windowWidth, &s.windowHeight);
        s.hasWindowPlace = true;
    }

    AppDelegate& app_;
    GraphicsContext& ctx_;
    EventTranslator translator_;
    FrameClock clock_{Application::instance().animationInterval()};
    bool needsPaint_ = true;
};

// A remembered place is used only while some display still shows its corner.
bool onSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w - 32 && y < r.y + r.h - 32) {
            return true;
        }
    }
    return false;
}

}  // namespace

int runWindowed(AppDelegate& app, const RunOptions& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "error: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    app.initGLContextAttrs();
    // The settings come first: they say where the window goes.
    SettingsStore::load(saveFolder(options));
    const Settings& settings = SettingsStore::current();
    const bool placed = settings.hasWindowPlace;
    auto ctx = GraphicsContext::create(false, "", placed ? settings.windowWidth : options.windowWidth,
                                       placed ? settings.windowHeight : options.windowHeight);
    if (!ctx) {
        SDL_Quit();
        return 1;
    }
    auto* window = static_cast<SDL_Window*>(ctx->window());
    if (placed && onSomeDisplay(settings.windowX, settings.windowY)) {
        SDL_SetWindowPosition(window, settings.windowX, settings.windowY);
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
    Application::instance().setFullscreen(settings.fullscreen);
    ctx->setFullscreen(settings.fullscreen);
    WindowLoop(app, *ctx).run();
    tearDown();
    ctx.reset();
    SDL_Quit();
    return 0;
}

}  // namespace eng
