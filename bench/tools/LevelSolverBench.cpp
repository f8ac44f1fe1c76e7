// The pruned solver against a plain depth-first search of the same stroke rules on the
// 50 hardest packaged levels, and the validator over every packaged level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Board.h"
#include "Difficulty.h"
#include "LevelFiles.h"
#include "Solver.h"
#include "Validator.h"
#include "level/LevelJson.h"

namespace {

const std::filesystem::path kLevels = std::filesystem::path(BP_SOURCE_DIR) / "data/Map";
constexpr int kHardest = 50;

// Rates every usable level and keeps the highest scores. The static is filled on the first call
// only, so both solver benchmarks search the same boards.
const std::vector<levelgen::Board>& HardestBoards() {
    static const std::vector<levelgen::Board> boards = [] {
        std::vector<std::pair<int, levelgen::Board>> rated;
        for (int n : levelgen::ListLevelNumbers(kLevels)) {
            const auto text = levelgen::ReadTextFile(levelgen::LevelFilePath(kLevels, n));
            // A level that cannot be read or gives no board is left out, so fewer than kHardest
            // boards may come back; the "levels" counter shows how many did.
            if (!text) continue;
            const auto board = levelgen::Board::FromLevel(game::ReadLevelJson(*text).msg);
            if (board) rated.emplace_back(levelgen::RateBoard(*board).score, *board);
        }
        // Highest score first. Ties keep the order of the level listing, so the cut after kHardest
        // does not depend on how the sort treats equal scores.
        std::stable_sort(rated.begin(), rated.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<levelgen::Board> hardest;
        for (int i = 0; i < kHardest && i < static_cast<int>(rated.size()); ++i)
            hardest.push_back(rated[i].second);
        return hardest;
    }();
    return boards;
}

template <typename Count>
void RunHardest(benchmark::State& state, Count count) {
    // Fetched before the timed loop, so reading and rating the levels is not measured.
    const auto& boards = HardestBoards();
    uint64_t nodes = 0, solutions = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters describe one sweep over the boards: two boards of 10
        // and 15 nodes report 25, however many iterations run.
        nodes = solutions = 0;
        for (const auto& board : boards) {
            const levelgen::SearchResult r = count(board);
            nodes += r.nodes;
            solutions += r.solutions;
        }
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["solutions"] = static_cast<double>(solutions);
}

void BM_PrunedSolverHardest50(benchmark::State& state) {
    RunHardest(state, [](const levelgen::Board& board) {
        // The solver is built anew for each board inside the timed loop, so its construction
        // counts towards the result.
        levelgen::Solver solver(board);
        return solver.Count(levelgen::kRatingCap);
    });
}
BENCHMARK(BM_PrunedSolverHardest50)->Unit(benchmark::kMillisecond);

void BM_PlainSearchHardest50(benchmark::State& state) {
    RunHardest(state, [](const levelgen::Board& board) {
        // The same cap as the pruned run, so the two differ in the search and not in the limit
        // they are given.
        return levelgen::PlainCount(board, levelgen::kRatingCap);
    });
}
BENCHMARK(BM_PlainSearchHardest50)->Unit(benchmark::kMillisecond);

void BM_ValidateAllPackagedLevels(benchmark::State& state) {
    std::size_t levels = 0;
    for (auto _ : state) {
        // The whole directory is validated again on each pass; the counter keeps the level count
        // of the last one.
        const levelgen::DirectoryReport report = levelgen::ValidateDirectory(kLevels);
        levels = report.levels.size();
        benchmark::DoNotOptimize(report.levels.data());
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_ValidateAllPackagedLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
