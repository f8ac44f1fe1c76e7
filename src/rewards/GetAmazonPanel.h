#pragma once
#include <vector>

#include "engine/Routine.h"
#include "rewards/RewardPopUp.h"

namespace rewards {

// The Amazon-card points of a block's prop: computed when the pop-up opens, credited when
// it is confirmed (by the player, or by itself after 1.2 s), then flown as coins.
class GetAmazonPanel : public RewardPopUp {
  public:
    static constexpr float kAutoConfirmSeconds = 1.2f;

    engine::Node* rotateLight = nullptr;
    engine::Node* progressBar = nullptr;
    engine::Node* progressBarText = nullptr;
    engine::Node* getTimeText = nullptr;
    float getTimeNum = 0;
    std::vector<engine::Node*> flyHides;
    // Its children are the flying coins.
    engine::Node* flyTra = nullptr;

  protected:
    void Init() override;
    void OnConfirm() override;

  private:
    engine::Routine Confirmation();
};

}  // namespace rewards
