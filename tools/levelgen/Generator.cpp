#include "Generator.h"

#include <algorithm>
#include <set>

#include "LevelShape.h"
#include "PathSampler.h"
#include "engine/Random.h"

namespace levelgen {
namespace {

// Candidates rated per level; the plan picks one of them.
constexpr int kCandidates = 24;
// The opening levels after the tutorial each add a block: level L has L + 4 of them.
constexpr int kIntroEnd = 10, kIntroExtra = 4;
// Sizes of the rising part (after the opening) and of the hardest band.
constexpr int kRampStartSize = 12, kRampEndSize = 28, kBandMinSize = 20;
// Scores the rising part aims at, from level 2 to the level before the cycle.
constexpr int kRampLowScore = 5, kRampHighScore = 80;
// The hardest band plans again, up to kMaxRounds times, until a candidate reaches the floor.
constexpr int kBandFloor = 82, kMaxRounds = 12;

struct Plan {
    int width = kGridSize;
    int height = kGridSize;
    int length = 0;
    int targetScore = -1;  // -1: the hardest candidate
};

// The tutorial: five blocks in an L, start at the long arm's end.
std::vector<Point> TutorialStroke() {
    return {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
}

Plan PlanFor(int level, engine::Random& rng) {
    Plan plan;
    if (level < kCycleStart) {
        const int span = kCycleStart - 2;
        const int done = level - 2;
        plan.targetScore = kRampLowScore + (kRampHighScore - kRampLowScore) * done / span;
        if (level <= kIntroEnd) {
            plan.length = level + kIntroExtra;
        } else {
            const int rampSpan = kCycleStart - 1 - (kIntroEnd + 1);
            plan.length = kRampStartSize +
                          (kRampEndSize - kRampStartSize) * (level - kIntroEnd - 1) / rampSpan +
                          rng.Range(-1, 2);
        }
        return plan;
    }
    switch (rng.Range(0, 20)) {
        case 0:  // a full rectangle, up to the whole grid
            plan.width = rng.Range(5, 7);
            plan.height = rng.Range(5, 7);
            plan.length = plan.width * plan.height;
            break;
        case 1:  // a narrower frame: long, thin outlines
            plan.width = rng.Range(4, 6);
            plan.length = rng.Range(kBandMinSize, plan.width * plan.height);
            break;
        default:  // irregular outlines with holes inside the grid
            plan.length = rng.Range(kBandMinSize, kGridSize * kGridSize);
            break;
    }
    return plan;
}

struct Candidate {
    std::vector<Point> stroke;
    ShapeKey key;
    LevelFigures figures;
};

bool Better(const Candidate& a, const Candidate& b, int targetScore) {
    if (targetScore < 0) return a.figures.score > b.figures.score;
    return std::abs(a.figures.score - targetScore) < std::abs(b.figures.score - targetScore);
}

int BestScore(const std::vector<Candidate>& pool) {
    int best = -1;
    for (const Candidate& c : pool) best = std::max(best, c.figures.score);
    return best;
}

GeneratedLevel Finish(const std::vector<Point>& stroke, int level, const LevelFigures& figures) {
    return {StrokeToLevel(stroke, level), figures};
}

}  // namespace

std::vector<GeneratedLevel> GenerateLevels(int count, uint64_t seed) {
    engine::Random rng(seed);
    std::set<ShapeKey> used;
    std::vector<GeneratedLevel> levels;
    for (int level = 1; level <= count; ++level) {
        if (level == 1) {
            const std::vector<Point> stroke = TutorialStroke();
            const game::LevelDataMsg msg = StrokeToLevel(stroke, level);
            used.insert(CanonicalKey(msg));
            levels.push_back(Finish(stroke, level, RateBoard(*Board::FromLevel(msg))));
            continue;
        }
        Plan plan = PlanFor(level, rng);
        std::vector<Candidate> pool;
        // Small sizes and full rectangles run out of new shapes: grow the stroke, or plan
        // again once it fills its frame, until fresh ones turn up. The band also plans again
        // while its best candidate stays under the floor.
        for (int round = 1; round <= kMaxRounds || pool.empty(); ++round) {
            for (int i = 0; i < kCandidates; ++i) {
                const int symmetry = rng.Range(0, 8);
                std::vector<Point> stroke = Transformed(
                    SampleStroke(plan.width, plan.height, plan.length, 40 * plan.length, rng), symmetry);
                const game::LevelDataMsg msg = StrokeToLevel(stroke, level);
                const ShapeKey key = CanonicalKey(msg);
                if (used.count(key)) continue;
                pool.push_back({std::move(stroke), key, RateBoard(*Board::FromLevel(msg))});
            }
            if (plan.targetScore >= 0 && !pool.empty()) break;
            if (plan.targetScore < 0 && BestScore(pool) >= kBandFloor) break;
            if (plan.targetScore >= 0 && plan.length < plan.width * plan.height)
                ++plan.length;
            else
                plan = PlanFor(level, rng);
        }
        const Candidate* best = &pool.front();
        for (const Candidate& c : pool)
            if (Better(c, *best, plan.targetScore)) best = &c;
        used.insert(best->key);
        levels.push_back(Finish(best->stroke, level, best->figures));
    }
    return levels;
}

}  // namespace levelgen
