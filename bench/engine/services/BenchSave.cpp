// One profile save point: the 13 durable writes of the mirrored profile into a real profile.db,
// as 13 separate commits and as the one batch the game uses.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "tests/support/TestEnv.h"

namespace {

// state.range(0): 1 writes the keys in one batch, 0 commits each on its own.
void BM_SavePoint(benchmark::State& state) {
    const bool batched = state.range(0) != 0;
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
            if (batched) store->begin();
            for (const char* key : ints) ok &= store->setInt(key, round);
            for (const char* key : bools) ok &= store->setBool(key, (round & 1) != 0);
            if (batched) ok &= store->commit();
            if (!ok) state.SkipWithError("a write failed");
        }
    }
    std::filesystem::remove_all(dir);
}
// fsync waits are not CPU time: measure the wall clock.
BENCHMARK(BM_SavePoint)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A commit while another process holds the write lock: what it costs the frame before it gives up
// and keeps its values for the next commit.
void BM_BusyCommit(benchmark::State& state) {
    const std::string dir = qmtest::makeTempDir();
    {
        auto store = eng::openSqliteStore(dir);
        store->setInt("zz", 1);
        sqlite3* other = nullptr;
        sqlite3_open((dir + "/profile.db").c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::fclose(std::freopen("/dev/null", "w", stderr));  // the store says once that it failed
        int round = 0;
        for (auto _ : state) {
            store->begin();
            store->setInt("zz", ++round);
            if (store->commit()) state.SkipWithError("the commit went through a held lock");
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BusyCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
