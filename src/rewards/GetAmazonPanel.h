#pragma once
#include <vector>

#include "engine/Routine.h"
#include "rewards/RewardPopUp.h"

namespace rewards {

// The Amazon-card points of a block's prop: computed when the pop-up opens, credited when
// it is confirmed (by the player, or by itself after 1.2 s), then flown as coins (the
// children of flyTra).
class GetAmazonPanel : public SingleRewardPopUp {
  public:
    float getTimeNum = 0;
    std::vector<engine::Node*> flyHides;

  protected:
    void Init() override;
    void OnConfirm() override;

  private:
    engine::Routine Confirmation();
};

}  // namespace rewards
