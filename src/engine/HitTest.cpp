#include "engine/HitTest.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// A path's walk costs about what ten point tests cost (measured in the benchmark's 40
// layers of rotated panels): shorter paths are tested point by point, and so are absurdly
// long ones (over 250,000 units at the usual step), whose step table would outgrow what the
// walk saves.
constexpr int kMinSweptSteps = 12;
constexpr int kMaxSweptSteps = 1 << 16;

bool MayHold(const Node& node, Vec2 point) {
    return node.ActiveInHierarchy() && node.HitBounds().Contains(point) && node.AcceptsHit(point);
}

// Below a node that may hold the point; children are checked here, so that those whose
// box misses it cost no call.
Node* HitBelow(Node& node, Vec2 point) {
    for (size_t i = node.ChildCount(); i-- > 0;) {
        Node& child = *node.Child(i);
        if (!MayHold(child, point)) continue;
        if (Node* hit = HitBelow(child, point)) return hit;
    }
    return node.RaycastTarget() && node.ContainsWorldPoint(point) ? &node : nullptr;
}

}  // namespace

Node* HitTest(Node& root, Vec2 point) {
    return MayHold(root, point) ? HitBelow(root, point) : nullptr;
}

void PathHits::Begin(Node& root, Vec2 from, Vec2 to, int steps) {
    root_ = &root;
    from_ = from;
    to_ = to;
    steps_ = std::max(1, steps);
    asked_ = 0;
    pointByPoint_ = !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
                    !std::isfinite(to.y) || steps_ < kMinSweptSteps || steps_ > kMaxSweptSteps;
    if (pointByPoint_) return;
    // The slopes as Vec2::Lerp computes them: a coordinate the path keeps stays exact.
    x_ = Axis::Of(from.x, to.x - from.x);
    y_ = Axis::Of(from.y, to.y - from.y);
    line_.dx = to.x - from.x;
    line_.dy = to.y - from.y;
    line_.adx = std::fabs(line_.dx);
    line_.ady = std::fabs(line_.dy);
    line_.spread = line_.adx + line_.ady;
    line_.length2 = line_.dx * line_.dx + line_.dy * line_.dy;
    const float margin =
        1e-3f * (1.0f + std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)}));
    line_.minX = std::min(from.x, to.x) - margin;
    line_.maxX = std::max(from.x, to.x) + margin;
    line_.minY = std::min(from.y, to.y) - margin;
    line_.maxY = std::max(from.y, to.y) + margin;
    line_.tolerance = margin * line_.spread;
    reach_ = std::max({std::fabs(static_cast<double>(from.x)), std::fabs(static_cast<double>(from.y)),
                       std::fabs(static_cast<double>(to.x)), std::fabs(static_cast<double>(to.y))});
    Collect(1);
}

void PathHits::Collect(int fromStep) {
    targets_.clear();
    if (root_->ActiveInHierarchy()) {
        const Spans spans = ClipToBox({0.0, 1.0, 0.0, 1.0}, root_->HitBounds());
        if (!spans.Empty()) Collect(*root_, spans, false, fromStep);
    }
    revision_ = Node::HitRevision();

    // Counting sort by first step, so each step starts its targets in one pass.
    counts_.assign(static_cast<size_t>(steps_ - fromStep + 2), 0);
    for (const Target& t : targets_) ++counts_[static_cast<size_t>(t.first - fromStep + 1)];
    for (size_t i = 1; i < counts_.size(); ++i) counts_[i] += counts_[i - 1];
    byFirst_.resize(targets_.size());
    for (size_t i = 0; i < targets_.size(); ++i) {
        byFirst_[counts_[static_cast<size_t>(targets_[i].first - fromStep)]++] =
            static_cast<std::uint32_t>(i);
    }
    started_ = 0;
    live_.assign((targets_.size() + 63) / 64, 0);
}

