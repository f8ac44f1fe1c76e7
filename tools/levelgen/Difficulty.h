#pragma once
#include <cstdint>

#include "Board.h"
#include "Solver.h"

namespace levelgen {

// Solutions are counted up to this many when a level is rated.
constexpr uint64_t kRatingCap = 256;

// What the solver says about one level, and the difficulty rating built from it.
struct LevelFigures {
    int blocks = 0;
    SearchResult search;
    PathFigures path;
    int score = 0;
};

LevelFigures RateBoard(const Board& board, uint64_t cap = kRatingCap);

// Difficulty in points: choices along the way, how deep a wrong choice runs before it dies,
// how few strokes work and how little the dead-end rules give away. Integer arithmetic only,
// so every machine rates every level alike.
int DifficultyScore(const LevelFigures& figures, uint64_t cap = kRatingCap);

// log2(x) in eighths, for x >= 1; exact at powers of two, linear in between.
int Log2Eighths(uint64_t x);

}  // namespace levelgen
