// A battle's worth of figures: 40 twelve-bone zombies posed every frame, then posed and drawn
// with the headless OpenGL renderer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace eng;

constexpr int kFigures = 40;

std::shared_ptr<const SkeletonData> loadZombie() {
    setContentSearchPaths({qmtest::sourceDir() + "/tests/engine/skeleton"});
    return loadSkeleton("fixtures/zombie.json", "fixtures/zombie.atlas", 1.0f);
}

// Figures spread over the field like a wave, at different points of their animations.
std::vector<std::unique_ptr<SkeletonNode>> makeCrowd(const std::shared_ptr<const SkeletonData>& data) {
    std::vector<std::unique_ptr<SkeletonNode>> crowd;
    for (int i = 0; i < kFigures; ++i) {
        auto f = SkeletonNode::create(data);
        f->setSkin(i % 3 == 0 ? "pale" : "default");
        f->setAnimation(0, i % 4 == 0 ? "attack" : "move", true);
        f->update(0.037f * static_cast<float>(i));
        f->setPosition(static_cast<float>(400 + (i % 10) * 85), static_cast<float>(60 + (i / 10) * 150));
        f->setScale(i % 7 == 0 ? 1.4f : 1.0f);
        crowd.push_back(std::move(f));
    }
    return crowd;
}

void BM_PoseCrowd(benchmark::State& state) {
    auto data = loadZombie();
    if (data->bones.size() < 10) {
        state.SkipWithError("fixture figure missing");
        return;
    }
    auto crowd = makeCrowd(data);
    for (auto _ : state) {
        for (auto& f : crowd) f->update(kFrameStep);
        benchmark::ClobberMemory();
    }
    state.counters["bones"] = static_cast<double>(data->bones.size());
    state.counters["figures"] = kFigures;
}
BENCHMARK(BM_PoseCrowd)->Unit(benchmark::kMicrosecond);

// One frame: pose all figures, queue their quads, send them and wait for the pixels (a one-pixel
// read-back), so that the OpenGL work is inside the measurement.
void BM_PoseAndDrawCrowd(benchmark::State& state) {
    const bool withFigures = state.range(0) != 0;
    const bool sync = state.range(1) != 0;
    qmtest::resetEngine();
    auto ctx = GraphicsContext::create(true, "bench_skeleton", 1280, 768);
    if (!ctx) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Renderer& renderer = ctx->renderer();
    TextureCache::instance().setRenderer(&renderer);
    auto data = loadZombie();
    if (data->pageTextures.empty() || !data->pageTextures[0] || !data->pageTextures[0]->handle()) {
        state.SkipWithError("fixture picture not uploaded");
        return;
    }
    auto crowd = makeCrowd(data);
    auto* sdl = static_cast<SDL_Renderer*>(renderer.sdl());
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        renderer.beginFrame({40, 44, 52, 255});
        if (withFigures) {
            for (auto& f : crowd) {
                f->update(kFrameStep);
                f->visit(renderer, Affine{}, 1.0f);
            }
        }
        renderer.flush();
        if (sync) SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        renderer.present();
    }
    state.counters["quads"] = static_cast<double>(renderer.quadCount());
    state.counters["calls"] = static_cast<double>(renderer.drawCalls());
    state.SetLabel(ctx->driverName());
    crowd.clear();
    data.reset();
    TextureCache::instance().clear();
    TextureCache::instance().setRenderer(nullptr);
}
// figures=0 is the empty frame (clear, send, read back, present) that every frame pays anyway;
// sync=0 leaves out the read-back, so the OpenGL work overlaps the next frame.
BENCHMARK(BM_PoseAndDrawCrowd)
    ->ArgNames({"figures", "sync"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One item of the loading screen's figure step at its heaviest: a zombie description with its
// 1024 x 2048 atlas page read, uploaded and measured for the shapes its parts are drawn with.
void BM_LoadFigure(benchmark::State& state) {
    qmtest::resetEngine();
    auto ctx = GraphicsContext::create(true, "bench_skeleton", 1280, 768);
    if (!ctx) {
        state.SkipWithError("no headless renderer");
        return;
    }
    TextureCache::instance().setRenderer(&ctx->renderer());
    setContentSearchPaths({qmtest::contentDir()});
    for (auto _ : state) {
        state.PauseTiming();
        TextureCache::instance().clear();
        state.ResumeTiming();
        auto data = loadSkeleton("spine/zombie_01.json", "spine/group_zombie.atlas", 1.0f);
        if (data->empty() || !data->pageTextures[0]) {
            state.SkipWithError("content figure missing");
            break;
        }
    }
    TextureCache::instance().clear();
    TextureCache::instance().setRenderer(nullptr);
}
BENCHMARK(BM_LoadFigure)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