[[gnu::always_inline]] inline PathHits::Spans PathHits::Clip(Spans s, const Axis& path, double lo, double hi,
                                                             double margin) {
    // An empty or NaN interval holds no point at all.
    if (!(lo <= hi)) return {1.0, 0.0, 1.0, 0.0};
    // An infinite edge: leave it to the test of each point.
    if (!std::isfinite(hi - lo)) {
        s.sureLo = 1.0;
        s.sureHi = 0.0;
        return s;
    }
    if (path.slope == 0.0) {
        if (path.base < lo - margin || path.base > hi + margin) return {1.0, 0.0, 1.0, 0.0};
        if (path.base < lo + margin || path.base > hi - margin) {
            s.sureLo = 1.0;
            s.sureHi = 0.0;
        }
        return s;
    }
    double enter = (lo - path.base) * path.inverse;
    double leave = (hi - path.base) * path.inverse;
    if (path.inverse < 0.0) std::swap(enter, leave);
    const double pad = margin * std::fabs(path.inverse);
    if (!std::isfinite(enter + leave + pad)) {
        s.sureLo = 1.0;
        s.sureHi = 0.0;
        return s;
    }
    s.mayLo = std::max(s.mayLo, enter - pad);
    s.mayHi = std::min(s.mayHi, leave + pad);
    s.sureLo = std::max(s.sureLo, enter + pad);
    s.sureHi = std::min(s.sureHi, leave - pad);
    return s;
}

PathHits::Axis PathHits::Axis::Of(double base, double slope) {
    return {base, slope, slope == 0.0 ? 0.0 : 1.0 / slope};
}

// The step points are rounded floats, and so is every test of them: the margins are a
// ten-thousandth of the magnitudes involved, thousands of times the rounding.
[[gnu::always_inline]] inline PathHits::Spans PathHits::ClipToBox(Spans s, const Rect& box) const {
    // The far edges as Rect::Contains computes them.
    const double left = box.x, right = box.x + box.w;
    const double bottom = box.y, top = box.y + box.h;
    s = Clip(s, x_, left, right, 1e-4 * (1.0 + std::max({reach_, std::fabs(left), std::fabs(right)})));
    if (s.Empty()) return s;
    return Clip(s, y_, bottom, top, 1e-4 * (1.0 + std::max({reach_, std::fabs(bottom), std::fabs(top)})));
}

[[gnu::always_inline]] inline PathHits::Spans PathHits::ClipToRect(Spans s, const Node& node) const {
    // Where ContainsWorldPoint looks: the local rectangle, through the world inverse.
    const Affine& m = node.WorldToLocalMatrix();
    if (!std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty)) {
        s.sureLo = 1.0;  // a degenerate matrix: the test of each point decides
        s.sureHi = 0.0;
        return s;
    }
    const Rect r = node.LocalRect();
    const double left = r.x, right = r.x + r.w;
    const double bottom = r.y, top = r.y + r.h;
    const double fx = from_.x, fy = from_.y;
    const double reachX = (std::fabs(m.a) + std::fabs(m.c)) * reach_ + std::fabs(m.tx) +
                          std::max(std::fabs(left), std::fabs(right));
    const double reachY = (std::fabs(m.b) + std::fabs(m.d)) * reach_ + std::fabs(m.ty) +
                          std::max(std::fabs(bottom), std::fabs(top));
    s = Clip(s, Axis::Of(m.a * fx + m.c * fy + m.tx, m.a * x_.slope + m.c * y_.slope), left, right,
             1e-4 * (1.0 + reachX));
    if (s.Empty()) return s;
    return Clip(s, Axis::Of(m.b * fx + m.d * fy + m.ty, m.b * x_.slope + m.d * y_.slope), bottom, top,
                1e-4 * (1.0 + reachY));
}

