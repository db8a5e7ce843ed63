// The battle's logic for one frame at full load: 30 zombies walking and attacking, 20 bullets of
// every family with beams striking, and a full hit list; and the whole frame, drawing included,
// through the headless OpenGL renderer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

// The built figures where the content has them, the stand-ins elsewhere: posing real bones costs more.
void useContentFigures() {
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) {
        const char* json = ControlData::arrFileSpineRender[3 * r + 1];
        if (eng::fullPathForContent(json).empty()) continue;
        auto data = eng::loadSkeleton(json, ControlData::arrFileSpineRender[3 * r + 2], 1.0f);
        if (!data->empty()) ControlData::skeleRendererCache[ControlData::arrFileSpineRender[3 * r]] = std::move(data);
    }
}

ScenePlay* openBattle(bool contentFigures) {
    qmtest::resetGame();
    eng::Services::setAudio(battletest::makeQuietAudio());
    battletest::fillBattleSkeletonCache();
    if (contentFigures) useContentFigures();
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

// The whole frame a player sees: the director's tick and the drawing of the battle with the
// built figures and pictures, waiting for the GPU to finish. Run it under `taskset -c 0,1` to see
// a two-core machine.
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
    auto& director = eng::Director::instance();
    auto* sdl = static_cast<SDL_Renderer*>(ctx->renderer().sdl());
    battletest::loadFullBattle(*play);
    long frame = 0;
    for (auto _ : state) {
        if (frame % 8 == 0) director.touchBegan(1, {600.0f + static_cast<float>(frame % 600), 260.0f});
        if (frame % 8 == 4) director.touchEnded(1, {620.0f + static_cast<float>(frame % 600), 250.0f});
        if (frame % 120 == 0) battletest::loadFullBattle(*play);
        director.tick(battletest::kFrame);
        director.draw();
        unsigned char pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        ++frame;
    }
    state.counters["quads"] = static_cast<double>(ctx->renderer().quadCount());
    state.counters["draw_calls"] = static_cast<double>(ctx->renderer().drawCalls());
    qmtest::clearGame();
}
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
