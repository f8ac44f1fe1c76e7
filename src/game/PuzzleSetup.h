#pragma once

namespace engine {
class Assets;
}

namespace game {

class GameManager;

// Registers the puzzle's panel builders (the game panel, the emoji and tutorial panels) and
// gives the hub its line segment asset.
void InstallPuzzle(engine::Assets& assets, GameManager& hub);

}  // namespace game
