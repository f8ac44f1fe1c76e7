/*
 * Rates a board by solving it and folding the results into one integer. RateBoard counts strokes
 * up to the cap, walks the first one found, and scores last because the score reads both sets of
 * figures. An unsolvable board is not walked, so its path figures stay zero and it scores 0.
 */
#include "Difficulty.h"

#include <algorithm>
#include <bit>

namespace levelgen {

int Log2Eighths(uint64_t x) {
    if (x <= 1) return 0;
    const int whole = 63 - std::countl_zero(x);
    const uint64_t base = 1ULL << whole;
    // Scaling by 8 first would overflow for the largest x, so there the base is divided instead.
    // For x = 6, whole is 2, base 4 and eighths 2 * 8 / 4 = 4, giving 20.
    const uint64_t eighths = whole >= 61 ? (x - base) / (base / 8) : (x - base) * 8 / base;
    return whole * 8 + static_cast<int>(eighths);
}

LevelFigures RateBoard(const Board& board, uint64_t cap) {
    LevelFigures figures;
    figures.blocks = board.Size();
    Solver solver(board);
    figures.search = solver.Count(cap);
    if (!figures.search.firstSolution.empty()) figures.path = solver.Walk(figures.search.firstSolution);
    figures.score = DifficultyScore(figures, cap);
    return figures;
}

int DifficultyScore(const LevelFigures& f, uint64_t cap) {
    if (f.search.solutions == 0) return 0;
    const int traps = 4 * std::min(f.path.traps, 15);
    const int choices = Log2Eighths(1 + f.path.branchPoints) / 4;
    const int wrongDepth = 2 * std::min(f.path.longestWrongBranch, 20);
    // Few solutions only make a level hard where there is something to choose.
    const int scarcity =
        3 * (Log2Eighths(cap) - Log2Eighths(f.search.solutions)) * std::min(f.path.branchPoints, 4) / 32;
    // The guard avoids dividing by zero for a path without steps.
    const int freedom = f.path.steps ? 10 * (f.path.steps - f.path.forcedSteps) / f.path.steps : 0;
    const int effort = Log2Eighths(f.search.nodes) / 8;
    return traps + choices + wrongDepth + scarcity + freedom + effort;
}

}  // namespace levelgen
