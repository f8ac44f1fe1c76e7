#pragma once

namespace game {

// The stroke's adjacency test: may the stroke go from cell `from` (its current end) to `to`?
// It takes the line from `row` and the column from `col` exactly as the board does, so a file
// with row != col is judged the way the game would judge it.
bool IsAdjacent(int from, int to, int row, int col);

}  // namespace game
