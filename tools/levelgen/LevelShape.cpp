/*
 * Converts strokes to level records and gives each level a key that ignores position and symmetry.
 * Transformed and StrokeToLevel both shift the points to the origin first, so equal shapes land on
 * equal cells. CanonicalKey reads the stroke back from a record, tries all eight symmetries and
 * keeps the smallest key.
 */
#include "LevelShape.h"

#include <algorithm>

namespace levelgen {
namespace {

// Moves the points so that the smallest x and y are 0.
std::vector<Point> Normalised(std::vector<Point> points) {
    int minX = kGridSize, minY = kGridSize;
    for (const Point& p : points) minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    for (Point& p : points) p.x -= minX, p.y -= minY;
    return points;
}

}  // namespace

std::vector<Point> Transformed(const std::vector<Point>& stroke, int symmetry) {
    std::vector<Point> out;
    out.reserve(stroke.size());
    for (const Point& p : stroke) {
        // Bit 4 swaps the axes before bits 1 and 2 mirror them; the negative coordinates this
        // leaves are shifted back by Normalised.
        Point q = symmetry & 4 ? Point{p.y, p.x} : p;
        if (symmetry & 1) q.x = -q.x;
        if (symmetry & 2) q.y = -q.y;
        out.push_back(q);
    }
    return Normalised(std::move(out));
}

game::LevelDataMsg StrokeToLevel(const std::vector<Point>& stroke, int levelNumber) {
    const std::vector<Point> placed = Normalised(stroke);
    int width = 0, height = 0;
    for (const Point& p : placed) width = std::max(width, p.x + 1), height = std::max(height, p.y + 1);
    std::vector<int> cells;
    for (const Point& p : placed) cells.push_back(p.y * kGridSize + p.x);
    game::LevelDataMsg msg(levelNumber, kGridSize, kGridSize, cells.back(), {});
    // The level runs the stroke backwards: cells 12, 6, 0, 1, 2 give start 2 and blocks 1, 0, 6,
    // 12. The stroke must not be empty.
    msg.blockIndex.assign(cells.rbegin() + 1, cells.rend());
    msg.xOffset = static_cast<float>(kGridSize - width) / 2;
    msg.yOffset = static_cast<float>(kGridSize - height) / 2;
    return msg;
}

ShapeKey CanonicalKey(const game::LevelDataMsg& msg) {
    const int width = msg.row > 0 ? msg.row : 1;
    std::vector<Point> points;
    for (int cell : msg.DesignedSolution()) points.push_back({cell % width, cell / width});
    ShapeKey best{~0ULL, 0};
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        const std::vector<Point> t = Transformed(points, symmetry);
        ShapeKey key;
        // Eight bits per line; the mask keeps the shift count below 64.
        for (const Point& p : t) key.cells |= 1ULL << ((p.y * 8 + p.x) & 63);
        key.start = t.front().y * 8 + t.front().x;  // the start stays first
        best = std::min(best, key);
    }
    return best;
}

}  // namespace levelgen
