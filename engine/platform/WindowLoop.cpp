#include "engine/platform/WindowLoop.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/Settings.h"

namespace eng {

WindowLoop::WindowLoop(AppDelegate& app, GraphicsContext& ctx)
    : app_(app), ctx_(ctx), clock_(Application::instance().animationInterval()) {}

void WindowLoop::run() {
    Director& director = Director::instance();
    Application& application = Application::instance();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The window keeps showing a frame that did not change; only a lost picture draws again.
    ctx_.renderer().setSkipUnchangedFrames(true);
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
            if (needsPaint_) ctx_.renderer().invalidate();
            director.draw();
            ctx_.renderer().present();
            needsPaint_ = false;
        } else {
            const double wait = clock_.untilNext();
            SDL_Delay(wait > 0.002 ? static_cast<Uint32>(wait * 1000.0) - 1 : 0);
        }
    }
    // However the game ended (the window closed, the hub's quit), the window's place is kept.
    rememberPlace();
    SettingsStore::commit();
}

void WindowLoop::handle(const InputEvent& e) {
    using K = InputEvent::Kind;
    Director& director = Director::instance();
    if (deliverInput(e, director)) return;
    if (deliverLifecycle(e, app_)) {
        if (e.kind == K::Foreground) needsPaint_ = true;
        return;
    }
    switch (e.kind) {
        case K::Quit:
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
        case K::ToggleFullscreen:
            setFullscreen(!ctx_.isFullscreen());
            break;
        default:
            break;
    }
}

void WindowLoop::setFullscreen(bool on) {
    rememberPlace();
    ctx_.setFullscreen(on);
    Application::instance().setFullscreen(on);
    SettingsStore::current().fullscreen = on;
    SettingsStore::commit();
    needsPaint_ = true;
}

// The window's place and size while it is a plain window, for the next run.
void WindowLoop::rememberPlace() {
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

}  // namespace eng
