#pragma once
#include <string>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace cashout {

// The e-mail pop-up of a cash-out request: the address twice; confirming opens the
// confirmation, which creates the order. The address is only checked, never kept.
class RewardsPanel : public ui::QUIBase {
  public:
    void OnEnter() override;
    void OnExit() override;

    void Init();
    // Both fields hold the same address.
    bool Ready() const;
    void ConfirmSprite();
    void Confirm();
    void Close();

    engine::Node* closeBtn = nullptr;
    engine::Node* cofirmBtn = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* inputField = nullptr;
    engine::Node* inputField2 = nullptr;
    std::string confirmSprites[2];  // ready, not ready
    engine::Assets* assets = nullptr;

  private:
    void CloseAni(bool thenDetails);
    void RemoveListener();
    int closeListener_ = 0;
    int confirmListener_ = 0;
    bool closing_ = false;
};

}  // namespace cashout
