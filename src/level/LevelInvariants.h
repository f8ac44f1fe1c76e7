#pragma once
#include <string>
#include <vector>

#include "level/LevelDataMsg.h"

namespace game {

enum class LevelRule {
    GridSize,         // row and col must be positive
    EmptyStroke,      // blockIndex must hold at least one cell
    CellOutOfRange,   // every cell lies in 0 .. row*col-1
    CellRepeated,     // no cell appears twice
    StepNotAdjacent,  // each designed step passes the game's adjacency test
};

struct LevelViolation {
    LevelRule rule;
    std::string reason;
};

// Every broken rule of the record, in a stable order; empty when the level is sound.
std::vector<LevelViolation> CheckLevel(const LevelDataMsg& msg);

const char* RuleName(LevelRule rule);

}  // namespace game
