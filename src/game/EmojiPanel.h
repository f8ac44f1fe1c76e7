#pragma once
#include <vector>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/gfx/Texture.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace game {

// The big face over the board: sad when a block is refused, happy with a cheer and
// fireworks on a win, after which the money settlement opens.
class EmojiPanel : public ui::QUIBase {
  public:
    static engine::Node* Build(engine::Node& parent, engine::Assets& assets);

    std::vector<engine::TexturePtr> happyEmj;
    std::vector<engine::TexturePtr> sadEmj;
    engine::Node* emojiImg = nullptr;
    engine::Node* wooHoo = nullptr;       // child 0: the cheer text
    engine::Node* lihuaEffect = nullptr;  // fireworks: one particle burst per child
    const float m_shrinkTime = 1.0f;
    const float m_makeZeroTime = 0.3f;

    void OnEnter() override;
    void OnExit() override;

    // Fired through the hub's SadToHappy right after a win opened the panel.
    void CutOver();
    void ShowEmoji();
    bool FireworksPlaying() const;

  private:
    void AfterShow();
    void PlayFireworks();
    void Close();
    engine::Sequence sequence_;
};

}  // namespace game
