#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "foundation/CallBack.h"
#include "game/GameTypes.h"
#include "sdk/bridge/AdType.h"
#include "sdk/bridge/interf/IShare.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace ui {

// The heads-up display over the board for the whole run: level title, the money and Amazon
// counters with their fly and roll animations, the buttons to the other screens, the hint
// button, the treasure-box bar, the keys and the share button. Other screens reach it only
// through the hub's hooks and the two key events.
class TitlePanel : public QUIBase {
  public:
    // The deepest notch (design pixels) the HUD moves down for; below it the HUD would reach
    // a full board's top row, so a deeper one is treated as this deep.
    static constexpr float kMaxNotch = 110;

    engine::Node* titleText = nullptr;
    // The plate behind the title, shown once a level has set it.
    engine::Node* titlePlate = nullptr;
    engine::Node* startPanel = nullptr;
    engine::Node* gamePanel = nullptr;
    engine::Node* moneyBtn = nullptr;
    engine::Node* cardBtn = nullptr;
    engine::Node* moneyFlyTarget = nullptr;
    engine::Node* amazonFlyTarget = nullptr;
    engine::Node* debrisFlyTarget = nullptr;
    engine::Node* moneyAmazonReturnPar = nullptr;
    engine::Node* debrisReturnPar = nullptr;
    engine::Node* settingBtn = nullptr;
    engine::Node* cashOutBtn = nullptr;
    engine::Node* cashOutObj = nullptr;
    engine::Node* prizeCenterBtn = nullptr;
    engine::Node* awardExplainBtn = nullptr;
    engine::Node* tipBtn = nullptr;
    engine::Node* gameObj = nullptr;
    engine::Node* returnObj = nullptr;
    engine::Node* returnBtn = nullptr;
    engine::Node* moneyEffect = nullptr;
    engine::Node* amazonEffect = nullptr;
    engine::Node* cutObj = nullptr;
    const float m_cutInterval = 200;
    int m_index = 0;
    engine::Node* cashOutLogo = nullptr;
    std::vector<std::string> cashOutSprites;
    int m_cIndex = 0;
    engine::Node* startTextTra = nullptr;
    engine::Node* boxBarEntirety = nullptr;
    engine::Node* boxPlanRect = nullptr;
    engine::Node* boxPlanText = nullptr;
    int m_plan = 0;
    engine::Node* keysBoard = nullptr;
    std::vector<engine::Node*> keys;
    engine::Node* fissionBtn = nullptr;
    std::vector<std::string> fissionSprites;
    // A short note after a share on the desktop; its child 0 is the text.
    engine::Node* shareNote = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* layout = nullptr;
    engine::Node* cashOutText = nullptr;
    bool m_riskAversion = false;
    bool m_netGainSwitch = false;
    engine::Assets* assets = nullptr;

    void OnEnter() override;
    void OnExit() override;
    // A panel destroyed without closing must not be told of a later language change.
    void OnDestroy() override;

    // Hook operations.
    void SetMode();
    void SetTitle();
    // The level title in the current language.
    std::string TitleText() const;
    void StopFollowingLanguage();
    void Fly(game::FlyObj flyObj, double _value, game::DebrisType debrisType, float _timer, float _pause);
    void Roll(game::FlyObj flyObj, double _value, float _timer, float _pause);
    void Return(game::BtnType btnType, std::function<void()> _action);
    void BoxPlan();
    void BoxPlanInit();
    void RiskAversionAlement(bool isCache);
    void NetGainAlement(bool isCache);
    void BoxPlanAlement(bool isCache);

    void SetTopPanelValue();
    void KeysInit();
    void AddKey(engine::Vec2 worldPosition);
    void ShowKey();
    void Tip();
    void ClickBtnShare();
    // Shows for a moment whether the invitation went to the clipboard.
    void ShowShareNote(bool copied);
    void OnShareCallback(sdk::bridge::interf::ShareType shareType, int rewardType, double rewardVal,
                         int animType, bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance);

  private:
    void Init();
    void BindButtons();
    void UnbindButtons();
    void RegisterListeners();
    void Adaptive();
    void BreathingBtnShare();
    void CountUp(engine::Node* button, engine::Node* label, double from, double to, float timer, float pause,
                 std::function<std::string(double)> running, std::function<std::string(double)> settled,
                 engine::Node* returnParent, std::string logLine);
    void Pulse(engine::Node* button, float timer, bool linear);
    // Carousels, each repeating forever.
    void CutEffect();
    void CutCashOut();
    void StartTextAni();

    struct Binding {
        engine::Node* button;
        int id;
    };
    std::vector<Binding> bindings_;
    std::vector<std::pair<std::string, unsigned long long>> events_;
    sdk::bridge::AbAction funControl_, eid_;
    sdk::bridge::interf::ShareAction share_;
    int riskToken_ = 0, netGainToken_ = 0;
    // The level title is composed here, not a self-filling label: it follows a language change.
    QGF::CallBack<> onLanguage_;
};

// Builds the panel asset "TitlePanel"; picture paths are chosen in TitleLayout.cpp.
engine::Node* BuildTitlePanel(engine::Node& parent, engine::Assets& assets);
// Registers it under its kind name.
void InstallTitlePanel(engine::Assets& assets);

}  // namespace ui
