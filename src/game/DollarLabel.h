#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace game {

// A label showing a dollar amount in the player's currency (symbol + amount x rate in the
// currency's format). It writes the amount again at every currency decision
// (GameManager::currencyAct), so money texts on open screens follow a switch at once. Once
// something else writes the label, it leaves it alone.
//
//   game::ShowDollars(badge, 10);  // "$10"; after a switch to baht "฿300"
class DollarLabel : public engine::Component {
  public:
    void Show(double dollars);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Write();

    std::optional<double> dollars_;
    std::string written_;
    int token_ = 0;
};

// Shows the amount on the node's label (its Text), adding the DollarLabel when needed.
void ShowDollars(engine::Node* label, double dollars);

}  // namespace game
