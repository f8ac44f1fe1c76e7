#pragma once
#include <string>

#include "engine/Routine.h"

namespace engine {
class Node;
}

// The treasure-box progress bar shared by the HUD and the settlement: where the fill stands
// for a level and how it advances when the level counts.
namespace ui {

struct BoxProgress {
    // Level position within the box interval; 0 means a box is due at this level.
    int plan = 0;
    // Fill x once the level counts, and one step short of it (the state before).
    float dest = 0;
    float before = 0;
    // Percentages before and after the level counts.
    int fromPercent = 0;
    int toPercent = 0;
};

// interval is the levels per box (a value below 1 is logged and read as 1); width is the
// width of the moving fill.
BoxProgress ComputeBoxProgress(int levelIndex, int interval, float width);

std::string PercentText(int percent);

// Shows the state before the level counts: the fill one step short and the old percentage.
void ShowBoxProgressBefore(engine::Node* fill, engine::Node* label, const BoxProgress& progress);

// After a second, slides the fill to its destination and counts the percentage up, both in
// 0.3 s. Runs on the fill's node.
engine::Routine AdvanceBoxProgress(engine::NodeHandle fill, engine::NodeHandle label, BoxProgress progress);

}  // namespace ui
