// One profile save point: the 13 durable writes of the mirrored profile into a real profile.db.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "tests/support/TestEnv.h"

namespace {

void BM_SavePoint(benchmark::State& state) {
    const std::string dir = qmtest::makeTempDir();
    {
        auto store = eng::openSqliteStore(dir);
        // The keys of a save, built once as the game builds them once.
        const char* const ints[] = {"zz", "zj", "zk", "zl", "zzv", "zp0", "zp1", "zp2", "zp3"};
        const char* const bools[] = {"zzx0", "zzx1", "zzx2", "zzx3"};
        int round = 0;
        for (auto _ : state) {
            ++round;
            bool ok = true;
            for (const char* key : ints) ok &= store->setInt(key, round);
            for (const char* key : bools) ok &= store->setBool(key, (round & 1) != 0);
            if (!ok) state.SkipWithError("a write failed");
        }
    }
    std::filesystem::remove_all(dir);
}
// fsync waits are not CPU time: measure the wall clock.
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
