#include "engine/HitTest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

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

// Below a node that may hold the point; children are checked here, from the node's array of
// their boxes, so that those whose box misses it cost no call.
Node* HitBelow(Node& node, Vec2 point) {
    const Node::ChildBoxes boxes = node.ChildHitBoxes();
    for (size_t i = boxes.count; i-- > 0;) {
        if (!boxes.Contains(i, point)) continue;
        Node& child = *node.Child(i);
        if (!child.AcceptsHit(point)) continue;
        if (Node* hit = HitBelow(child, point)) return hit;
    }
    return node.RaycastTarget() && node.ContainsWorldPoint(point) ? &node : nullptr;
}

// Floor and ceiling of a fraction of the way times the steps (0 <= x <= 65,536), without
// the library's general case.
int FloorSteps(double x) {
    return static_cast<int>(x);
}
int CeilSteps(double x) {
    const int i = static_cast<int>(x);
    return i + (static_cast<double>(i) < x);
}

// Steps as bits, step k at bit k % 64 of word k / 64: those of lo..hi in one word.
std::uint64_t StepBits(size_t word, size_t lo, size_t hi) {
    std::uint64_t bits = ~std::uint64_t{0};
    if (word == lo / 64) bits &= ~std::uint64_t{0} << (lo % 64);
    if (word == hi / 64) bits &= ~std::uint64_t{0} >> (63 - hi % 64);
    return bits;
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
    covered_.assign(static_cast<size_t>(steps_) / 64 + 1, 0);
    if (root_->ActiveInHierarchy()) {
        const Rect& b = root_->HitBounds();
        const Spans spans = ClipToBox({0.0, 1.0, 0.0, 1.0}, {b.x, b.y, b.x + b.w, b.y + b.h});
        if (!spans.Empty()) {
            const auto [first, last] = MaySteps(spans, fromStep);
            if (first <= last) Collect(*root_, spans, first, last, false, fromStep);
        }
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
[[gnu::always_inline]] inline PathHits::Spans PathHits::ClipToBox(Spans s, const Edges& box) const {
    const double left = box.minX, right = box.maxX;
    const double bottom = box.minY, top = box.maxY;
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
[[gnu::always_inline]] inline bool PathHits::Misses(const Edges& box) const {
    // Off the path's own box: what a short path mostly meets. The step points stray from
    // that box by far less than the margin.
    if (box.minX > line_.maxX || box.maxX < line_.minX || box.minY > line_.maxY || box.maxY < line_.minY)
        return true;
    const float halfW = (box.maxX - box.minX) * 0.5f;
    const float halfH = (box.maxY - box.minY) * 0.5f;
    const float rx = box.minX + halfW - from_.x;  // the box's centre from the start
    const float ry = box.minY + halfH - from_.y;
    const float tolerance =
        line_.tolerance +
        1e-3f * (std::fabs(rx) + std::fabs(ry) + std::fabs(halfW) + std::fabs(halfH)) * line_.spread;
    const float across = std::fabs(line_.dy * rx - line_.dx * ry);  // off the line, times the length
    const float along = line_.dx * rx + line_.dy * ry;              // along it, times the length
    const float acrossReach = line_.ady * halfW + line_.adx * halfH + tolerance;
    const float alongReach = line_.adx * halfW + line_.ady * halfH + tolerance;
    return across > acrossReach || along < -alongReach || along > line_.length2 + alongReach;
}

void PathHits::Collect(Node& node, Spans spans, int boxFirst, int boxLast, bool filtered, int fromStep) {
    // The spans are already narrowed to the node's own box; children are tested here, so
    // that only those the path may cross cost a call.
    filtered = filtered || node.HasHitFilters();
    const Node::ChildBoxes boxes = node.ChildHitBoxes();
    if (boxes.count > 0) {
        // From the last child to the first, a batch at a time: first mark those whose box
        // meets an open run, in a loop over plain arrays, then look closer at the marked ones.
        // A few children are not worth finding the runs for.
        const bool sift = boxes.count >= kSiftFrom;
        const Open open = sift ? OpenSteps(boxFirst, boxLast) : Open{};
        for (size_t end = boxes.count; end > 0;) {
            const size_t begin = end > kBatch ? end - kBatch : 0;
            // One byte per child, read eight at a time: most are 0.
            std::uint8_t near[kBatch];
            const size_t words = (end - begin + 7) / 8;
            if (sift) {
                open.Mark(boxes, begin, end, near);
            } else {
                std::fill_n(near, words * 8, std::uint8_t{0});
                std::fill_n(near, end - begin, std::uint8_t{1});
            }
            for (size_t w = words; w-- > 0;) {
                std::uint64_t bytes;
                std::memcpy(&bytes, near + 8 * w, sizeof bytes);
                while (bytes != 0) {
                    const int top = 63 - std::countl_zero(bytes);
                    bytes &= ~(std::uint64_t{0xFF} << (top & ~7));
                    const size_t i = begin + 8 * w + static_cast<size_t>(top / 8);
                    const Edges box{boxes.minX[i], boxes.minY[i], boxes.maxX[i], boxes.maxY[i]};
                    if (Misses(box)) continue;
                    const Spans inChild = ClipToBox(spans, box);
                    if (inChild.Empty()) continue;
                    const auto [first, last] = MaySteps(inChild, fromStep);
                    if (first > last || Covered(first, last)) continue;
                    Node& child = *node.Child(i);
                    if (child.ChildCount() == 0) {
                        CollectTarget(child, inChild, filtered || child.HasHitFilters(), fromStep);
                    } else {
                        Collect(child, inChild, first, last, filtered, fromStep);
                    }
                }
            }
            end = begin;
        }
        // Its children may cover it: a button under its own picture.
        if (Covered(boxFirst, boxLast)) return;
    }
    CollectTarget(node, spans, filtered, fromStep);
}

void PathHits::CollectTarget(Node& node, Spans spans, bool filtered, int fromStep) {
    if (!node.RaycastTarget()) return;
    spans = ClipToRect(spans, node);
    if (spans.Empty()) return;
    const auto [first, last] = MaySteps(spans, fromStep);
    if (first > last || Covered(first, last)) return;
    Target t{&node, first, last, 1, 0};
    // A filter decides at each point; without one the spans decide alone.
    if (!filtered && spans.sureLo <= spans.sureHi) {
        const double scale = static_cast<double>(steps_);
        t.sureFirst = CeilSteps(spans.sureLo * scale);
        t.sureLast = FloorSteps(spans.sureHi * scale);
        Cover(std::max(first, t.sureFirst), std::min(last, t.sureLast));
    }
    targets_.push_back(t);
}

std::pair<int, int> PathHits::MaySteps(const Spans& spans, int fromStep) const {
    // The spans' margins cover the rounding of k / steps and of the step points.
    const double scale = static_cast<double>(steps_);
    return {std::max(fromStep, FloorSteps(spans.mayLo * scale)),
            std::min(steps_, CeilSteps(spans.mayHi * scale))};
}

// Within first..last, the runs of steps no target kept so far is certain at, each as the box
// of its step points (a coordinate of Lerp moves one way as the step grows, so the run's
// points lie between its two ends). Beyond kMaxOpenRuns the last run swallows the rest.
PathHits::Open PathHits::OpenSteps(int first, int last) const {
    Open open;
    for (int k = first; k <= last;) {
        const int a = NextStep(false, k, last);
        if (a > last) break;
        const int b = NextStep(true, a, last) - 1;
        if (open.count == kMaxOpenRuns) {
            open.last[open.count - 1] = b;
        } else {
            open.first[open.count] = a;
            open.last[open.count] = b;
            ++open.count;
        }
        k = b + 1;
    }
    for (int r = 0; r < open.count; ++r) {
        const Vec2 p = Point(open.first[r]), q = Point(open.last[r]);
        open.box[r] = {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    }
    return open;
}

void PathHits::Open::Mark(const Node::ChildBoxes& boxes, size_t begin, size_t end, std::uint8_t* near) const {
    const size_t n = end - begin;
    const float* minX = boxes.minX + begin;
    const float* minY = boxes.minY + begin;
    const float* maxX = boxes.maxX + begin;
    const float* maxY = boxes.maxY + begin;
    std::fill_n(near, (n + 7) / 8 * 8, std::uint8_t{0});
    for (int r = 0; r < count; ++r) {
        const Edges c = box[r];
        for (size_t j = 0; j < n; ++j) {
            near[j] |= static_cast<std::uint8_t>((minX[j] <= c.maxX) & (maxX[j] >= c.minX) &
                                                 (minY[j] <= c.maxY) & (maxY[j] >= c.minY));
        }
    }
}

// The first step from k on (up to last + 1) whose bit is `set`.
int PathHits::NextStep(bool set, int k, int last) const {
    auto at = static_cast<size_t>(k);
    const auto end = static_cast<size_t>(last) + 1;
    while (at < end) {
        const std::uint64_t bits =
            (set ? covered_[at / 64] : ~covered_[at / 64]) & (~std::uint64_t{0} << (at % 64));
        if (bits != 0)
            return static_cast<int>(
                std::min(end, at / 64 * 64 + static_cast<size_t>(std::countr_zero(bits))));
        at = at / 64 * 64 + 64;
    }
    return static_cast<int>(end);
}

bool PathHits::Covered(int first, int last) const {
    const auto lo = static_cast<size_t>(first), hi = static_cast<size_t>(last);
    for (size_t word = lo / 64; word <= hi / 64; ++word) {
        const std::uint64_t want = StepBits(word, lo, hi);
        if ((covered_[word] & want) != want) return false;
    }
    return true;
}

void PathHits::Cover(int first, int last) {
    if (first > last) return;
    const auto lo = static_cast<size_t>(first), hi = static_cast<size_t>(last);
    for (size_t word = lo / 64; word <= hi / 64; ++word) covered_[word] |= StepBits(word, lo, hi);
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
