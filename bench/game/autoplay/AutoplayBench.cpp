// How fast the campaign plays: a battle with the built figures, nothing drawn, played by the
// autoplay's average player through touches. The counter is battle seconds per wall second on
// one core (the campaign runner prints the same figure for a whole campaign).

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPolicy.h"
#include "game/autoplay/BattleView.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

// Waves of walkers, runners and brutes, as a middle level of the first worlds sends them.
constexpr const char* kScript = "L 1 0 6 L 8 1 6 L 15 2 6 L 22 0 10 L 30 3 6 L 40 1 10 L 50 2 8 L 60 4 4";

ScenePlay* openBattle() {
    qmtest::resetGame();
    eng::Services::setAudio(battletest::makeQuietAudio());
    battletest::fillBattleSkeletonCache();
    battletest::useContentFigures();
    return battletest::startBattle(kScript);
}

void BM_AutoplayBattle(benchmark::State& state) {
    const AutoPolicy* policy = findAutoPolicy("average");
    auto& director = eng::Director::instance();
    double battleSeconds = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ScenePlay* play = openBattle();
        BattleView view;
        if (!play || !view.attach(play)) {
            state.SkipWithError("the battle did not open");
            return;
        }
        AutoPlayer player(*policy, 7);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        float t = 0.0f;
        for (int frame = 0; frame < 3200 && !view.victoryShown() && !view.defeatShown(); ++frame) {
            player.play(view, t);
            director.tick(battletest::kFrame);
            t += battletest::kFrame;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        battleSeconds += t;
        state.PauseTiming();
        director.reset();
        ControlData::skeleRendererCache.clear();
        state.ResumeTiming();
    }
    state.counters["battle_s_per_wall_s"] = wall > 0.0 ? battleSeconds / wall : 0.0;
    state.counters["battle_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
