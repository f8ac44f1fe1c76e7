/*
 * Turns a level's cell numbers into a 64-bit board on which a set of blocks is one integer.
 * FromLevel collects the cells and Make does the building: it sorts them, gives each a bit,
 * records for each bit the mask of blocks a move can reach, and then tests which shortcuts hold
 * for those masks. Colour runs last because it walks the finished masks. BitOf depends on cells_
 * staying sorted and in step with bits_.
 */
#include "Board.h"

#include <algorithm>
#include <bit>

#include "level/LevelAdjacency.h"

namespace levelgen {
namespace {

// Expects the cells in ascending order, so checking the first and the last covers the rest.
bool FitsPaddedLayout(int row, int col, const std::vector<int>& cells) {
    return row == col && row < Board::kStride && !cells.empty() && cells.front() >= 0 &&
           cells.back() / row < Board::kMaxCells / Board::kStride;
}

// The eight cells around a cell, clockwise from the one above; even places are orthogonal.
constexpr int kRing[8] = {Board::kStride,  Board::kStride + 1,  1,  1 - Board::kStride,
                          -Board::kStride, -Board::kStride - 1, -1, Board::kStride - 1};

// For each pattern of free ring cells: do its orthogonal cells lie in at most one run?
constexpr std::array<bool, 256> MakeJoinedTable() {
    std::array<bool, 256> table{};
    // A full ring is one closed run without a starting place, which the loop below could not find.
    table[255] = true;
    for (int pattern = 0; pattern < 255; ++pattern) {
        int runsWithNeighbour = 0;
        for (int start = 0; start < 8; ++start) {
            // A run starts at a free place whose predecessor is taken; adding 7 modulo 8 steps
            // back one place around the ring.
            const bool free = pattern >> start & 1, before = pattern >> ((start + 7) % 8) & 1;
            if (!free || before) continue;
            bool orthogonal = false;
            for (int i = start; i < start + 8 && (pattern >> (i % 8) & 1); ++i) orthogonal |= i % 2 == 0;
            // Runs made of a corner alone do not count. Pattern 5 (places 0 and 2) has two runs
            // with a neighbour and gives false; pattern 7 adds the corner between them, leaving
            // one run, and gives true.
            runsWithNeighbour += orthogonal;
        }
        table[pattern] = runsWithNeighbour <= 1;
    }
    return table;
}

constexpr std::array<bool, 256> kJoined = MakeJoinedTable();

}  // namespace

bool Board::JoinedAround(int bit, uint64_t free) {
    int pattern = 0;
    for (int i = 0; i < 8; ++i) {
        const int at = bit + kRing[i];
        // Places beyond either end count as taken, and shifting by them would be undefined. Steps
        // over the side land in the empty eighth column, provided free holds only blocks of the
        // board.
        if (at >= 0 && at < kMaxCells && (free >> at & 1)) pattern |= 1 << i;
    }
    return kJoined[pattern];
}

std::optional<Board> Board::Make(int row, int col, std::vector<int> cells, int startCell, std::string* why) {
    // Duplicates are removed before the size check, so only distinct cells count towards the
    // limit.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    if (cells.size() > static_cast<std::size_t>(kMaxCells)) {
        if (why) *why = std::to_string(cells.size()) + " blocks, the solver handles at most 64";
        return std::nullopt;
    }
    Board board;
    const bool padded = FitsPaddedLayout(row, col, cells);
    board.cellOf_.fill(-1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int bit = padded ? cells[i] / row * kStride + cells[i] % row : static_cast<int>(i);
        board.bits_.push_back(bit);
        board.cellOf_[bit] = cells[i];
        board.all_ |= 1ULL << bit;
    }
    board.cells_ = std::move(cells);
    board.size_ = static_cast<int>(board.cells_.size());
    // BitOf searches cells_, so this has to follow the move above.
    board.start_ = board.BitOf(startCell);
    if (board.start_ < 0) {
        if (why) *why = "the start cell is not a block";
        return std::nullopt;
    }
    // Both directions of a pair are asked separately, because the adjacency test is not assumed to
    // be symmetric.
    for (int i = 0; i < board.size_; ++i)
        for (int j = 0; j < board.size_; ++j)
            if (i != j && game::IsAdjacent(board.cells_[i], board.cells_[j], row, col))
                board.out_[board.bits_[i]] |= 1ULL << board.bits_[j];
    board.shiftGrid_ = padded;
    for (int bit : board.bits_) {
        for (int other : board.bits_)
            if ((board.out_[bit] >> other & 1) != (board.out_[other] >> bit & 1)) board.symmetric_ = false;
        // One block whose moves differ from the plain shifts is enough to give up the shift layout
        // for the whole board.
        if (board.out_[bit] != (Shifted(1ULL << bit) & board.all_)) board.shiftGrid_ = false;
    }
    board.Colour();
    return board;
}

// Two-colours the blocks by breadth-first search; an odd cycle ends the parity rule.
void Board::Colour() {
    uint64_t seen = 0;
    // Each block not reached yet starts a separate connected part, with colour 0.
    for (int root : bits_) {
        if (seen >> root & 1) continue;
        seen |= 1ULL << root;
        colour_[0] |= 1ULL << root;
        std::vector<int> queue{root};
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int v = queue[q];
            const int colour = ColourOf(v);
            // rest &= rest - 1 clears the lowest set bit, so each neighbour is visited once.
            for (uint64_t rest = out_[v]; rest; rest &= rest - 1) {
                const int w = std::countr_zero(rest);
                if (!(seen >> w & 1)) {
                    seen |= 1ULL << w;
                    colour_[1 - colour] |= 1ULL << w;
                    queue.push_back(w);
                } else if (ColourOf(w) == colour) {
                    bipartite_ = false;
                }
            }
        }
    }
}

std::optional<Board> Board::FromLevel(const game::LevelDataMsg& msg, std::string* why) {
    std::vector<int> cells = msg.blockIndex;
    // The destination counts as a block even if blockIndex leaves it out; if it is listed, Make
    // drops the duplicate.
    cells.push_back(msg.destIndex);
    return Make(msg.row, msg.col, std::move(cells), msg.StartCell(), why);
}

// Binary search in the sorted cells; the position found is also the index into bits_.
int Board::BitOf(int cell) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), cell);
    return it != cells_.end() && *it == cell ? bits_[it - cells_.begin()] : -1;
}

}  // namespace levelgen
