#pragma once
#include <vector>

#include "engine/Random.h"

namespace levelgen {

// A grid point of the 6 x 6 frame: x is the column, y the line.
struct Point {
    int x = 0;
    int y = 0;
    auto operator<=>(const Point&) const = default;
};

// Random self-avoiding strokes of a given length inside a width x height rectangle.
// Starts from a serpentine and mixes it with backbite moves (the end jumps to a stroke
// neighbour and the tail behind it turns round) and slithering moves (the end steps into a
// free cell and the other end lets go), applied at either end. Every result is a stroke,
// so the level it becomes is solvable by construction.
std::vector<Point> SampleStroke(int width, int height, int length, int moves, engine::Random& rng);

}  // namespace levelgen
