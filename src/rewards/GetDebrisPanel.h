#pragma once
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "rewards/RewardPopUp.h"

namespace rewards {

// One prize fragment of a block's prop: drawn when the pop-up opens, recorded when it is
// confirmed (by the player, or by itself after 1.2 s), then flown to the prize button. Its
// progress bar is cut by its fill amount.
class GetDebrisPanel : public SingleRewardPopUp {
  public:
    int getTimeNum = 1;
    int getDebrisId = 0;
    game::DebrisType debrisType = game::DebrisType::None;
    engine::Node* showImg = nullptr;
    std::vector<std::string> debrisSprites;
    // The prize's name (a label: words are never drawn into pictures).
    engine::Node* debrisTextImg = nullptr;
    std::vector<std::string> debrisTextKeys;
    std::vector<engine::Node*> flyHideObjs;

  protected:
    void Init() override;
    void OnConfirm() override;
};

}  // namespace rewards
