#pragma once
#include "game/GameTypes.h"

namespace game {

class GameManager;

// Which board children a hint numbers: from highChild down to lowChild, the first getting
// label firstLabel (board child k >= 1 is solution step n + 1 - k).
struct TipSpan {
    int highChild = 0;
    int lowChild = 0;
    int firstLabel = 1;
};

// The front half takes the larger share when the step count n is odd.
TipSpan TipSpanFor(TipRange range, int n);

// What a paid-out hint did to the HUD's hint button.
struct TipOutcome {
    bool granted = false;
    // Everything is shown: the button goes.
    bool hideButton = false;
    // The half hint leaves the button for the second half: its video is offered again.
    bool offerAgain = false;
};

// The hint's reward: a first hint shows the first half while at most a third of the
// solution is drawn, otherwise everything; a second hint after a half shows the rest.
TipOutcome GrantTip(GameManager& hub);

// Clears the stroke, so the solution can be followed from the start block, and numbers the
// range of solution steps on the blocks.
void TipBlock(GameManager& hub, TipRange range);

}  // namespace game
