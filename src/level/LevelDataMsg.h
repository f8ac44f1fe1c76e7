#pragma once
#include <vector>

namespace game {

// One level layout, also the JSON record of a level file ("Map/level{N}.json").
// The designed stroke runs blockIndex[n-1] (the start), ..., blockIndex[0], destIndex.
struct LevelDataMsg {
    int level = 0;
    int col = 6;
    int row = 6;
    int destIndex = 0;
    std::vector<int> blockIndex;
    float xOffset = 0;
    float yOffset = 0;

    LevelDataMsg() = default;
    LevelDataMsg(int level, int row, int col, int destIndex, std::vector<int> blockIndex);

    // Cell where the stroke must begin; -1 when blockIndex is empty.
    int StartCell() const;
    // The designed solution in playing order: start cell first, destination last.
    std::vector<int> DesignedSolution() const;

    bool operator==(const LevelDataMsg&) const = default;
};

}  // namespace game
