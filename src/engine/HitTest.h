#pragma once
// Hit tests: the topmost node under a point, and the same at every step of a straight path.
//
// HitTest(root, p): the last active raycast target in drawing order (later children on top
// of earlier ones and of their parent) whose rotated, scaled rectangle holds p, skipping
// subtrees whose box (Node::HitBounds) misses p or whose IHitFilter refuses it.
//
// PathHits: a fast swipe is tested every few units, hundreds of points on one segment.
// Begin walks the tree once and keeps, in hit order, the raycast targets the segment may
// cross, each with the steps where it may hold the point and those where it holds it for
// certain (margins far beyond float rounding). At(k) looks only at the targets whose steps
// include k and tests the point only where it is not certain, and so gives exactly what
// HitTest gives at Point(k). A target certain at some steps hides what lies below it there:
// the walk leaves out whatever could only be hit at steps already certain for a target
// above it (a screen-sized picture over a whole panel costs one target). Handlers run
// between steps: once anything that can decide a hit changes (Node::HitRevision), the next
// step walks the tree again.
//
//   path.Begin(root, from, to, steps);
//   for (int k = 1; k <= steps; ++k) Visit(path.Point(k), path.At(k));
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

Node* HitTest(Node& root, Vec2 point);

class PathHits {
  public:
    // Steps 1..steps, asked for in increasing order; step k is Lerp(from, to, k / steps).
    void Begin(Node& root, Vec2 from, Vec2 to, int steps);
    Vec2 Point(int step) const {
        return Vec2::Lerp(from_, to_, static_cast<float>(step) / static_cast<float>(steps_));
    }
    Node* At(int step);

  private:
    struct Target {
        Node* node;
        int first;  // the steps it may hold (a margin wider than any rounding)
        int last;
        int sureFirst;  // the steps it holds for certain (a margin narrower)
        int sureLast;
    };
    // Parts of the way, as fractions 0..1, where a target may hold the point and where it
    // holds it for certain; each empty when lo > hi.
    struct Spans {
        double mayLo;
        double mayHi;
        double sureLo;
        double sureHi;
        bool Empty() const { return mayLo > mayHi; }
    };
    // One coordinate along the path: base + t * slope.
    struct Axis {
        double base;
        double slope;
        double inverse;  // 1 / slope, or 0 for a coordinate the path keeps
        static Axis Of(double base, double slope);
    };

    void Collect(int fromStep);
    // boxFirst..boxLast: the steps where the node's box may hold the point, not all certain yet.
    void Collect(Node& node, Spans spans, int boxFirst, int boxLast, bool filtered, int fromStep);
    // The node itself, when it is a target.
    void CollectTarget(Node& node, Spans spans, bool filtered, int fromStep);
    // Narrows the spans to where the coordinate lies in [lo, hi], widened by the margin for
    // `may`, narrowed by it for `sure`.
    static Spans Clip(Spans spans, const Axis& path, double lo, double hi, double margin);
    // A box as the edges Rect::Contains compares.
    struct Edges {
        float minX, minY, maxX, maxY;
    };
    // Runs of steps not yet certain for any target, as boxes of their step points.
    static constexpr int kMaxOpenRuns = 4;
    static constexpr size_t kBatch = 64;
    static constexpr size_t kSiftFrom = 8;
    struct Open {
        int count = 0;
        int first[kMaxOpenRuns];
        int last[kMaxOpenRuns];
        Edges box[kMaxOpenRuns];
        // near[i - begin] = whether child i's box may hold a step point of a run; 0 beyond
        // `end` up to a multiple of eight.
        void Mark(const Node::ChildBoxes& boxes, size_t begin, size_t end, std::uint8_t* near) const;
    };
    Open OpenSteps(int first, int last) const;
    int NextStep(bool set, int k, int last) const;
    // The steps where a target inside the spans may hold the point.
    std::pair<int, int> MaySteps(const Spans& spans, int fromStep) const;
    // Whether every step of first..last is already certain for a target earlier in hit order.
    bool Covered(int first, int last) const;
    void Cover(int first, int last);
    bool Misses(const Edges& box) const;
    Spans ClipToBox(Spans spans, const Edges& box) const;
    Spans ClipToRect(Spans spans, const Node& node) const;
    // What HitTest requires of the target and of every node above it, at one point.
    bool Hits(const Node& target, Vec2 point) const;

    Node* root_ = nullptr;
    Vec2 from_;
    Vec2 to_;
    int steps_ = 1;
    Axis x_{};
    Axis y_{};
    // The path in floats, for Misses.
    struct Line {
        float dx, dy, adx, ady;
        float spread;   // adx + ady
        float length2;  // dx * dx + dy * dy
        float tolerance;
        float minX, maxX, minY, maxY;  // the path's box, widened by a margin
    };
    Line line_{};
    double reach_ = 0.0;         // largest coordinate of the ends
    bool pointByPoint_ = false;  // HitTest at each step: a short path, or non-finite ends
    std::uint64_t revision_ = 0;
    int asked_ = 0;                       // the last step asked for
    std::vector<Target> targets_;         // hit order
    std::vector<std::uint32_t> byFirst_;  // indices into targets_, by first step
    std::vector<std::uint32_t> counts_;
    size_t started_ = 0;                  // byFirst_ entries whose first step has come
    std::vector<std::uint64_t> live_;     // one bit per target: started and maybe not over
    std::vector<std::uint64_t> covered_;  // one bit per step: certain for a target kept
};

}  // namespace engine
