#pragma once
#include <cstdint>
#include <vector>

#include "Difficulty.h"
#include "level/LevelDataMsg.h"

namespace levelgen {

// File number where the repeating cycle of the level sequence begins; from here on every
// level belongs to the hardest band.
constexpr int kCycleStart = 100;

struct GeneratedLevel {
    game::LevelDataMsg msg;
    LevelFigures figures;
};

// Levels 1..count for a seed: level 1 is the tutorial, difficulty then rises until the
// cycle start and stays in the hardest band after it. No two levels share their blocks and
// start up to the grid's symmetries. The same seed gives the same levels on every machine.
std::vector<GeneratedLevel> GenerateLevels(int count, uint64_t seed);

}  // namespace levelgen
