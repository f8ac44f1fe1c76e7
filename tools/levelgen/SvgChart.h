#pragma once
#include <string>
#include <vector>

namespace levelgen {

struct ChartPoint {
    int level = 0;
    int score = 0;
};

// Difficulty per level number as an SVG drawing: one dot per level, the running mean over
// 15 levels as a line, and a mark where the repeating cycle begins.
std::string DifficultyChartSvg(const std::vector<ChartPoint>& points, int cycleStart);

}  // namespace levelgen
