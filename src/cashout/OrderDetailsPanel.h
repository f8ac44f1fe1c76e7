/*
 * Declares the confirmation pop-up, whose node pointers are filled from outside before OnEnter
 * uses them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace cashout {

// The confirmation of a cash-out request: opening it creates the order, then it explains
// how the order is activated.
class OrderDetailsPanel : public ui::QUIBase {
  public:
    // Full key bar; the stored key count is clamped to 0..kKeys for display.
    static constexpr int kKeys = 7;

    void OnEnter() override;
    void OnExit() override;

    // Creates an order on each successful run, so it must not be called just to refresh the view.
    void Init();
    void KeyBarInit();
    void Close();

    engine::Node* closeBtn = nullptr;
    engine::Node* cofirmBtn = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* cashImg = nullptr;
    // Indexed by the hub's cashType.
    std::vector<std::string> cashSprites;
    engine::Node* cashOutMoney = nullptr;
    engine::Node* text = nullptr;
    engine::Node* instructionsObj = nullptr;
    engine::Node* timerBGObj = nullptr;
    engine::Node* timerObj = nullptr;
    engine::Node* keyBar = nullptr;
    engine::Node* keyText = nullptr;
    engine::Node* cashADTypePanel = nullptr;
    engine::Node* cashKeyTypePanel = nullptr;
    engine::Assets* assets = nullptr;

  private:
    void RemoveListener();
    int closeListener_ = 0;
    int confirmListener_ = 0;
    // Set by the first Close and makes later calls return at once.
    bool closing_ = false;
};

}  // namespace cashout
