/*
 * Decides where a settlement leads: either the rating panel opens and the function returns without
 * advancing, or the next level starts at once. A missing switch object ends the call with neither.
 */
#include "settlement/HandOver.h"

#include "config/ABSwitch.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace settlement {

bool IsRatingLevel(int levelIndex) {
    return levelIndex == 2 || levelIndex == 5 || levelIndex == 10;
}

void RatingOrNextLevel(game::GameManager& hub) {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>("RatingOrNextLevel");
    if (!switches) return;
    if (IsRatingLevel(hub.levelIndex) && switches->GuidanceScoreSwitch() &&
        Get(hub.Prefs(), PrefKeys::IsScore) == 0) {
        hub.UI().OpenUI(ui::QUITYPE::FiveStarPanel);
        return;
    }
    hub.NextLevel();
}

}  // namespace settlement
