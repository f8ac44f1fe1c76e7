#pragma once
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "rewards/RewardPopUp.h"

namespace rewards {

// One prize fragment of a block's prop: drawn when the pop-up opens, recorded when it is
// confirmed (by the player, or by itself after 1.2 s), then flown to the prize button.
class GetDebrisPanel : public RewardPopUp {
  public:
    static constexpr float kAutoConfirmSeconds = 1.2f;

    engine::Node* rotateLight = nullptr;
    // An image whose fill amount shows the prize's progress.
    engine::Node* progressBar = nullptr;
    engine::Node* progressBarText = nullptr;
    engine::Node* getTimeText = nullptr;
    int getTimeNum = 1;
    int getDebrisId = 0;
    game::DebrisType debrisType = game::DebrisType::None;
    engine::Node* showImg = nullptr;
    std::vector<std::string> debrisSprites;
    // The prize's name (a label: words are never drawn into pictures).
    engine::Node* debrisTextImg = nullptr;
    std::vector<std::string> debrisTextKeys;
    std::vector<engine::Node*> flyHideObjs;
    engine::Node* flyTra = nullptr;

  protected:
    void Init() override;
    void OnConfirm() override;
};

}  // namespace rewards