// Most boxes lie well off the path: a few float operations say so, with a margin ten
// times that of ClipToBox; anything doubtful (NaN, infinities) is left to ClipToBox.
[[gnu::always_inline]] inline bool PathHits::Misses(const Rect& box) const {
    // Off the path's own box: what a short path mostly meets. The step points stray from
    // that box by far less than the margin, and the far edges are summed as Contains does.
    if (box.x > line_.maxX || box.x + box.w < line_.minX || box.y > line_.maxY || box.y + box.h < line_.minY)
        return true;
    const float halfW = box.w * 0.5f;
    const float halfH = box.h * 0.5f;
    const float rx = box.x + halfW - from_.x;  // the box's centre from the start
    const float ry = box.y + halfH - from_.y;
    const float tolerance =
        line_.tolerance +
        1e-3f * (std::fabs(rx) + std::fabs(ry) + std::fabs(halfW) + std::fabs(halfH)) * line_.spread;
    const float across = std::fabs(line_.dy * rx - line_.dx * ry);  // off the line, times the length
    const float along = line_.dx * rx + line_.dy * ry;              // along it, times the length
    const float acrossReach = line_.ady * halfW + line_.adx * halfH + tolerance;
    const float alongReach = line_.adx * halfW + line_.ady * halfH + tolerance;
    return across > acrossReach || along < -alongReach || along > line_.length2 + alongReach;
}

void PathHits::Collect(Node& node, Spans spans, bool filtered, int fromStep) {
    // The spans are already narrowed to the node's own box; children are tested here, so
    // that only those the path may cross cost a call.
    filtered = filtered || node.HasHitFilters();
    for (size_t i = node.ChildCount(); i-- > 0;) {
        Node& child = *node.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        const Rect& box = child.HitBounds();
        if (Misses(box)) continue;
        const Spans inChild = ClipToBox(spans, box);
        if (!inChild.Empty()) Collect(child, inChild, filtered, fromStep);
    }
    if (!node.RaycastTarget()) return;
    spans = ClipToRect(spans, node);
    if (spans.Empty()) return;
    // A step more either way covers the rounding of k / steps.
    const double scale = static_cast<double>(steps_);
    const int first = std::max(fromStep, static_cast<int>(std::floor(spans.mayLo * scale)) - 1);
    const int last = std::min(steps_, static_cast<int>(std::ceil(spans.mayHi * scale)) + 1);
    if (first > last) return;
    Target t{&node, first, last, 1, 0};
    // A filter decides at each point; without one the spans decide alone.
    if (!filtered && spans.sureLo <= spans.sureHi) {
        t.sureFirst = static_cast<int>(std::ceil(spans.sureLo * scale)) + 1;
        t.sureLast = static_cast<int>(std::floor(spans.sureHi * scale)) - 1;
    }
    targets_.push_back(t);
}

bool PathHits::Hits(const Node& target, Vec2 point) const {
    if (!target.RaycastTarget() || !target.ContainsWorldPoint(point)) return false;
    for (const Node* n = &target; n; n = n->Parent()) {
        if (!n->ActiveInHierarchy() || !n->HitBounds().Contains(point) || !n->AcceptsHit(point)) return false;
        if (n == root_) return true;
    }
    return false;
}

Node* PathHits::At(int step) {
    const Vec2 point = Point(step);
    if (pointByPoint_ || step < 1 || step > steps_) return HitTest(*root_, point);
    // A handler changed the tree since the walk (or the steps went back): walk it again for
    // the rest of the path.
    if (Node::HitRevision() != revision_ || step < asked_) Collect(step);
    asked_ = step;
    for (; started_ < byFirst_.size() && targets_[byFirst_[started_]].first <= step; ++started_) {
        const std::uint32_t i = byFirst_[started_];
        live_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    for (size_t word = 0; word < live_.size(); ++word) {
        for (std::uint64_t bits = live_[word]; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const Target& t = targets_[word * 64 + static_cast<size_t>(bit)];
            if (t.last < step) {
                live_[word] &= ~(std::uint64_t{1} << bit);
                continue;
            }
            if ((step >= t.sureFirst && step <= t.sureLast) || Hits(*t.node, point)) return t.node;
        }
    }
    return nullptr;
}

}  // namespace engine
