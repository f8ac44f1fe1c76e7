#pragma once
#include <string>
#include <vector>

#include "level/LevelDataMsg.h"

namespace game {

enum class LevelRule {
    GridSize,         // row and col lie in 1 .. kMaxGridSide
    EmptyStroke,      // blockIndex must hold at least one cell
    CellOutOfRange,   // every cell lies in 0 .. row*col-1
    CellRepeated,     // no cell appears twice
    StepNotAdjacent,  // each designed step passes the game's adjacency test
};

// The longest side of a board. Every packaged level and the editor use 6; a side of 12 still
// leaves cells a finger can hit, and much larger boards make each pointer move too slow.
inline constexpr int kMaxGridSide = 12;

struct LevelViolation {
    LevelRule rule;
    std::string reason;
};

// Every broken rule of the record, in a stable order; empty when the level is sound.
std::vector<LevelViolation> CheckLevel(const LevelDataMsg& msg);

const char* RuleName(LevelRule rule);

}  // namespace game
