// The headless backend: an off-screen renderer, silent audio, exact frame stepping driven by an
// automation script.

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Launch.h"

namespace eng {

// A bad script answers 2 before SDL has started, so there is nothing to shut down yet. A failure
// of SDL, the window or the app's launch answers 1.
int runHeadless(AppDelegate& app, const RunOptions& options) {
    ParsedScript script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "error: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = parseScript(text.str());
        if (script.errorLine != 0) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), script.errorLine, script.error.c_str());
            return 2;
        }
    }
    prepareHeadlessEnvironment();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "error: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    app.initGLContextAttrs();
    auto ctx = GraphicsContext::create(true, "", options.windowWidth, options.windowHeight);
    if (!ctx) {
        SDL_Quit();
        return 1;
    }
    // The content path, store and settings have to be in place before the delegate builds its
    // first scene.
    setUpServices(options, true);
    int code = 0;
    if (!app.applicationDidFinishLaunching()) {
        code = 1;
    } else {
        // A driver takes the place of the script, and its return value becomes the exit code.
        if (options.driver) {
            code = options.driver();
        } else {
            ScriptRunner runner(script, ctx->renderer());
            Director& d = Director::instance();
            const Application& a = Application::instance();
            // A frame is what a window draws once: at double speed it holds two logic steps.
            for (int frames = runner.advance(); frames > 0; frames = runner.advance()) {
                // With 3 frames from the runner and 2 steps per frame, the director ticks six
                // times, each by the full animation interval. Once it has ended, the remaining
                // ticks are dropped while the runner still advances to its own end.
                for (int i = 0; i < frames && !d.hasEnded(); ++i) {
                    for (int s = a.stepsPerFrame(); s > 0 && !d.hasEnded(); --s) d.tick(a.animationInterval());
                }
            }
            code = runner.exitCode();
        }
    }
    // A failed launch comes through here too. The scenes go while the renderer still exists, then
    // the window, and SDL last.
    tearDown();
    ctx.reset();
    SDL_Quit();
    return code;
}

}  // namespace eng
