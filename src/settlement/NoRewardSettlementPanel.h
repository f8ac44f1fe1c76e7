#pragma once
#include <vector>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace settlement {

// The settlement without money mode: a random happy face and one continue button. It pays
// nothing and never leads to a treasure box; "IntoSettlement" goes back to 0 only when the
// next level starts.
class NoRewardSettlementPanel : public ui::QUIBase {
  public:
    engine::Node* rotateLight = nullptr;
    engine::Node* getBtn = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* emojiPar = nullptr;
    engine::Node* emojiImg = nullptr;
    std::vector<engine::TexturePtr> emojiSprites;

    void OnEnter() override;
    void Get();
    bool IsArmed() const { return m_isAccounts; }

  private:
    void Init();
    void Continue();
    void AfterClose();

    bool m_isAccounts = false;
    int getListener_ = 0;
};

engine::Node* BuildNoRewardSettlementPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace settlement
