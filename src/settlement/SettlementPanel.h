#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "sdk/bridge/AdType.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
class Text;
}  // namespace engine

namespace settlement {

class MultiplierStrip;

// The money settlement: the level's dollar payout, the multiplier machine (free on levels 1
// to 3, a reward video later), the plain no-thanks choice, the box progress, then the credit,
// the fly to the HUD and the hand-over. The payout is credited exactly once: the first
// accepted press disarms both buttons.
class SettlementPanel : public ui::QUIBase {
  public:
    // Children of the multiply button, by index.
    enum Variant { kVideo = 0, kFree = 1, kAuditVideo = 2, kAuditFree = 3 };

    engine::Node* rotateLight = nullptr;
    engine::Node* text = nullptr;
    engine::Node* doubleBtn = nullptr;
    engine::Node* noThanksBtn = nullptr;
    engine::Node* boxPlanRect = nullptr;
    engine::Node* boxPlanText = nullptr;
    engine::Node* boxBarEntirety = nullptr;
    engine::Node* rollBar = nullptr;
    // The frame that calls out the landed cell once the strip stops; hidden before.
    engine::Node* landedCell = nullptr;
    std::vector<std::string> specialMutis;
    engine::Node* specialImg = nullptr;
    engine::Node* machineObj = nullptr;
    engine::Node* moneyTra = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* effect = nullptr;
    engine::Node* flyEffect = nullptr;
    engine::Assets* assets = nullptr;

    const std::vector<float> m_mults{1.1f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f};
    const int m_zeroPosIndex = 5;
    const int m_turns = 10;
    static constexpr float kSpinSeconds = 4.3f;

    void OnEnter() override;
    void OnExit() override;

    void Double();
    void NoThanks();
    // Takes the reward the way a player in a hurry would: the plain payout, or the free
    // multiply on levels 1 to 3 where no plain choice is offered. Ignored while disarmed.
    void TakePlainReward();
    void BoxPlanAlement(bool isCache);
    void RiskAversionAlement();
    // Audit mode's layout: the card fitted to what shows without the machine.
    void AuditLayout(bool fromLevelFour);

    bool IsArmed() const { return m_isAccounts; }
    double AddBill() const { return m_addBill; }
    // The strip index drawn by the last multiply (-1 before).
    int DrawnIndex() const { return drawnIndex_; }

  private:
    void Init();
    void RemoveListener();
    void DoubleEvent();
    void LandStrip(int index, float mult);
    void ShowPayout();
    engine::Routine GetMoney(int _billCount);
    void StartBoxPlan();
    void FlyToTitle();
    void HandOver();
    void CloseAni();

    double m_addBill = 0;
    bool m_isAccounts = false;
    int m_plan = 0;
    int drawnIndex_ = -1;
    int doubleListener_ = 0;
    int noThanksListener_ = 0;
    sdk::bridge::AbAction funControl_;
};

// Builds the panel asset "SettlementPanel"; picture paths are chosen in SettlementLook.cpp.
engine::Node* BuildSettlementPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace settlement
