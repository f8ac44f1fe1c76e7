#include "Board.h"

#include <algorithm>

#include "game/level/LevelAdjacency.h"

namespace levelgen {

std::optional<Board> Board::Make(int row, int col, std::vector<int> cells, int startCell, std::string* why) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    if (cells.size() > static_cast<std::size_t>(kMaxCells)) {
        if (why) *why = std::to_string(cells.size()) + " blocks, the solver handles at most 64";
        return std::nullopt;
    }
    Board board;
    board.cells_ = std::move(cells);
    board.start_ = board.BitOf(startCell);
    if (board.start_ < 0) {
        if (why) *why = "the start cell is not a block";
        return std::nullopt;
    }
    const int n = board.Size();
    board.out_.assign(n, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && game::IsAdjacent(board.cells_[i], board.cells_[j], row, col))
                board.out_[i] |= 1ULL << j;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if ((board.out_[i] >> j & 1) != (board.out_[j] >> i & 1)) board.symmetric_ = false;

    // Two-colour the blocks by breadth-first search; any odd cycle ends the parity rule.
    std::vector<int> colour(n, -1);
    for (int root = 0; root < n; ++root) {
        if (colour[root] >= 0) continue;
        colour[root] = 0;
        std::vector<int> queue{root};
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int v = queue[q];
            for (int w = 0; w < n; ++w) {
                if (!(board.out_[v] >> w & 1)) continue;
                if (colour[w] < 0) {
                    colour[w] = 1 - colour[v];
                    queue.push_back(w);
                } else if (colour[w] == colour[v]) {
                    board.bipartite_ = false;
                }
            }
        }
    }
    for (int i = 0; i < n; ++i) board.colour_[colour[i]] |= 1ULL << i;
    return board;
}

std::optional<Board> Board::FromLevel(const game::LevelDataMsg& msg, std::string* why) {
    std::vector<int> cells = msg.blockIndex;
    cells.push_back(msg.destIndex);
    return Make(msg.row, msg.col, std::move(cells), msg.StartCell(), why);
}

int Board::BitOf(int cell) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), cell);
    return it != cells_.end() && *it == cell ? static_cast<int>(it - cells_.begin()) : -1;
}

}  // namespace levelgen
