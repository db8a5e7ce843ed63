// The battle's logic for one frame at full load: 30 zombies walking and attacking, 20 bullets of
// every family with beams striking, and a full hit list; and the whole frame, drawing included,
// through the headless OpenGL renderer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

ScenePlay* openBattle(bool contentFigures) {
    qmtest::resetGame();
    eng::Services::setAudio(battletest::makeQuietAudio());
    battletest::fillBattleSkeletonCache();
    if (contentFigures) battletest::useContentFigures();
    return battletest::startBattle("L 1 0 30 L 2 3 30");
}

void BM_BattleFrameFullLoad(benchmark::State& state) {
    ScenePlay* play = openBattle(state.range(0) != 0);
    if (!play) {
        state.SkipWithError("the battle did not open");
        return;
    }
    long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to full load: fresh zombies, the pool topped up, beams about to strike.
        battletest::loadFullBattle(*play);
        state.ResumeTiming();
        play->update(battletest::kFrame);
        hits += access(play).varHitCount;
    }
    state.counters["hits/frame"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    qmtest::clearGame();
}
// Argument 0: stand-in figures; 1: the built figures where the content has them.
BENCHMARK(BM_BattleFrameFullLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A played battle, frame after frame, as the director runs it: the logic of every node, the figures'
// posing included, no drawing.
void BM_BattleTickScripted(benchmark::State& state) {
    ScenePlay* play = openBattle(state.range(0) != 0);
    if (!play) {
        state.SkipWithError("the battle did not open");
        return;
    }
    auto& director = eng::Director::instance();
    battletest::loadFullBattle(*play);
    long frame = 0;
    for (auto _ : state) {
        if (frame % 8 == 0) director.touchBegan(1, {600.0f + static_cast<float>(frame % 600), 260.0f});
        if (frame % 8 == 4) director.touchEnded(1, {620.0f + static_cast<float>(frame % 600), 250.0f});
        if (frame % 120 == 0) battletest::loadFullBattle(*play);
        director.tick(battletest::kFrame);
        ++frame;
    }
    qmtest::clearGame();
}
BENCHMARK(BM_BattleTickScripted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Waits for the GPU so that an iteration measures a whole frame.
void finishFrame(SDL_Renderer* sdl) {
    unsigned char pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

// The yardstick: one opaque 1280 x 768 picture at 1:1 through SDL alone (filtered as the game's
// pictures are), waiting for the renderer likewise.
class ScreenCover {
public:
    explicit ScreenCover(SDL_Renderer* sdl) : sdl_(sdl) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 24, SDL_PIXELFORMAT_RGB24);
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w * 3; ++x) px[y * s->pitch + x] = static_cast<uint8_t>((x * 7 + y * 13) & 0xff);
        }
        picture_ = SDL_CreateTextureFromSurface(sdl, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    ~ScreenCover() { SDL_DestroyTexture(picture_); }
    ScreenCover(const ScreenCover&) = delete;
    ScreenCover& operator=(const ScreenCover&) = delete;
    void draw() {
        const SDL_Rect screen{0, 0, 1280, 768};
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderCopy(sdl_, picture_, nullptr, &screen);
        finishFrame(sdl_);
    }

private:
    SDL_Renderer* sdl_;
    SDL_Texture* picture_ = nullptr;
};

// Frames and screen covers drawn in turns, so that another program's load on the shared cores
// weighs on both alike: their ratio is far steadier than one of runs made seconds apart. The
// covers are left out of the benchmark's own time.
class CoversInTurns {
public:
    explicit CoversInTurns(SDL_Renderer* sdl) : cover_(sdl) {}
    template <typename Frame>
    void frame(benchmark::State& state, Frame&& drawFrame) {
        timed(frame_, drawFrame);
        state.PauseTiming();
        timed(covers_, [this] { cover_.draw(); });
        state.ResumeTiming();
    }
    void report(benchmark::State& state) const {
        if (covers_.wall <= 0.0 || covers_.cpu <= 0.0) return;
        state.counters["covers_time"] = frame_.wall / covers_.wall;
        state.counters["covers_cpu"] = frame_.cpu / covers_.cpu;
    }

private:
    struct Spent {
        double wall = 0.0;
        double cpu = 0.0;
    };
    template <typename Work>
    static void timed(Spent& spent, Work&& work) {
        const auto wall = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();  // the whole process: the renderer's threads too
        work();
        spent.cpu += static_cast<double>(std::clock() - cpu);
        spent.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    ScreenCover cover_;
    Spent frame_;
    Spent covers_;
};

void reportFrame(benchmark::State& state, const eng::Renderer& renderer) {
    state.counters["quads"] = static_cast<double>(renderer.quadCount());
    state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
    state.counters["covers_opaque"] = renderer.coverage().opaque;
    state.counters["covers_blended"] = renderer.coverage().blended;
    // What was filled after the kept picture stood in for the unchanged start of the frame.
    state.counters["covers_filled"] = renderer.filled().total();
}

// The whole frame a player sees: the director's tick and the drawing of the battle with the
// built figures and pictures, waiting for the GPU to finish. Run it under `taskset -c 0,1` to see
// a two-core machine. Argument 1: the same battle with its pause panel open (projectiles landed);
// 2: the battle without its screen shakes (the frames between blasts, which the whole layer's
// sideways shake otherwise changes through and through).
void BM_BattleFrameDrawn(benchmark::State& state) {
    auto ctx = eng::GraphicsContext::create(true, "bench", 1280, 768);
    if (!ctx) {
        state.SkipWithError("no renderer");
        return;
    }
    ScenePlay* play = openBattle(true);
    if (!play) {
        state.SkipWithError("the battle did not open");
        return;
    }
    const bool paused = state.range(0) == 1;
    const bool steady = state.range(0) == 2;
    auto& director = eng::Director::instance();
    auto* sdl = static_cast<SDL_Renderer*>(ctx->renderer().sdl());
    battletest::loadFullBattle(*play);
    if (paused) {
        director.tick(battletest::kFrame);
        play->showSettingGame();
        for (int i = 0; i < 200; ++i) director.tick(battletest::kFrame);
    }
    long frame = 0;
    long keptFrames = 0;
    double filled = 0.0;
    CoversInTurns turns(sdl);
    for (auto _ : state) {
        turns.frame(state, [&] {
            if (!paused) {
                if (frame % 8 == 0) director.touchBegan(1, {600.0f + static_cast<float>(frame % 600), 260.0f});
                if (frame % 8 == 4) director.touchEnded(1, {620.0f + static_cast<float>(frame % 600), 250.0f});
                if (frame % 120 == 0) battletest::loadFullBattle(*play);
            }
            if (steady) access(play).isShake = false;
            director.tick(battletest::kFrame);
            director.draw();
            finishFrame(sdl);
        });
        keptFrames += ctx->renderer().quadsFromKeptPicture() > 0 ? 1 : 0;
        filled += ctx->renderer().filled().total();
        ++frame;
    }
    reportFrame(state, ctx->renderer());
    // Frames whose unchanged start came from the kept picture (the background stands still
    // except in a screen shake).
    state.counters["kept_share"] = frame > 0 ? static_cast<double>(keptFrames) / static_cast<double>(frame) : 0.0;
    // What the frames filled on average (the last frame's figure above varies with the moment).
    state.counters["filled_mean"] = frame > 0 ? filled / static_cast<double>(frame) : 0.0;
    turns.report(state);
    qmtest::clearGame();
}
BENCHMARK(BM_BattleFrameDrawn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

// The hub, built and idle, drawn frame after frame.
void BM_HubFrameDrawn(benchmark::State& state) {
    auto ctx = eng::GraphicsContext::create(true, "bench", 1280, 768);
    if (!ctx) {
        state.SkipWithError("no renderer");
        return;
    }
    qmtest::resetGame();
    auto& director = eng::Director::instance();
    director.runWithScene(SceneMaps::createScene());
    for (int i = 0; i < 40; ++i) director.tick(battletest::kFrame);
    auto* sdl = static_cast<SDL_Renderer*>(ctx->renderer().sdl());
    CoversInTurns turns(sdl);
    for (auto _ : state) {
        turns.frame(state, [&] {
            director.tick(battletest::kFrame);
            director.draw();
            finishFrame(sdl);
        });
    }
    reportFrame(state, ctx->renderer());
    turns.report(state);
    qmtest::clearGame();
}
BENCHMARK(BM_HubFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

// The yardstick alone.
void BM_OneScreenCover(benchmark::State& state) {
    auto ctx = eng::GraphicsContext::create(true, "bench", 1280, 768);
    if (!ctx) {
        state.SkipWithError("no renderer");
        return;
    }
    ScreenCover cover(static_cast<SDL_Renderer*>(ctx->renderer().sdl()));
    for (auto _ : state) cover.draw();
}
BENCHMARK(BM_OneScreenCover)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

// After the usual table, each drawn frame in screen covers: of waiting time, and of the CPU time
// of the whole process (the renderer's own threads included), which another program sharing the
// cores disturbs far less than the clock on the wall.
class CoverReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Single runs, or the median of repetitions.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string name = r.benchmark_name();
            const Times t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (name.find("OneScreenCover") != std::string::npos) {
                cover_ = t;
            } else if (name.find("Drawn") != std::string::npos) {
                drawn_.emplace_back(name, t);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (cover_.wall <= 0 || cover_.cpu <= 0) return;
        for (const auto& [name, t] : drawn_)
            std::printf("%s / one screen cover = %.2f (by process CPU time %.2f)\n", name.c_str(), t.wall / cover_.wall,
                        t.cpu / cover_.cpu);
    }

private:
    struct Times {
        double wall = 0;
        double cpu = 0;
    };
    Times cover_;
    std::vector<std::pair<std::string, Times>> drawn_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CoverReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
