#include "level/LevelAdjacency.h"

#include <cstdint>

namespace game {

bool IsAdjacent(int from, int to, int row, int col) {
    if (row <= 0 || col <= 0) return false;
    // Wide, so the neighbours of cells near the ends of int do not overflow.
    const int64_t a = from / row;
    const int64_t c = from % col;
    const int64_t r = row;
    if (a + 1 <= r - 1 && to == (a + 1) * r + c) return true;
    if (a - 1 >= 0 && to == (a - 1) * r + c) return true;
    if (c + 1 <= col - 1 && to == a * r + c + 1) return true;
    if (c - 1 >= 0 && to == a * r + c - 1) return true;
    return false;
}

}  // namespace game
