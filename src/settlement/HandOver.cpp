#include "settlement/HandOver.h"

#include "config/ABSwitch.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"

namespace settlement {

bool IsRatingLevel(int levelIndex) {
    return levelIndex == 2 || levelIndex == 5 || levelIndex == 10;
}

void RatingOrNextLevel(game::GameManager& hub) {
    if (IsRatingLevel(hub.levelIndex) && config::ABSwitch::Instance->GuidanceScoreSwitch() &&
        Get(hub.Prefs(), PrefKeys::IsScore) == 0) {
        hub.UI().OpenUI(ui::QUITYPE::FiveStarPanel);
        return;
    }
    hub.NextLevel();
}

}  // namespace settlement
