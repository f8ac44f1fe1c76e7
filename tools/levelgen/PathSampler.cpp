/*
 * Produces a random self-avoiding stroke by starting from a regular one and changing it step by
 * step. Each move works on the back of the vector, and a coin flip reverses the stroke so that
 * either end can act. onStroke mirrors the stroke's order and must be rebuilt after each change,
 * since the next move looks up its target there.
 */
#include "PathSampler.h"

#include <algorithm>

namespace levelgen {
namespace {

std::vector<Point> Serpentine(int width, int height, int length) {
    std::vector<Point> stroke;
    for (int y = 0; y < height && static_cast<int>(stroke.size()) < length; ++y)
        for (int i = 0; i < width && static_cast<int>(stroke.size()) < length; ++i)
            stroke.push_back({y % 2 ? width - 1 - i : i, y});
    return stroke;
}

}  // namespace

std::vector<Point> SampleStroke(int width, int height, int length, int moves, engine::Random& rng) {
    length = std::clamp(length, 1, width * height);
    std::vector<Point> stroke = Serpentine(width, height, length);
    if (length < 2) return stroke;
    // index + 1 of each point on the stroke, 0 when free
    std::vector<int> onStroke(width * height, 0);
    const auto reindex = [&] {
        std::fill(onStroke.begin(), onStroke.end(), 0);
        for (std::size_t i = 0; i < stroke.size(); ++i)
            onStroke[stroke[i].y * width + stroke[i].x] = int(i) + 1;
    };
    reindex();
    static constexpr Point kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int m = 0; m < moves; ++m) {
        if (rng.Range(0, 2)) {
            std::reverse(stroke.begin(), stroke.end());
            reindex();
        }
        const Point tail = stroke.back();
        const Point step = kSteps[rng.Range(0, 4)];
        const Point next{tail.x + step.x, tail.y + step.y};
        if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height) continue;
        const int at = onStroke[next.y * width + next.x] - 1;
        if (at < 0) {
            // One cell goes as another is added, so the length stays constant.
            stroke.erase(stroke.begin());
            stroke.push_back(next);
        } else if (at != length - 2) {
            // With stroke A B C D and D next to A, reversing what follows A gives A D C B: still
            // connected, with B as the new end.
            std::reverse(stroke.begin() + at + 1, stroke.end());
        } else {
            // The target is the end's own predecessor, so a reversal would change nothing.
            continue;
        }
        reindex();
    }
    return stroke;
}

}  // namespace levelgen
