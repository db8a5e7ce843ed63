/*
 * Brings up SDL video, a window and a renderer, falling back to software drawing, then lends the
 * engine's Renderer to the director and the texture cache. The surface attributes are read from
 * Application during create(), so they must be set before it. The destructor withdraws the lent
 * pointers and cached textures first, then takes down the renderer and finally the window.
 */
#include "engine/platform/GraphicsContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// Has to run before video starts, because SDL picks its driver then.
void prepareHeadlessEnvironment() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The final 1 replaces a driver already named in the environment, whereas the 0 on the audio
    // line keeps one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // ALSA fails without a device; headless runs are silent anyway.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = "/tmp/quellmark-runtime-" + std::to_string(getuid());
        mkdir(dir.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
}

std::unique_ptr<GraphicsContext> GraphicsContext::create(bool offscreen, const std::string& title, int width,
                                                         int height) {
    if (offscreen) prepareHeadlessEnvironment();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "error: cannot start video: %s\n", SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Asks for linear filtering. SDL reads this as each texture is created, so it has to be set
    // before pictures load.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Naming a driver turns batching off unless asked for explicitly.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

    // GL attributes affect only windows created after them, so this block must stay above
    // SDL_CreateWindow.
    const SurfaceAttrs& a = Application::instance().surfaceAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamples);

    // Hidden at first, so no window appears until show() is called.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        // No OpenGL: a plain window for the software renderer.
        flags &= ~static_cast<Uint32>(SDL_WINDOW_OPENGL);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!window) {
        std::fprintf(stderr, "error: cannot create a window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    for (const char* driver : {"opengl", "opengles2"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
#ifndef __EMSCRIPTEN__
        // In the browser the page's animation frame is the vertical sync already.
        if (!offscreen) rflags |= SDL_RENDERER_PRESENTVSYNC;
#endif
        // With index -1 SDL tries the driver named by the hint first, so the hint must be set
        // before each attempt.
        r = SDL_CreateRenderer(window, -1, rflags);
        if (r) break;
    }
    if (!r) {
        warn("", "no OpenGL renderer; drawing in software", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        std::fprintf(stderr, "error: cannot create a renderer: %s\n", SDL_GetError());
        // No context owns the window yet, so it has to be destroyed by hand on this path.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<GraphicsContext> ctx(new GraphicsContext());
    ctx->window_ = window;
    ctx->sdlRenderer_ = r;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) ctx->driver_ = info.name;
    ctx->renderer_ = std::make_unique<Renderer>(r);
    // Both receive a plain pointer while ctx keeps ownership, so ctx must outlive their use of it.
    Director::instance().setRenderer(ctx->renderer_.get());
    TextureCache::instance().setRenderer(ctx->renderer_.get());
    return ctx;
}

GraphicsContext::~GraphicsContext() {
    // Withdrawn only if it is still this context's renderer, so one registered later by another
    // context stays in place.
    if (Director::instance().renderer() == renderer_.get()) Director::instance().setRenderer(nullptr);
    if (TextureCache::instance().renderer() == renderer_.get()) TextureCache::instance().setRenderer(nullptr);
    // Textures made for this renderer are useless after it; drop the cache's references.
    TextureCache::instance().clear();
    // Goes from the inside out: the wrapper was built on the SDL renderer, which in turn belongs
    // to the window.
    renderer_.reset();
    SDL_DestroyRenderer(static_cast<SDL_Renderer*>(sdlRenderer_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void GraphicsContext::setTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

// An empty path or unreadable picture answers false and keeps the current icon. SDL copies the
// pixels, so the surface can be freed right after.
bool GraphicsContext::setIcon(const std::string& path) {
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (icon == nullptr) return false;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), icon);
    SDL_FreeSurface(icon);
    return true;
}

void GraphicsContext::show() { SDL_ShowWindow(static_cast<SDL_Window*>(window_)); }

void GraphicsContext::toggleFullscreen() { setFullscreen(!isFullscreen()); }

void GraphicsContext::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    // The desktop variant keeps the screen's current resolution instead of changing the video
    // mode; 0 returns to a window.
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Asks SDL instead of keeping a flag, so the answer follows the real window. The desktop variant
// includes the SDL_WINDOW_FULLSCREEN bit, so this one test covers it.
bool GraphicsContext::isFullscreen() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace eng
