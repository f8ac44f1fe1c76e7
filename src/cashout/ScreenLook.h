#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Assets;
class Node;
}  // namespace engine

// What the collection screens share: they cover the play field below the HUD's top bar, so
// that the HUD's return button and counters stay in view and take their touches.
namespace cashout::look {

// Where the screens' area ends at the top, in design pixels from the top of the screen.
inline constexpr float kTopBarHeight = 190;

// The opaque background of the area below the top bar; it keeps touches off the board.
engine::Node* ScreenBackground(engine::Node* panelRoot);
// The screen's title ribbon near the top of the area; the title label goes in its band.
engine::Node* TitleRibbon(engine::Node* panelRoot, engine::Assets& assets, float width);
// Top edge of the area in the panel's coordinates (y up, origin at the centre).
float AreaTop();

}  // namespace cashout::look
