/*
 * Searches depth first for strokes that cover every block, holding the free cells as a 64-bit
 * mask. Count resets the shared state and runs Search, which asks Moves for the surviving moves
 * and NextByWarnsdorff for their order. Walk then replays a complete solution and uses Refute to
 * tell whether the other choices also finish. Throughout, the end cell must already be removed
 * from free. PlainCount does the same count without the pruning.
 */
#include "Solver.h"

#include <algorithm>
#include <bit>

namespace levelgen {
namespace {

int Lowest(uint64_t mask) {
    return std::countr_zero(mask);
}

}  // namespace

uint64_t Solver::Moves(int end, uint64_t free, int endBit, bool connectedWithEnd) const {
    uint64_t moves = board_.Out(end) & free;
    if (!moves) return 0;
    // With one cell left, a move here must be that cell, so it only has to match the required end,
    // if there is one.
    if (free == (1ULL << Lowest(free))) return endBit < 0 || free >> endBit & 1 ? moves : 0;
    // The rules below rely on neighbours being mutual. Without that, only the required end is held
    // back, as entering it now would leave other cells uncovered.
    if (!board_.Symmetric()) return endBit >= 0 ? moves & ~(1ULL << endBit) : moves;

    if (board_.Bipartite()) {
        // The stroke alternates colours, starting with the one opposite the end.
        const int here = board_.ColourOf(end);
        const int other = std::popcount(free & board_.ColourMask(1 - here));
        const int same = std::popcount(free & board_.ColourMask(here));
        // Five free cells, for example, need three of the opposite colour and two of the end's
        // own; an even number needs equal halves.
        if (other != same && other != same + 1) return 0;
        // An odd number of free cells finishes on the opposite colour, an even number on the end's
        // own.
        if (endBit >= 0 && board_.ColourOf(endBit) != (other == same + 1 ? 1 - here : here)) return 0;
    }

    // A free cell with one free neighbour is entered next or ends the stroke; one without
    // any cannot be reached at all.
    const Degrees degrees = FreeDegrees(free);
    if (degrees.none) return 0;
    const uint64_t leaves = degrees.one;
    const uint64_t reachable = board_.Out(end);
    if (endBit >= 0) {
        // A leaf has one free neighbour, so it can only be passed through when entered straight
        // from the end. Two such leaves cannot both be next.
        const uint64_t mustBeNext = leaves & ~(1ULL << endBit);
        if (std::popcount(mustBeNext) >= 2) return 0;
        moves = mustBeNext ? moves & mustBeNext : moves & ~(1ULL << endBit);
    } else {
        // A leaf out of the end's reach must finish the stroke. One leaf can be next and one last,
        // so two unreachable leaves or three in total are fatal.
        const uint64_t last = leaves & ~reachable;
        if (std::popcount(last) >= 2 || std::popcount(leaves) >= 3) return 0;
        const uint64_t next = leaves & reachable;
        // The last place is taken, so the reachable leaf has to be entered now.
        if (last && next) moves &= next;
        // Of two reachable leaves one is next and the other last, so any other move is lost.
        if (!last && std::popcount(next) == 2) moves &= next;
    }
    if (!moves) return 0;

    // The free cells must hang together, or some of them can never be reached. Taking a cell
    // out of a connected set leaves it connected when its free neighbours meet around it.
    if (connectedWithEnd) {
        const uint64_t around = reachable & free;
        // With at most one free neighbour the end was a dead end of the connected set, and
        // removing it splits nothing.
        if (!(around & (around - 1))) return moves;
        if (board_.ShiftGrid() && Board::JoinedAround(end, free)) return moves;
    }
    return Reach(1ULL << Lowest(moves), free) == free ? moves : 0;
}

Solver::Degrees Solver::FreeDegrees(uint64_t free) const {
    if (board_.ShiftGrid()) {
        // Bit-sliced count of the four neighbour directions, all cells at once.
        const uint64_t left = free << 1, right = free >> 1, down = free << Board::kStride,
                       up = free >> Board::kStride;
        // Two half adders, one per pair of directions. A cell with three free neighbours has an
        // odd sum too, but one of its carries is set, so twoOrMore keeps it out of the degree-one
        // mask.
        const uint64_t sum1 = left ^ right, carry1 = left & right, sum2 = down ^ up, carry2 = down & up;
        const uint64_t odd = sum1 ^ sum2, twoOrMore = carry1 | carry2 | (sum1 & sum2);
        return {free & ~(left | right | down | up), free & odd & ~twoOrMore};
    }
    Degrees degrees;
    for (uint64_t rest = free; rest; rest &= rest - 1) {
        const int v = Lowest(rest);
        const uint64_t around = board_.Out(v) & free;
        if (!around)
            degrees.none |= 1ULL << v;
        else if (!(around & (around - 1)))
            degrees.one |= 1ULL << v;
    }
    return degrees;
}

uint64_t Solver::Reach(uint64_t seed, uint64_t free) const {
    uint64_t reached = seed;
    if (board_.ShiftGrid()) {
        // Grows the whole set by one step per round until a round adds nothing.
        for (uint64_t before = 0; before != reached;) {
            before = reached;
            reached = (reached | Board::Shifted(reached)) & free;
        }
        return reached;
    }
    for (uint64_t frontier = reached; frontier;) {
        const int v = Lowest(frontier);
        frontier &= frontier - 1;
        // Excluding reached cells puts each cell on the frontier at most once, so the loop ends.
        const uint64_t fresh = board_.Out(v) & free & ~reached;
        reached |= fresh;
        frontier |= fresh;
    }
    return reached;
}

// Takes the chosen move out of moves, which is what lets the callers' loops finish. moves must not
// be 0, or best stays -1 and the shift is invalid.
int Solver::NextByWarnsdorff(uint64_t& moves, uint64_t free) const {
    // Fewest onward moves first; ties go to the lower bit so the order is fixed.
    int best = -1, bestDegree = 65;
    for (uint64_t rest = moves; rest; rest &= rest - 1) {
        const int v = Lowest(rest);
        const int degree = std::popcount(board_.Out(v) & free);
        if (degree < bestDegree) best = v, bestDegree = degree;
    }
    moves &= ~(1ULL << best);
    return best;
}

void Solver::Search(int end, uint64_t free, bool connectedWithEnd) {
    ++result_.nodes;
    path_.push_back(end);
    if (!free) {
        if (endBit_ < 0 || end == endBit_) {
            if (result_.solutions++ == 0) result_.firstSolution = path_;
            // The flag stops the move loops on every level of the recursion, while each level
            // still pops its own cell.
            if (result_.solutions >= cap_) result_.capped = true;
        }
    } else {
        for (uint64_t moves = Moves(end, free, endBit_, connectedWithEnd); moves && !result_.capped;) {
            const int next = NextByWarnsdorff(moves, free);
            // Where Moves uses the flag, a surviving move means free was found connected, and next
            // plus the remaining cells is that same set.
            Search(next, free & ~(1ULL << next), true);
        }
    }
    path_.pop_back();
}

SearchResult Solver::Count(uint64_t cap, int endBit) {
    // A cap of 0 counts as 1.
    cap_ = cap == 0 ? 1 : cap;
    endBit_ = endBit;
    result_ = {};
    path_.clear();
    const int start = board_.StartBit();
    // Nothing has shown yet that the board is connected, so the first state gets the full check.
    Search(start, board_.All() & ~(1ULL << start), false);
    return result_;
}

// Stops at the first completion. Otherwise depth is the longest run of moves after end, 0 when end
// has no surviving move. No cap applies, so a failed probe explores its whole subtree.
Solver::Probe Solver::Refute(int end, uint64_t free) {
    if (!free) return {true, 0};
    Probe deepest;
    for (uint64_t moves = Moves(end, free, -1, true); moves;) {
        const int next = NextByWarnsdorff(moves, free);
        const Probe below = Refute(next, free & ~(1ULL << next));
        if (below.found) return {true, 0};
        if (below.depth + 1 > deepest.depth) deepest.depth = below.depth + 1;
    }
    return deepest;
}

PathFigures Solver::Walk(const std::vector<int>& path) {
    PathFigures figures;
    uint64_t free = board_.All();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int end = path[i];
        free &= ~(1ULL << end);
        // Moves gets no required end here, so an alternative that finishes on another block is not
        // a trap.
        const uint64_t moves = Moves(end, free, -1, i > 0);
        ++figures.steps;
        const int open = std::popcount(moves);
        if (open == 1) ++figures.forcedSteps;
        if (open < 2) continue;
        ++figures.branchPoints;
        bool trap = false;
        for (uint64_t rest = moves & ~(1ULL << path[i + 1]); rest; rest &= rest - 1) {
            const int wrong = Lowest(rest);
            const Probe probe = Refute(wrong, free & ~(1ULL << wrong));
            if (probe.found) continue;
            trap = true;
            // The wrong move itself counts: a cell with no move after it gives length 1.
            figures.longestWrongBranch = std::max(figures.longestWrongBranch, probe.depth + 1);
        }
        if (trap) ++figures.traps;
    }
    return figures;
}

namespace {

struct PlainSearch {
    const Board& board;
    uint64_t cap;
    int endBit;
    SearchResult result;
    std::vector<int> path;

    void Run(int end, uint64_t free) {
        ++result.nodes;
        path.push_back(end);
        if (!free) {
            if (endBit < 0 || end == endBit) {
                if (result.solutions++ == 0) result.firstSolution = path;
                if (result.solutions >= cap) result.capped = true;
            }
        }
        // Moves go from the lowest bit up, so firstSolution can differ from the one Solver::Count
        // stores. On a full cover the mask is 0 and the loop does not run.
        for (uint64_t moves = board.Out(end) & free; moves && !result.capped; moves &= moves - 1) {
            const int next = Lowest(moves);
            Run(next, free & ~(1ULL << next));
        }
        path.pop_back();
    }
};

}  // namespace

SearchResult PlainCount(const Board& board, uint64_t cap, int endBit) {
    PlainSearch search{board, cap == 0 ? 1 : cap, endBit, {}, {}};
    const int start = board.StartBit();
    search.Run(start, board.All() & ~(1ULL << start));
    return search.result;
}

}  // namespace levelgen
