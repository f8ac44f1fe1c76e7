#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelDataMsg.h"

namespace levelgen {

// A level's blocks as a bitboard: bit i stands for the i-th block cell in ascending cell order.
// Moves follow the game's adjacency test with the level's own row and col.
class Board {
public:
    static constexpr int kMaxCells = 64;

    // Empty when there are more than 64 blocks or the start is not one of them.
    static std::optional<Board> Make(int row, int col, std::vector<int> cells, int startCell,
                                     std::string* why = nullptr);
    static std::optional<Board> FromLevel(const game::LevelDataMsg& msg, std::string* why = nullptr);

    int Size() const { return static_cast<int>(cells_.size()); }
    int StartBit() const { return start_; }
    int CellOf(int bit) const { return cells_[bit]; }
    int BitOf(int cell) const;  // -1 when the cell holds no block
    uint64_t All() const { return Size() == 64 ? ~0ULL : (1ULL << Size()) - 1; }
    uint64_t Out(int bit) const { return out_[bit]; }
    // Adjacency works both ways, which the degree and connectivity rules rely on.
    bool Symmetric() const { return symmetric_; }
    // The blocks split into two colours with every move changing colour.
    bool Bipartite() const { return bipartite_; }
    uint64_t ColourMask(int colour) const { return colour_[colour]; }
    int ColourOf(int bit) const { return (colour_[1] >> bit) & 1; }

private:
    Board() = default;

    std::vector<int> cells_;
    std::vector<uint64_t> out_;
    uint64_t colour_[2] = {0, 0};
    int start_ = 0;
    bool symmetric_ = true;
    bool bipartite_ = true;
};

}  // namespace levelgen
