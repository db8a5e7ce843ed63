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
        if (measure_ == Measure::Cover) {
            drawCover();
        } else if (steps > 0 || needsPaint_) {
            Renderer& renderer = ctx_->renderer();
            if (needsPaint_) renderer.invalidate();
            const double start = emscripten_get_now();
            director.draw();
            renderer.present();
            if (measure_ == Measure::Frames) finishAndTime(start);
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

    /// What the loop times: nothing, the game's frames, or in their place one opaque picture that
    /// covers the screen once through SDL alone (the yardstick a frame's filling is measured by).
    enum class Measure { Off, Frames, Cover };
    void setMeasure(Measure m) {
        if (measure_ == Measure::Cover && m != Measure::Cover) needsPaint_ = true;
        measure_ = m;
        measuredMs_ = 0.0;
        measuredFrames_ = 0;
    }
    /// The mean time of the frames timed since the last setMeasure, waiting for the GPU.
    double measuredMs() const { return measuredFrames_ > 0 ? measuredMs_ / measuredFrames_ : 0.0; }
    int measuredFrames() const { return measuredFrames_; }

private:
    bool flushPending() const { return saveFolderWrites() != flushedWrites_; }

    void startFlush() {
        flushedWrites_ = saveFolderWrites();
        flushing_ = true;
        qm_js_flush();
    }

    // A one-pixel read waits for the GPU, so that the time is the whole frame's, filling included.
    void finishAndTime(double start) {
        unsigned char pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(static_cast<SDL_Renderer*>(ctx_->renderer().sdl()), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        measuredMs_ += emscripten_get_now() - start;
        ++measuredFrames_;
    }

    void drawCover() {
        auto* sdl = static_cast<SDL_Renderer*>(ctx_->renderer().sdl());
        if (!cover_) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 24, SDL_PIXELFORMAT_RGB24);
            if (!s) return;
            auto* px = static_cast<unsigned char*>(s->pixels);
            for (int y = 0; y < s->h; ++y) {
                for (int x = 0; x < s->w * 3; ++x) px[y * s->pitch + x] = static_cast<unsigned char>((x * 7 + y * 13) & 0xff);
            }
            cover_ = SDL_CreateTextureFromSurface(sdl, s);
            SDL_FreeSurface(s);
            if (!cover_) return;
            SDL_SetTextureBlendMode(cover_, SDL_BLENDMODE_NONE);
        }
        const SDL_Rect screen{0, 0, 1280, 768};
        const double start = emscripten_get_now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, cover_, nullptr, &screen);
        SDL_RenderPresent(sdl);
        finishAndTime(start);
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
    Measure measure_ = Measure::Off;
    double measuredMs_ = 0.0;
    int measuredFrames_ = 0;
    SDL_Texture* cover_ = nullptr;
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
    if (!startSdlForPlay()) return 1;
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

/// Times the frames from now on: 0 off, 1 the game's frames, 2 one screen cover in their place.
EMSCRIPTEN_KEEPALIVE void qm_measure(int mode) {
    using M = eng::WebLoop::Measure;
    if (eng::loop) eng::loop->setMeasure(mode == 1 ? M::Frames : mode == 2 ? M::Cover : M::Off);
}

/// The mean milliseconds of the frames timed since qm_measure.
EMSCRIPTEN_KEEPALIVE double qm_measured_ms() { return eng::loop ? eng::loop->measuredMs() : 0.0; }

/// How many frames qm_measured_ms averages.
EMSCRIPTEN_KEEPALIVE int qm_measured_frames() { return eng::loop ? eng::loop->measuredFrames() : 0; }

/// Of those, the frames that reached the canvas (the others were the same as the one shown).
EMSCRIPTEN_KEEPALIVE double qm_sent() { return eng::loop ? static_cast<double>(eng::loop->sent()) : 0.0; }
}
