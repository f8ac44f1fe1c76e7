#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace game {

class GameManager;

// Read-only views of the current board for automation and tools.

// The cells of the board in the order of the block container: start cell first.
std::vector<int> BoardCells(const GameManager& hub);
// The board block at a cell, or null.
engine::Node* BlockAt(const GameManager& hub, int cell);
// BlockAt for each of the cells, in their order, looking at each block once.
std::vector<engine::Node*> BlocksAt(const GameManager& hub, const std::vector<int>& cells);
// The stroke as cells, in the order entered.
std::vector<int> StrokeCells(const GameManager& hub);
// The centre of a block in design pixels (origin top-left, y down).
engine::Vec2 BlockCentre(const engine::Node& block);

}  // namespace game
