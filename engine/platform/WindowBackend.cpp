// The desktop backend: an SDL window, real time in fixed steps, mouse and fingers as touches.

#include <SDL.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Launch.h"
#include "engine/platform/WindowLoop.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Settings.h"

namespace eng {

namespace {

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
    if (!startSdlForPlay()) return 1;
    app.initGLContextAttrs();
    // The settings come first: they say where the window goes.
    SettingsStore::load(saveFolder(options));
    const Settings& settings = SettingsStore::current();
    const bool placed = settings.hasWindowPlace;
    int width = placed ? settings.windowWidth : options.windowWidth;
    int height = placed ? settings.windowHeight : options.windowHeight;
    // A size remembered on a larger screen than this one is cut to what this one can show.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    auto ctx = GraphicsContext::create(false, "", width, height);
    if (!ctx) {
        SDL_Quit();
        return 1;
    }
    auto* window = static_cast<SDL_Window*>(ctx->window());
    // Below a quarter of the design size buttons get too small to hit.
    SDL_SetWindowMinimumSize(window, static_cast<int>(kDesignWidth / 4), static_cast<int>(kDesignHeight / 4));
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
