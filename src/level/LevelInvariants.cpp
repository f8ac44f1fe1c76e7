/*
 * Checks a level record against the board rules and gathers each breach as a rule plus a readable
 * reason. The grid size comes first, because the range and adjacency checks build on it, and a bad
 * size ends the check there. The remaining rules run over the designed solution, so destIndex is
 * tested along with blockIndex.
 */
#include "level/LevelInvariants.h"

#include <set>

#include "level/LevelAdjacency.h"

namespace game {
namespace {

std::string CellText(int cell) {
    return "cell " + std::to_string(cell);
}

}  // namespace

std::vector<LevelViolation> CheckLevel(const LevelDataMsg& msg) {
    std::vector<LevelViolation> out;
    const std::string size = "grid size " + std::to_string(msg.row) + " x " + std::to_string(msg.col);
    if (msg.row <= 0 || msg.col <= 0) {
        out.push_back({LevelRule::GridSize, size + " is not positive"});
        return out;
    }
    if (msg.row > kMaxGridSide || msg.col > kMaxGridSide) {
        const std::string side = std::to_string(kMaxGridSide);
        out.push_back({LevelRule::GridSize, size + " is larger than " + side + " x " + side});
        return out;
    }
    // No return here: the stroke is then destIndex alone, which still gets its range check, while
    // the step loop has nothing to compare.
    if (msg.blockIndex.empty()) out.push_back({LevelRule::EmptyStroke, "blockIndex holds no cell"});

    const long long cellCount = static_cast<long long>(msg.row) * msg.col;
    const std::vector<int> stroke = msg.DesignedSolution();
    std::set<int> seen;
    for (int cell : stroke) {
        if (cell < 0 || cell >= cellCount)
            out.push_back({LevelRule::CellOutOfRange,
                           CellText(cell) + " lies outside 0.." + std::to_string(cellCount - 1)});
        // insert reports false for a cell already in the set, so a cell met three times is listed
        // twice.
        if (!seen.insert(cell).second)
            out.push_back({LevelRule::CellRepeated, CellText(cell) + " appears more than once"});
    }
    for (std::size_t step = 1; step < stroke.size(); ++step) {
        // On a 6 x 6 board 7 to 13 passes (same column, next line), while 5 to 6 fails because the
        // line changes.
        if (!IsAdjacent(stroke[step - 1], stroke[step], msg.row, msg.col))
            out.push_back({LevelRule::StepNotAdjacent, "step " + std::to_string(step) + ": " +
                                                           CellText(stroke[step]) + " is not adjacent to " +
                                                           CellText(stroke[step - 1])});
    }
    return out;
}

const char* RuleName(LevelRule rule) {
    switch (rule) {
        case LevelRule::GridSize:
            return "grid-size";
        case LevelRule::EmptyStroke:
            return "empty-stroke";
        case LevelRule::CellOutOfRange:
            return "cell-out-of-range";
        case LevelRule::CellRepeated:
            return "cell-repeated";
        case LevelRule::StepNotAdjacent:
            return "step-not-adjacent";
    }
    return "unknown";
}

}  // namespace game
