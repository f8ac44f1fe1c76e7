#pragma once
#include <string>
#include <vector>

#include "cashout/OrderItem.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {
class Assets;
}

namespace cashout {

// One row of the cash-out list: shows one order's stage and, while it is on screen, runs the
// stage's checks (activation and verification countdowns every second, the queue position
// every 60 s). Every change of the order goes through the order manager; a change of stage
// cancels the checks of the stage left.
class OrderEntity : public engine::Component {
  public:
    static constexpr int kKeySlots = 7;

    // Shows the order at orderIndex (or nothing when there is none).
    void SetOrder(int orderIndex);
    // Refreshes the view of the current stage.
    void GetOrder();

    void SetActivation();
    void SetActivationCountDown();
    void SetVerify();
    void SetVerifyCountDown();
    void VerifyAD();
    void SetProgressing();
    void SetRanking();
    void KeysInit();
    void KeysActivationBtn();
    // Developer test buttons.
    void A_TestTime();
    void A_TestAD();
    void V_TestRestart();
    void KeysTestDecreaseTime();

    // Identity.
    int orderIndex = -1;
    OrderState orderState = OrderState::None;
    int gameType = 0;
    int moneyValue = 0;

    engine::Assets* assets = nullptr;
    // Common.
    engine::Node* logo = nullptr;
    std::vector<std::string> gameSprite;
    engine::Node* moneyText = nullptr;
    // Stage views, exactly one shown.
    engine::Node* activationObj = nullptr;
    engine::Node* verifyObj = nullptr;
    engine::Node* progressingObj = nullptr;
    engine::Node* failureObj = nullptr;
    // Activation by ads or level.
    engine::Node* a_ADS = nullptr;
    engine::Node* a_progressBar = nullptr;
    engine::Node* a_progressText = nullptr;
    engine::Node* a_countDown = nullptr;
    engine::Node* a_text = nullptr;
    engine::Node* a_Timer = nullptr;
    // Activation by keys.
    engine::Node* a_KEY = nullptr;
    std::vector<engine::Node*> a_chainKeys;
    std::vector<engine::Node*> a_chainText;
    engine::Node* a_keyBtn = nullptr;
    std::string a_keyBtnSprites[2];
    // Verification.
    engine::Node* v_ADBtn = nullptr;
    engine::Node* v_countDown = nullptr;
    engine::Node* v_AD1 = nullptr;
    engine::Node* v_AD2 = nullptr;
    engine::Node* v_24h = nullptr;
    engine::Node* v_2h = nullptr;
    // Queue.
    engine::Node* p_ranking = nullptr;
    // Developer test buttons, shown in developer mode only.
    engine::Node* a_testADBtn = nullptr;
    engine::Node* a_testTimeBtn = nullptr;
    engine::Node* v_testRestartBtn = nullptr;
    engine::Node* v_decreaseTimeBtn = nullptr;

    // Last countdowns and queue computation.
    int64_t a_timer = 0;
    int64_t v_timer = 0;
    int T = 0, day = 0, k0 = 0, k1 = 0;

  protected:
    void Awake() override;

  private:
    const OrderItem* Current() const;
    void StopChecks();
    void Repeat(const char* name, float interval, void (OrderEntity::*check)());
};

}  // namespace cashout
