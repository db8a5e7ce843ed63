// The headless backend: an off-screen renderer, silent audio, exact frame stepping driven by an
// automation script.

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/automation/Dump.h"
#include "engine/automation/Script.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Launch.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// A key pressed and released through the same translation a window's keyboard gets.
void pressKey(EventTranslator& keys, int sdlKey, Director& d) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sdlKey;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
        deliverInput(keys.translate(e), d);
    }
}

int runScript(const ParsedScript& script, GraphicsContext& ctx) {
    Director& d = Director::instance();
    EventTranslator keys;
    // A frame is what a window draws once: at double speed it holds two logic steps.
    auto frames = [&](int n) {
        const Application& app = Application::instance();
        for (int i = 0; i < n && !d.hasEnded(); ++i) {
            for (int s = app.stepsPerFrame(); s > 0 && !d.hasEnded(); --s) d.tick(app.animationInterval());
        }
    };
    for (const ScriptCommand& c : script.commands) {
        if (d.hasEnded()) return 0;
        using Op = ScriptCommand::Op;
        switch (c.op) {
            case Op::Wait:
            case Op::Frames:
                frames(c.frames);
                break;
            case Op::Tap:
                d.touchBegan(0, {c.x, c.y});
                frames(1);
                d.touchEnded(0, {c.x, c.y});
                break;
            case Op::Down:
                d.touchBegan(c.id, {c.x, c.y});
                break;
            case Op::Move:
                d.touchMoved(c.id, {c.x, c.y});
                break;
            case Op::Up:
                d.touchEnded(c.id, {c.x, c.y});
                break;
            case Op::Key:
                pressKey(keys, c.id, d);
                break;
            case Op::Screenshot:
                d.draw();
                if (!ctx.renderer().screenshot(c.text)) {
                    std::fprintf(stderr, "script line %d: cannot write %s\n", c.line, c.text.c_str());
                    return 1;
                }
                ctx.renderer().present();
                break;
            case Op::Dump: {
                std::ofstream out(c.text);
                out << dumpRunningScene().dump(2) << '\n';
                if (!out) {
                    std::fprintf(stderr, "script line %d: cannot write %s\n", c.line, c.text.c_str());
                    return 1;
                }
                break;
            }
            case Op::ExpectScene: {
                const std::string now = runningScreenName();
                if (now != c.text) {
                    std::fprintf(stderr, "script line %d: expected scene %s, running %s\n", c.line, c.text.c_str(),
                                 now.empty() ? "(none)" : now.c_str());
                    return 1;
                }
                break;
            }
            case Op::Quit:
                return 0;
        }
    }
    return 0;
}

}  // namespace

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
    setUpServices(options, true);
    int code = 0;
    if (!app.applicationDidFinishLaunching()) {
        code = 1;
    } else {
        code = options.driver ? options.driver() : runScript(script, *ctx);
    }
    tearDown();
    ctx.reset();
    SDL_Quit();
    return code;
}

}  // namespace eng
