#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelDataMsg.h"

namespace levelgen {

// A level's blocks as a bitboard. Moves follow the game's adjacency test with the level's own
// row and col. Square grids up to 7 x 7 use bit line*8 + column, so that neighbours are bit
// shifts (the eighth column stays empty and stops wrap-around); other layouts number the
// blocks in ascending cell order and look neighbours up.
class Board {
  public:
    static constexpr int kMaxCells = 64;
    static constexpr int kStride = 8;

    // Empty when the blocks do not fit 64 bits or the start is not one of them.
    static std::optional<Board> Make(int row, int col, std::vector<int> cells, int startCell,
                                     std::string* why = nullptr);
    static std::optional<Board> FromLevel(const game::LevelDataMsg& msg, std::string* why = nullptr);

    int Size() const { return size_; }
    int StartBit() const { return start_; }
    uint64_t All() const { return all_; }
    int CellOf(int bit) const { return cellOf_[bit]; }
    int BitOf(int cell) const;  // -1 when the cell holds no block
    uint64_t Out(int bit) const { return out_[bit]; }
    // Neighbours are the four one-cell shifts of the padded layout.
    bool ShiftGrid() const { return shiftGrid_; }
    // Adjacency works both ways, which the degree and connectivity rules rely on.
    bool Symmetric() const { return symmetric_; }
    // The blocks split into two colours with every move changing colour.
    bool Bipartite() const { return bipartite_; }
    uint64_t ColourMask(int colour) const { return colour_[colour]; }
    int ColourOf(int bit) const { return (colour_[1] >> bit) & 1; }

    static uint64_t Shifted(uint64_t x) { return x << 1 | x >> 1 | x << kStride | x >> kStride; }
    // Shift layout only: the free neighbours of `bit` are joined to each other through the
    // free cells of the ring around it, so taking `bit` away cannot split the free cells.
    static bool JoinedAround(int bit, uint64_t free);

  private:
    Board() = default;
    void Colour();

    std::vector<int> cells_;  // ascending, with bits_ alongside
    std::vector<int> bits_;
    std::array<int, kMaxCells> cellOf_{};
    std::array<uint64_t, kMaxCells> out_{};
    uint64_t all_ = 0;
    uint64_t colour_[2] = {0, 0};
    int size_ = 0;
    int start_ = 0;
    bool shiftGrid_ = false;
    bool symmetric_ = true;
    bool bipartite_ = true;
};

}  // namespace levelgen
