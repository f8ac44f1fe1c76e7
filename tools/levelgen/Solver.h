#pragma once
#include <cstdint>
#include <vector>

#include "Board.h"

namespace levelgen {

struct SearchResult {
    uint64_t solutions = 0;          // up to the cap
    bool capped = false;             // the search stopped at the cap, more may exist
    uint64_t nodes = 0;              // states entered, the start included
    std::vector<int> firstSolution;  // bits from the start, empty when unsolvable
};

// How the first solution looks to a player walking it: at every step, the moves that
// survive the forced-move rules, and how deep a wrong choice can be followed.
struct PathFigures {
    int steps = 0;
    int branchPoints = 0;        // steps where more than one move survives
    int forcedSteps = 0;         // steps where exactly one move survives
    int traps = 0;               // branch points where a surviving move still leads nowhere
    int longestWrongBranch = 0;  // deepest move sequence after a wrong choice before it dies
};

// Exact search for strokes that cover every block from the start, pruned by the
// two-colour parity, dead and forced cells, and the connectivity of the free cells.
class Solver {
  public:
    explicit Solver(const Board& board) : board_(board) {}

    // Counts solutions up to `cap`; with endBit >= 0 only strokes ending on that block count.
    SearchResult Count(uint64_t cap, int endBit = -1);
    PathFigures Walk(const std::vector<int>& path);

    // The moves from `end` into `free` that the rules leave open (0 when the state is dead).
    // connectedWithEnd: free plus end is known to be connected, as in every state the search
    // reaches from a live one.
    uint64_t Moves(int end, uint64_t free, int endBit, bool connectedWithEnd) const;

  private:
    struct Degrees {
        uint64_t none = 0;  // free cells without a free neighbour
        uint64_t one = 0;   // free cells with exactly one
    };
    struct Probe {
        bool found = false;
        int depth = 0;
    };

    void Search(int end, uint64_t free, bool connectedWithEnd);
    Probe Refute(int end, uint64_t free);
    Degrees FreeDegrees(uint64_t free) const;
    uint64_t Reach(uint64_t seed, uint64_t free) const;
    int NextByWarnsdorff(uint64_t& moves, uint64_t free) const;

    const Board& board_;
    uint64_t cap_ = 1;
    int endBit_ = -1;
    SearchResult result_;
    std::vector<int> path_;
};

// Depth-first search by the stroke rules alone, the yardstick for the pruning.
SearchResult PlainCount(const Board& board, uint64_t cap, int endBit = -1);

}  // namespace levelgen
