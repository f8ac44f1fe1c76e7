#pragma once
#include <vector>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace rewards {

// What the reward pop-ups share: the body, the dimmer and the confirm button, an action on
// the first confirmation only (the player's tap or the automatic one, whichever comes
// first), the endless turn of their lights and the way out.
class RewardPopUp : public ui::QUIBase {
  public:
    engine::Node* confirmBtn = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Assets* assets = nullptr;

    void OnEnter() override;
    void OnExit() override;

    // Acts once; later calls do nothing.
    void Confirm();
    bool Confirmed() const { return confirmed_; }

  protected:
    // Fills the pop-up; runs at entry, after the confirm button is bound.
    virtual void Init() = 0;
    // Starts the entrance animation (the shared spring by default).
    virtual void OpenAni();
    // The first confirmation.
    virtual void OnConfirm() = 0;

    // Confirms by itself after the given seconds unless confirmed before.
    void AutoConfirm(float seconds);
    // Turns the light -360 degrees in 5 s, linear, reset and again, for ever.
    void RotateLight(engine::Node* light);
    void RemoveListener();
    // The shared exit: the body shrinks away, then the panel closes (with the click sound
    // when asked).
    void CloseAni(bool clickSound);

  private:
    bool confirmed_ = false;
    int confirmListener_ = 0;
};

// The three pop-ups of a single reward: its light, its amount, a progress bar with its
// numbers, and the picture that flies to the HUD.
class SingleRewardPopUp : public RewardPopUp {
  public:
    // The Amazon and fragment pop-ups confirm by themselves after this long.
    static constexpr float kAutoConfirmSeconds = 1.2f;

    engine::Node* rotateLight = nullptr;
    engine::Node* progressBar = nullptr;
    engine::Node* progressBarText = nullptr;
    engine::Node* getTimeText = nullptr;
    engine::Node* flyTra = nullptr;

  protected:
    // The flight begins: the flying picture leaves the body for the panel itself, so hiding
    // the body (one of hides) leaves it alone on screen.
    void StartFlight(const std::vector<engine::Node*>& hides);
};

// The position of a balance bar's fill: the balance before the reward as a share of the
// target, full once balance and reward pass it (single precision, as the bar is drawn).
float BarFillX(double balance, double reward, double limit, float width);

}  // namespace rewards
