/*
 * Holds a level layout whose blockIndex runs against playing order, and reads the stroke from it
 * back to front.
 */
#include "level/LevelDataMsg.h"

#include <utility>

namespace game {

LevelDataMsg::LevelDataMsg(int level, int row, int col, int destIndex, std::vector<int> blockIndex)
    : level(level), col(col), row(row), destIndex(destIndex), blockIndex(std::move(blockIndex)) {}

int LevelDataMsg::StartCell() const {
    return blockIndex.empty() ? -1 : blockIndex.back();
}

std::vector<int> LevelDataMsg::DesignedSolution() const {
    // With blockIndex {3, 2, 1} and destIndex 4 this gives 1, 2, 3, 4.
    std::vector<int> cells(blockIndex.rbegin(), blockIndex.rend());
    cells.push_back(destIndex);
    return cells;
}

}  // namespace game
