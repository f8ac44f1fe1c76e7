#pragma once

namespace game {
class GameManager;
}

namespace settlement {

// Levels after which the rating prompt may come instead of the next level.
bool IsRatingLevel(int levelIndex);

// The way on after a settlement without a treasure box: the rating prompt on levels 2, 5
// and 10 while the rating switch is on and the player has not rated, otherwise the next level.
void RatingOrNextLevel(game::GameManager& hub);

}  // namespace settlement
