#include "level/LevelAdjacency.h"

namespace game {

bool IsAdjacent(int from, int to, int row, int col) {
    if (row <= 0 || col <= 0) return false;
    const int a = from / row;
    const int c = from % col;
    if (a + 1 <= row - 1 && to == (a + 1) * row + c) return true;
    if (a - 1 >= 0 && to == (a - 1) * row + c) return true;
    if (c + 1 <= col - 1 && to == a * row + c + 1) return true;
    if (c - 1 >= 0 && to == a * row + c - 1) return true;
    return false;
}

}  // namespace game
