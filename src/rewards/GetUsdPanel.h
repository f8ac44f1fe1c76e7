#pragma once
#include <vector>

#include "engine/Routine.h"
#include "rewards/RewardPopUp.h"

namespace rewards {

// The dollars of a block's prop: computed when the pop-up opens, credited only when the
// player confirms (there is no automatic confirmation), then flown to the HUD's counter.
class GetUsdPanel : public SingleRewardPopUp {
  public:
    double getTimeNum = 0;
    std::vector<engine::Node*> flyHides;
    engine::Node* effect = nullptr;
    std::vector<engine::Node*> flyEffect;

  protected:
    void Init() override;
    void OnConfirm() override;

  private:
    engine::Routine Confirmation();
};

}  // namespace rewards
