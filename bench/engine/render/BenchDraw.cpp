// One frame of about 400 textured, rotated, tinted quads: through the node tree, and as a raw
// SDL_RenderGeometry loop of the same quads, in the same run with the headless OpenGL renderer.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceTexture.h"
#include "engine/render/Texture.h"

namespace {

// Times the same 400 quads drawn in two ways and compares the results. A shared fixture, built on
// first use, holds the headless context, the texture and the scene; one benchmark has the Director
// draw that scene, the other sends ready-made vertices straight to SDL. Both end each iteration
// with a one-pixel read-back, and the reporter picks up their times to print the ratio. The
// formulas for position, angle, tint and z stand in both the fixture and the raw loop, so they
// must change together or the comparison loses its meaning.
constexpr int kQuads = 400;

// When no context can be created, the constructor stops early and the texture and scene stay
// empty, so the benchmarks test ctx before using anything else.
struct Fixture {
    std::unique_ptr<eng::GraphicsContext> ctx;
    eng::TexturePtr texture;
    eng::Scene* scene = nullptr;

    Fixture() {
        ctx = eng::GraphicsContext::create(true, "bench", 1280, 768);
        if (!ctx) return;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        texture = eng::makeTextureFromSurface(s, "bench.png");
        SDL_FreeSurface(s);
        auto root = std::make_unique<eng::Scene>();
        for (int i = 0; i < kQuads; ++i) {
            auto sp = std::make_unique<eng::Sprite>();
            sp->setTexture(texture);
            // Spreads the centres over x 40 to 1239 and y 40 to 739. For i = 23, 1219 % 1200 gives
            // x = 59 and 713 % 700 gives y = 53.
            sp->setPosition(static_cast<float>(40 + (i * 53) % 1200), static_cast<float>(40 + (i * 31) % 700));
            sp->setRotation(static_cast<float>(i * 7 % 360));
            // Red runs from 100 to 254 and blue from 255 down to 156, so neither cast wraps.
            sp->setColor({static_cast<uint8_t>(100 + i % 155), 200, static_cast<uint8_t>(255 - i % 100)});
            root->addChild(std::move(sp), i % 4);
        }
        eng::Director::instance().runWithScene(std::move(root));
        scene = eng::Director::instance().getRunningScene();
    }
    // Lets go in reverse order of creation: the scene, then the texture, then the context whose
    // renderer the texture was made for.
    ~Fixture() {
        eng::Director::instance().reset();
        texture.reset();
        ctx.reset();
    }
};

Fixture& fixture() {
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static keeps the setup to one.
    static Fixture f;
    return f;
}

// Waits for the GPU so that each iteration measures a whole frame.
void finish(SDL_Renderer* r) {
    unsigned char pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

void BM_NodeTreeFrame(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ctx) {
        state.SkipWithError("no renderer");
        return;
    }
    auto* r = static_cast<SDL_Renderer*>(f.ctx->renderer().sdl());
    for (auto _ : state) {
        eng::Director::instance().draw();
        finish(r);
    }
    state.counters["quads"] = static_cast<double>(f.ctx->renderer().quadCount());
    state.counters["draw_calls"] = static_cast<double>(f.ctx->renderer().drawCalls());
}

void BM_RawGeometryFrame(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ctx) {
        state.SkipWithError("no renderer");
        return;
    }
    auto* r = static_cast<SDL_Renderer*>(f.ctx->renderer().sdl());
    auto* tex = static_cast<SDL_Texture*>(f.texture->handle());
    // The same quads, sorted by z as the tree draws them, transformed by hand.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int z = 0; z < 4; ++z) {
        // Visits the quads with i % 4 == z, in rising i: 0, 4, 8 and so on, then 1, 5, 9.
        for (int i = z; i < kQuads; i += 4) {
            const float cx = static_cast<float>(40 + (i * 53) % 1200);
            // The tree's y grows upwards and SDL's downwards, so a node at y = 40 lands at 728.
            const float cy = 768.0f - static_cast<float>(40 + (i * 31) % 700);
            const float a = static_cast<float>(i * 7 % 360) * 3.14159265f / 180.0f;
            // The half side of the 48-pixel quad is folded into the sine and cosine, so corners
            // need only factors of 1 and -1.
            const float c = std::cos(a) * 24.0f;
            const float s = std::sin(a) * 24.0f;
            const SDL_Color col{static_cast<Uint8>(100 + i % 155), 200, static_cast<Uint8>(255 - i % 100), 255};
            const int base = static_cast<int>(v.size());
            const float dx[4] = {-1, 1, 1, -1};
            const float dy[4] = {1, 1, -1, -1};
            const float u[4] = {0, 1, 1, 0};
            const float w[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Positive angles turn clockwise on screen: corner 0 is at the top left at 0
                // degrees and at the top right at 90.
                v.push_back({{cx + dx[k] * c + dy[k] * s, cy - (-dx[k] * s + dy[k] * c)}, col, {u[k], w[k]}});
            }
            // Two triangles share the diagonal from corner 0 to 2; the second quad, with base 4,
            // adds 4, 5, 6, 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
    }
    // The vertices are built before this loop, so the measured time holds none of the transform
    // work.
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        finish(r);
    }
}

// Both benchmarks must keep the same unit, because the reporter divides their adjusted times
// directly.
BENCHMARK(BM_NodeTreeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawGeometryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the node tree's cost relative to the raw loop after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            // Matches on part of the function's name, so renaming a benchmark leaves its time at
            // 0. With several matching runs the last one counts.
            if (name.find("NodeTree") != std::string::npos) tree_ = r.GetAdjustedRealTime();
            if (name.find("RawGeometry") != std::string::npos) raw_ = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A filter that runs only one benchmark leaves the other time at 0; then no ratio is
        // printed and nothing is divided by zero.
        if (tree_ > 0 && raw_ > 0) std::printf("node tree / raw geometry = %.3f\n", tree_ / raw_);
    }

private:
    double tree_ = 0;
    double raw_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
