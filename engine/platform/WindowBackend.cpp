// The desktop backend: an SDL window, real time in fixed steps, mouse and fingers as touches.

#include <SDL.h>

#include <cstdio>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Launch.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// A window point (pixels) in design points, y up.
Vec2 toDesign(SDL_Renderer* r, float wx, float wy) {
    float lx = 0.0f;
    float ly = 0.0f;
    SDL_RenderWindowToLogical(r, static_cast<int>(wx), static_cast<int>(wy), &lx, &ly);
    return {lx, kDesignHeight - ly};
}

class FingerIds {
public:
    // Touch-screen fingers get small ids from 1 up; the mouse is 0.
    int idFor(SDL_FingerID finger) {
        if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
        int id = 1;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [f, v] : ids_) taken = taken || v == id;
            if (!taken) break;
        }
        ids_[finger] = id;
        return id;
    }
    void release(SDL_FingerID finger) { ids_.erase(finger); }

private:
    std::unordered_map<SDL_FingerID, int> ids_;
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
    Application& application = Application::instance();
    ctx->setTitle(application.viewTitle());
    ctx->show();

    auto* sdlRenderer = static_cast<SDL_Renderer*>(ctx->renderer().sdl());
    Director& director = Director::instance();
    FingerIds fingers;
    bool mouseDown = false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double accumulator = 0.0;
    bool needsPaint = true;

    while (!director.hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    app.applicationWillTerminate();
                    // A delegate that did not end keeps the promise of closing anyway.
                    director.end();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        needsPaint = true;
                    }
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        app.applicationDidEnterBackground();
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        if (!application.isAnimating()) {
                            app.applicationWillEnterForeground();
                            last = SDL_GetPerformanceCounter();
                        }
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                        mouseDown = true;
                        director.touchBegan(0, toDesign(sdlRenderer, static_cast<float>(e.button.x),
                                                        static_cast<float>(e.button.y)));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                        director.touchMoved(0, toDesign(sdlRenderer, static_cast<float>(e.motion.x),
                                                        static_cast<float>(e.motion.y)));
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                        mouseDown = false;
                        director.touchEnded(0, toDesign(sdlRenderer, static_cast<float>(e.button.x),
                                                        static_cast<float>(e.button.y)));
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    int w = 0;
                    int h = 0;
                    SDL_GetWindowSize(static_cast<SDL_Window*>(ctx->window()), &w, &h);
                    const Vec2 p = toDesign(sdlRenderer, e.tfinger.x * static_cast<float>(w),
                                            e.tfinger.y * static_cast<float>(h));
                    const int id = fingers.idFor(e.tfinger.fingerId);
                    if (e.type == SDL_FINGERDOWN) director.touchBegan(id, p);
                    if (e.type == SDL_FINGERMOTION) director.touchMoved(id, p);
                    if (e.type == SDL_FINGERUP) {
                        director.touchEnded(id, p);
                        fingers.release(e.tfinger.fingerId);
                    }
                    break;
                }
                case SDL_KEYDOWN: {
                    const SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                        if (!e.key.repeat) ctx->toggleFullscreen();
                    } else if (!e.key.repeat) {
                        director.keyPressed(k == SDLK_ESCAPE || k == SDLK_AC_BACK ? KeyCode::Back : KeyCode::Other);
                    }
                    break;
                }
                case SDL_KEYUP: {
                    const SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) break;
                    KeyCode code = KeyCode::Other;
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) code = KeyCode::Back;
                    if (k == SDLK_RETURN) code = KeyCode::Enter;
                    if (k == SDLK_SPACE) code = KeyCode::Space;
                    director.keyReleased(code);
                    break;
                }
                default:
                    break;
            }
        }
        if (director.hasEnded()) break;
        if (!application.isAnimating()) {
            // In the background nothing runs; wake for the next event.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        accumulator += static_cast<double>(now - last) / freq;
        last = now;
        const double step = application.animationInterval();
        int steps = 0;
        while (accumulator >= step && steps < 4) {
            director.tick(static_cast<float>(step));
            accumulator -= step;
            ++steps;
        }
        // After a stall, drop the backlog instead of racing to catch up.
        if (steps == 4 && accumulator > step) accumulator = 0.0;
        // Nothing moves between logic steps, so a frame is drawn only after one (or when the
        // window needs repainting); the time left before the next step is slept away.
        if (steps > 0 || needsPaint) {
            director.draw();
            ctx->renderer().present();
            needsPaint = false;
        } else {
            const double wait = step - accumulator;
            SDL_Delay(wait > 0.002 ? static_cast<Uint32>(wait * 1000.0) - 1 : 0);
        }
    }

    tearDown();
    ctx.reset();
    SDL_Quit();
    return 0;
}

}  // namespace eng
