/*
 * Draws the score chart as SVG text, back to front: grid and labels, cycle mark, dots, then the
 * mean line on top. Scale turns levels and scores into tenths of a pixel, and Px prints those as
 * decimals. The points must be in ascending level order, because the horizontal range comes from
 * the first and last one.
 */
#include "SvgChart.h"

#include <algorithm>
#include <sstream>

namespace levelgen {
namespace {

constexpr int kWidth = 1400, kHeight = 520;
constexpr int kLeft = 70, kRight = 30, kTop = 50, kBottom = 60;
constexpr int kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
constexpr int kMeanHalfWindow = 7;

struct Scale {
    int firstLevel, lastLevel, topScore;

    // Tenths of a pixel keep the drawing exact without floating point.
    int X10(int level) const {
        // A single level would give a span of 0 and a division by zero.
        const int span = std::max(1, lastLevel - firstLevel);
        // For levels 1 to 101, level 51 lies at 700 + 50 * 13000 / 100 = 7200 tenths, or 720
        // pixels.
        return kLeft * 10 + (level - firstLevel) * kPlotWidth * 10 / span;
    }
    int Y10(int scoreTenths) const {
        // SVG's y grows downwards, so the score is subtracted from the bottom edge. Score 50 under
        // a top of 100 gives 4600 - 500 * 410 / 100 = 2550 tenths.
        return (kTop + kPlotHeight) * 10 - scoreTenths * kPlotHeight / topScore;
    }
};

// 7205 becomes "720.5" and 7200 becomes "720". The value must not be negative, or the remainder
// would not map to a digit.
std::string Px(int tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) {
        text.push_back('.');
        text.push_back(static_cast<char>('0' + tenths % 10));
    }
    return text;
}

}  // namespace

std::string DifficultyChartSvg(const std::vector<ChartPoint>& points, int cycleStart) {
    // Starting at 20 keeps topScore above 0, which Y10 divides by.
    int topScore = 20, first = 1, last = 1;
    if (!points.empty()) first = points.front().level, last = points.back().level;
    // Rounds up to a multiple of 20, so 83 gives 100 and the top grid line coincides with the
    // plot's edge.
    for (const ChartPoint& p : points) topScore = std::max(topScore, (p.score + 19) / 20 * 20);
    const Scale s{first, last, topScore};

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kWidth / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"18\">"
        << "Difficulty score per level</text>\n";
    for (int score = 0; score <= topScore; score += 20) {
        const std::string y = Px(s.Y10(score * 10));
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << kLeft - 8 << "\" y=\"" << y
            << "\" text-anchor=\"end\" dominant-baseline=\"middle\">" << score << "</text>\n";
    }
    // The shorter first step turns 1, 51, 101 into 1, 50, 100.
    for (int level = first; level <= last; level += level == 1 && first == 1 ? 49 : 50) {
        const std::string x = Px(s.X10(level));
        svg << "<text x=\"" << x << "\" y=\"" << kTop + kPlotHeight + 22 << "\" text-anchor=\"middle\">"
            << level << "</text>\n";
    }
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"" << kHeight - 12
        << "\" text-anchor=\"middle\">level</text>\n";
    if (cycleStart > first && cycleStart <= last) {
        const std::string x = Px(s.X10(cycleStart));
        svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << kTop << "\" y2=\"" << kTop + kPlotHeight
            << "\" stroke=\"#c33\" stroke-dasharray=\"6 4\"/>\n<text x=\"" << x << "\" y=\"" << kTop - 6
            << "\" fill=\"#c33\">cycle " << cycleStart << "..</text>\n";
    }
    for (const ChartPoint& p : points)
        svg << "<circle cx=\"" << Px(s.X10(p.level)) << "\" cy=\"" << Px(s.Y10(p.score * 10))
            << "\" r=\"2.5\" fill=\"#3a7bd5\" fill-opacity=\"0.6\"/>\n";
    svg << "<polyline fill=\"none\" stroke=\"#e08a00\" stroke-width=\"2.5\" points=\"";
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        // The window shrinks at both ends: the first point averages itself and up to seven after
        // it. It counts points, so gaps in the level numbers do not narrow it.
        const int from = std::max(0, i - kMeanHalfWindow), to = std::min(n - 1, i + kMeanHalfWindow);
        int sum = 0;
        for (int j = from; j <= to; ++j) sum += points[j].score;
        // Multiplying by 10 before the division keeps a tenth of a point in the mean.
        svg << (i ? " " : "") << Px(s.X10(points[i].level)) << ',' << Px(s.Y10(sum * 10 / (to - from + 1)));
    }
    svg << "\"/>\n</svg>\n";
    return svg.str();
}

}  // namespace levelgen
