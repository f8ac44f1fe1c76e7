/*
 * Times one integer write and one string read against a real database file in a temporary
 * directory. Each benchmark opens its own store before the timed loop and removes the directory
 * afterwards, so opening and cleanup stay out of the figures.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/SqlitePrefStore.h"

namespace {

// One committed write of the disk store, as every setter of the game pays it.
void BM_SqlitePrefStoreWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bp-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope ends the store's life before remove_all deletes the directory under it.
        auto store = SqlitePrefStore::Open(dir / "prefs.db");
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        int i = 0;
        // The counter grows on each pass, so no write repeats the value already stored.
        for (auto _ : state) store->SetInt("Reels", ++i);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqlitePrefStoreWrite);

void BM_SqlitePrefStoreRead(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bp-bench-r-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = SqlitePrefStore::Open(dir / "prefs.db");
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        store->SetString("MoneyCount", "123.456");
        for (auto _ : state) benchmark::DoNotOptimize(store->GetString("MoneyCount"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqlitePrefStoreRead);

}  // namespace

BENCHMARK_MAIN();
