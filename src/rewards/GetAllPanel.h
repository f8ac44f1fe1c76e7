#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "game/BoxInfo.h"
#include "game/GameTypes.h"
#include "rewards/RewardPopUp.h"

namespace rewards {

// The rewards of an opened treasure box, already credited by the box screen: the three
// slots spring out of the box, then on confirmation fly into the HUD's counters (Amazon
// points or a fragment first, then the third slot's fragment, then the dollars), and the
// presented record leaves the batch.
class GetAllPanel : public RewardPopUp {
  public:
    using Maker = std::function<engine::Node*(engine::Node* parent)>;

    std::vector<engine::Node*> rotateLight;  // one per slot
    std::vector<engine::Node*> flyTra;       // the three slot displays
    std::vector<engine::Node*> flyHides;
    // Resting places of slots 0, 1 and 2, and at 3 the box they start from.
    std::vector<engine::Node*> finallyPointTra;
    std::string amazonSprite;
    std::vector<std::string> debrisSprites;
    engine::Node* moneyBoom = nullptr;
    // Build a flying picture under a parent (the Amazon one is a group of coins).
    Maker flyMoney, flyAmazon, flyDebris;
    engine::Node* flyPar = nullptr;
    engine::Node* tempPar = nullptr;
    game::BoxInfo _boxInfo;

    void OnExit() override;

  protected:
    void Init() override;
    void OpenAni() override;
    void OnConfirm() override;

  private:
    void Adaptive();
    engine::Routine WaitMove();
    engine::Routine Confirm2();
    void FillFragment(engine::Node* slot, game::DebrisType kind, int id);
    void FillSlot(engine::Node* slot, const std::string& picture, const std::string& text);
    // Brings the HUD counter of a fly target above the pop-up until the HUD takes it back.
    void Lift(engine::Node* target);
    void FlyFragment(int point, game::DebrisType kind);
    engine::Node* Point(int index) const;

    int presented_ = -1;  // index of _boxInfo in the hub's batch
    std::vector<std::pair<engine::NodeHandle, engine::NodeHandle>> lifted_;  // counter, its parent
};

}  // namespace rewards
