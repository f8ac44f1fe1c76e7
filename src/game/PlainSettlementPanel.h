#pragma once
#include <vector>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace game {

// The settlement without money: a face, a title and one continue button that starts the
// next level. Registered as NoRewardSettlementPanel until the settlement screens bind theirs.
class PlainSettlementPanel : public ui::QUIBase {
  public:
    static engine::Node* Build(engine::Node& parent, engine::Assets& assets);

    engine::Node* rotateLight = nullptr;
    engine::Node* getBtn = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* emojiPar = nullptr;
    engine::Node* emojiImg = nullptr;
    std::vector<engine::TexturePtr> emojiSprites;

    void OnEnter() override;

  private:
    void Get();
    void Continue();

    bool m_isAccounts = false;
    int getListener_ = 0;
};

}  // namespace game
