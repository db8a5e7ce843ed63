// The browser backend: the page's animation frame drives the same fixed logic steps as the
// desktop window, the canvas is the window, and the profile folder lives in IndexedDB.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/automation/Dump.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Launch.h"
#include "engine/render/Renderer.h"
#include "engine/services/SaveFolder.h"

namespace eng {

namespace {

// In app/web/library.js.
extern "C" void qm_js_flush();
extern "C" void qm_js_file_written(const char* path);
extern "C" void qm_js_finished(int code);
extern "C" void qm_js_game_ended();

// One page's loop; lives for the whole page.
class WebLoop {
public:
    WebLoop(AppDelegate& app, std::unique_ptr<GraphicsContext> ctx) : app_(app), ctx_(std::move(ctx)) {
        // A WebGL canvas not drawn in an animation frame keeps showing its last picture, so an
        // unchanged frame is left out, as in the window.
        ctx_->renderer().setSkipUnchangedFrames(true);
    }

    void setScript(ParsedScript script) {
        script_ = std::move(script);
        runner_.emplace(script_, ctx_->renderer(), [](const std::string& path) { qm_js_file_written(path.c_str()); });
    }

    void frame() {
        Director& director = Director::instance();
        Application& application = Application::instance();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) visibility(e.window.event);
            handle(translator_.translate(e));
        }
        const double now = emscripten_get_now() / 1000.0;
        const double elapsed = now - last_;
        last_ = now;
        if (director.hasEnded()) {
            // What the last screen saved still goes to storage; then the page says goodbye.
            if (flushPending() && !flushing_) startFlush();
            if (!flushing_ && !endReported_) {
                endReported_ = true;
                SDL_PauseAudio(1);
                qm_js_game_ended();
            }
            return;
        }
        if (!application.isAnimating()) {
            clock_.restart();
            return;
        }
        // A committed action is in IndexedDB before the game goes on: the steps wait for the flush.
        if (flushing_) return;
        int steps = 0;
        if (runner_ && !runner_->finished()) {
            steps = runScript(director);
        } else {
            clock_.setSpeed(application.stepsPerFrame());
            steps = clock_.advance(elapsed);
            for (int i = 0; i < steps && !director.hasEnded() && !flushPending(); ++i) tickOnce(director);
        }
        if (flushPending()) startFlush();
        if (steps > 0 || needsPaint_) {
            Renderer& renderer = ctx_->renderer();
            if (needsPaint_) renderer.invalidate();
            director.draw();
            renderer.present();
            ++draws_;
            if (!renderer.frameSkipped()) ++sent_;
            needsPaint_ = false;
        }
    }

    void flushDone(bool ok) {
        flushing_ = false;
        if (!ok) ++flushFailures_;
        // Writes made while the copy ran are in the next one.
        if (flushPending()) startFlush();
    }

    long long ticks() const { return ticks_; }
    long long draws() const { return draws_; }
    long long sent() const { return sent_; }

private:
    bool flushPending() const { return saveFolderWrites() != flushedWrites_; }

    void startFlush() {
        flushedWrites_ = saveFolderWrites();
        flushing_ = true;
        qm_js_flush();
    }

    void tickOnce(Director& director) {
        director.tick(static_cast<float>(clock_.step()));
        ++ticks_;
    }

    // A script runs as fast as the page allows (its steps are the same fixed steps), a slice of
    // about 12 ms each animation frame so that the page stays responsive and shows its progress.
    int runScript(Director& director) {
        const double sliceEnd = emscripten_get_now() + 12.0;
        int steps = 0;
        while (!runner_->finished() && emscripten_get_now() < sliceEnd && !flushPending()) {
            if (scriptFrames_ == 0) scriptFrames_ = runner_->advance();
            if (runner_->finished()) break;
            for (int s = Application::instance().stepsPerFrame(); s > 0 && !director.hasEnded(); --s) {
                tickOnce(director);
                ++steps;
            }
            --scriptFrames_;
        }
        if (runner_->finished()) {
            std::printf("script finished with code %d\n", runner_->exitCode());
            qm_js_finished(runner_->exitCode());
        }
        return steps;
    }

