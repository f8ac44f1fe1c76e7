#pragma once
#include <vector>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace cashout {

// One prize up close: its picture with a cover over every fragment not owned yet, the count,
// and a submit button that only answers an incomplete prize (with a hint). A complete prize
// says what completing it means in this game.
class DebrisDetailsPanel : public ui::QUIBase {
  public:
    engine::Node* submitBtn = nullptr;
    engine::Node* crosswiseObj = nullptr;
    engine::Node* crosswiseImg = nullptr;
    std::vector<engine::TexturePtr> sprites;
    engine::Node* crosswiseMaskPar = nullptr;
    engine::Node* progressBarText = nullptr;
    engine::Node* imgTitle = nullptr;
    engine::Node* errorText = nullptr;
    engine::Node* titleTra = nullptr;
    // Shown once the prize is complete.
    engine::Node* completeText = nullptr;

    static constexpr float kHintInSeconds = 0.3f;
    static constexpr float kHintHoldSeconds = 1.0f;
    static constexpr float kHintOutSeconds = 0.3f;

    void OnEnter() override;
    void OnExit() override;

    void Init();
    void Adaptive();
    void Close();
    void Submit();

  private:
    int submitListener_ = 0;
};

engine::Node* BuildDebrisDetailsPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace cashout
