#pragma once
#include <cstdint>
#include <vector>

#include "PathSampler.h"
#include "level/LevelDataMsg.h"

namespace levelgen {

// Every generated level lives on the editor's 6 x 6 grid.
constexpr int kGridSize = 6;

// Places a stroke in the grid's lower left corner and centres it with the offsets.
game::LevelDataMsg StrokeToLevel(const std::vector<Point>& stroke, int levelNumber);

// The same stroke under one of the grid's 8 symmetries (0 is the identity).
std::vector<Point> Transformed(const std::vector<Point>& stroke, int symmetry);

// Identifies a level's blocks and start cell up to the grid's 8 symmetries and position.
struct ShapeKey {
    uint64_t cells = 0;
    int start = 0;
    auto operator<=>(const ShapeKey&) const = default;
};

ShapeKey CanonicalKey(const game::LevelDataMsg& msg);

}  // namespace levelgen
