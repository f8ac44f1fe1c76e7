#pragma once
#include <array>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace screens {

// The rating prompt: one to five stars; five lead to the store's rating page, fewer to a
// feedback e-mail. Closing it starts the next level unless "NoJump" asks otherwise.
class FiveStarPanel : public ui::QUIBase {
  public:
    static constexpr int kStars = 5;

    engine::Node* closeBtn = nullptr;
    engine::Node* evaluateBtn = nullptr;
    engine::Node* feedBookBtn = nullptr;
    // One star to five; each star's child 0 is the filled star, kept at scale 0 until chosen.
    std::array<engine::Node*, kStars> stars{};
    engine::Node* fingerRec = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;

    void OnEnter() override;

    void Close();
    // The star at index (0 to 4) was tapped.
    void ClickStar(int index);
    void EvaluateUS();
    void FeedBook();

  private:
    void Init();
    void Finger();
    void Adaptive();
    void RemoveListener();

    bool m_isClick = false;
    bool closing_ = false;
    std::array<int, 3 + kStars> listeners_{};
};

engine::Node* BuildFiveStarPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace screens
