#pragma once
#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace screens {

// The first screen of every start: the loading bar while the SDK starts, and the line by
// which the player accepts the privacy policy and the terms of use. Clearing the tick box
// sends the player through the agreement pop-up instead of straight into the game.
class LoadPanel : public ui::QUIBase {
  public:
    engine::Node* progressBar = nullptr;
    engine::Node* progressText = nullptr;
    engine::Node* firstObj = nullptr;
    engine::Node* agreementBtn = nullptr;
    engine::Node* firstAgreement = nullptr;
    engine::Node* afterAgreement = nullptr;
    const float longestTimer = 15;

    void OnEnter() override;
    void OnExit() override;

    // The tick box.
    void Agreement();
    // Builds the agreement line for this start.
    void AlreayAgreement();
    // Runs when the loading bar completes.
    void Continue();

  private:
    void Init();

    int tickListener_ = 0;
};

engine::Node* BuildLoadPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace screens
