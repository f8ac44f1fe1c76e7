#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "economy/CommonEvent.h"
#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace cashout {

// The cash-out screen: progress towards the thresholds, the payout channel, the cash-out
// buttons and one row per order, newest first (rows "order0", "order1", ... from the top).
class CashOutPanel : public ui::QUIBase {
  public:
    void OnEnter() override;
    void OnExit() override;

    void Init();
    // Progress texts and bars.
    void AdjustOrder();
    void OrderInit();
    // A row for the order at orderIndex, at the top of the list.
    void CreateItem(int orderIndex);
    // Hides the level entry once the milestone order exists.
    void LevelOrder();
    void CutType(int index);
    // Scroll hints from the list's position, 1 at the top and 0 at the bottom.
    void ArrowState(float position);
    void Adaptive();
    void Record();
    void Explain();
    void Close();

    engine::Node* recordBtn = nullptr;
    engine::Node* helpBtn = nullptr;
    std::vector<engine::Node*> cashOutTypeBtn;
    std::vector<std::string> imgSprites;
    engine::Node* orderImg = nullptr;
    engine::Node* levelImg = nullptr;
    engine::Node* method = nullptr;
    engine::Node* moneyProgressBar = nullptr;
    engine::Node* moneyProgressText = nullptr;
    engine::Node* levelProgressBar = nullptr;
    engine::Node* levelProgressText = nullptr;
    engine::Node* amazonProgressBar = nullptr;
    engine::Node* amazonProgressText = nullptr;
    engine::Node* moneyText = nullptr;
    engine::Node* amazonText = nullptr;
    engine::Node* ordersPos = nullptr;
    engine::Node* levelCashOrder = nullptr;
    // The list's viewport (with its scroll view) and its hints: element 0 says there is more
    // below, element 1 more above.
    engine::Node* scrollRect = nullptr;
    std::array<engine::Node*, 2> arrows{};
    int m_lastIndex = 0;

    // Builds one order row under the list.
    std::function<engine::Node*(engine::Node& list)> orderPre;
    engine::Assets* assets = nullptr;

  private:
    // Stacks the list's entries from the top and names the rows by position.
    void Relayout();

    int refreshToken_ = 0;
    economy::CommonEvent::HandlerId levelOrderListener_ = 0;
    std::vector<std::pair<engine::Node*, int>> bindings_;
};

}  // namespace cashout