    // A hidden tab is the browser's background: the loop stops and the sound with it.
    void visibility(Uint8 event) {
        if (event == SDL_WINDOWEVENT_HIDDEN) {
            app_.applicationDidEnterBackground();
            SDL_PauseAudio(1);
        } else if (event == SDL_WINDOWEVENT_SHOWN) {
            if (!Application::instance().isAnimating()) app_.applicationWillEnterForeground();
            SDL_PauseAudio(0);
            needsPaint_ = true;
        }
    }

    void handle(const InputEvent& e) {
        using K = InputEvent::Kind;
        // A scripted page belongs to its script.
        if (runner_ && !runner_->finished()) return;
        if (deliverInput(e, Director::instance())) return;
        const bool lifecycle = deliverLifecycle(e, app_);
        if (e.kind == K::Repaint || e.kind == K::WindowChanged || (lifecycle && e.kind == K::Foreground)) {
            needsPaint_ = true;
        }
    }

    AppDelegate& app_;
    std::unique_ptr<GraphicsContext> ctx_;
    EventTranslator translator_;
    FrameClock clock_{Application::instance().animationInterval()};
    ParsedScript script_;
    std::optional<ScriptRunner> runner_;
    int scriptFrames_ = 0;
    double last_ = emscripten_get_now() / 1000.0;
    bool needsPaint_ = true;
    bool flushing_ = false;
    bool endReported_ = false;
    unsigned long long flushedWrites_ = 0;
    int flushFailures_ = 0;
    long long ticks_ = 0;
    long long draws_ = 0;
    long long sent_ = 0;
};

WebLoop* loop = nullptr;

void frameThunk() { loop->frame(); }

}  // namespace

int runWeb(AppDelegate& app, const RunOptions& options) {
    ParsedScript script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        std::stringstream text;
        text << in.rdbuf();
        script = parseScript(text.str());
        if (!in || script.errorLine != 0) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), script.errorLine,
                         in ? script.error.c_str() : "cannot read the script");
            qm_js_finished(2);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "error: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    app.initGLContextAttrs();
    auto ctx = GraphicsContext::create(false, "", options.windowWidth, options.windowHeight);
    if (!ctx) return 1;
    SDL_AudioInit(nullptr);
    setUpServices(options, false);
    if (!app.applicationDidFinishLaunching()) {
        tearDown();
        return 1;
    }
    ctx->setTitle(Application::instance().viewTitle());
    ctx->show();
    // The loop outlives this function: the page keeps running it after main has returned.
    loop = new WebLoop(app, std::move(ctx));
    if (!options.script.empty()) loop->setScript(std::move(script));
    emscripten_set_main_loop(frameThunk, 0, 0);
    return 0;
}

}  // namespace eng

// What the page and its tests can ask of the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE void qm_flush_done(int ok) {
    if (eng::loop) eng::loop->flushDone(ok != 0);
}

/// The running screen's class name ("" before the first scene).
EMSCRIPTEN_KEEPALIVE const char* qm_scene() {
    static std::string name;
    name = eng::runningScreenName();
    return name.c_str();
}

/// The running scene as the driver's dump writes it (JSON).
EMSCRIPTEN_KEEPALIVE const char* qm_dump() {
    static std::string text;
    text = eng::dumpRunningScene().dump();
    return text.c_str();
}

/// Logic steps run so far.
EMSCRIPTEN_KEEPALIVE double qm_ticks() { return eng::loop ? static_cast<double>(eng::loop->ticks()) : 0.0; }

/// Frames the game drew so far (after a logic step or a lost picture).
EMSCRIPTEN_KEEPALIVE double qm_draws() { return eng::loop ? static_cast<double>(eng::loop->draws()) : 0.0; }

/// Of those, the frames that reached the canvas (the others were the same as the one shown).
EMSCRIPTEN_KEEPALIVE double qm_sent() { return eng::loop ? static_cast<double>(eng::loop->sent()) : 0.0; }
}
