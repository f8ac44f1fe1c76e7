#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "game/GameTypes.h"

namespace engine {
class Assets;
}

namespace cashout {

// A cash-out button of the cash-out screen: the dollar button or the level-milestone one.
// Its look follows the balance or the level; whether a tap starts a request is decided from
// the stored balance at the tap.
class OrderMoney : public engine::Component {
  public:
    // Look of the button: enabled or not.
    void Deduct();
    // At creation: the dollar look follows the HUD's counter.
    void Init();
    void CashOut();
    // Whether the stored state allows an order of this kind now.
    bool Allowed() const;

    engine::Node* cashBtn = nullptr;
    std::string cashImg[2];  // enabled, disabled
    int money = 300;
    game::Conditions conditions = game::Conditions::Money;
    engine::Node* uIShadow = nullptr;   // label outlined in the button's colour
    engine::Node* uIShadow2 = nullptr;  // the level button's second label
    int i = 0;
    engine::Assets* assets = nullptr;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowLook(bool enabled);
    int refreshToken_ = 0;
    int clickListener_ = 0;
};

// The Amazon-card button: reports the tap; the card creates no order.
class OrderAmazon : public engine::Component {
  public:
    void CashOut();

    engine::Node* cashBtn = nullptr;
    std::string cashImg[2];
    engine::Assets* assets = nullptr;

  protected:
    void Awake() override;
};

}  // namespace cashout
