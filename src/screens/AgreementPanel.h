#pragma once
#include <functional>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace screens {

// The pop-up a player gets after clearing the loading screen's tick box: confirming
// accepts the policy and the terms and starts the game; cancelling quits the app.
class AgreementPanel : public ui::QUIBase {
  public:
    engine::Node* cancelBtn = nullptr;
    engine::Node* confirmBtn = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* text = nullptr;
    // Ends the process (set by the composition root through the panel's builder).
    std::function<void()> quitApp;

    void OnEnter() override;
    void OnExit() override;
    void Cancel();
    void Confirm();

  private:
    void Init();
    void RemoveListeners();

    int cancelListener_ = 0;
    int confirmListener_ = 0;
    bool confirmed_ = false;
};

engine::Node* BuildAgreementPanel(engine::Node& parent, engine::Assets& assets,
                                  std::function<void()> quitApp);

}  // namespace screens
