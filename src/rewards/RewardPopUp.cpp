/*
 * Carries a reward pop-up from entry to exit. OnEnter binds the button, fills the panel through
 * Init and starts the entrance; the button and the AutoConfirm timer both end in Confirm, which
 * lets OnConfirm run once. CloseAni unbinds the button and then has the manager close the panel.
 */
#include "rewards/RewardPopUp.h"

#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "foundation/AudioManager.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace rewards {

namespace {

constexpr std::string_view kPanel = "RewardPopUp";
constexpr float kLightTurnSeconds = 5.0f;
}  // namespace

void RewardPopUp::OnEnter() {
    if (engine::Button* button = confirmBtn->GetComponent<engine::Button>())
        confirmListener_ = button->AddListener([this] { Confirm(); });
    QUIBase::OnEnter();
    Init();
    OpenAni();
}

void RewardPopUp::OnExit() {
    RemoveListener();
    QUIBase::OnExit();
}

void RewardPopUp::OpenAni() {
    ui::PanelAni::OpenAni1(bg, mask);
}

void RewardPopUp::Confirm() {
    if (confirmed_) return;
    // Set before OnConfirm, so a confirmation that arrives while it runs is ignored.
    confirmed_ = true;
    OnConfirm();
}

void RewardPopUp::AutoConfirm(float seconds) {
    GetWorld()->Tweens().Delay(GetNode(), seconds, [this] { Confirm(); });
}

void RewardPopUp::RotateLight(engine::Node* light) {
    if (!light) return;
    GetWorld()
        ->Tweens()
        .Rotate(light, -360.0f, kLightTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void RewardPopUp::RemoveListener() {
    if (engine::Button* button = confirmBtn ? confirmBtn->GetComponent<engine::Button>() : nullptr)
        button->RemoveListener(confirmListener_);
    confirmListener_ = 0;
}

void RewardPopUp::CloseAni(bool clickSound) {
    // Copied out so that the closing callback does not need the panel itself.
    const ui::QUITYPE kind = UIType;
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); },
        [kind, clickSound] {
            AudioManager* audio = AudioManager::Instance;
            if (clickSound && audio) audio->PlaySFX("click");
            if (auto* manager = ui::Required<ui::QUIManager>(kPanel)) manager->CloseUI(kind);
        });
}

void SingleRewardPopUp::StartFlight(const std::vector<engine::Node*>& hides) {
    if (flyTra && flyTra->Parent() != GetNode()) flyTra->SetParent(GetNode(), true);
    for (engine::Node* node : hides) node->SetActive(false);
}

// Zero is the full position and -width the empty one. With balance 25, reward 5, limit 100 and
// width 640 the result is -640 * 0.75 = -480; with reward 80 the sum 105 passes the limit and
// gives 0.
float BarFillX(double balance, double reward, double limit, float width) {
    if (balance + reward > limit) return 0;
    return -width * (1.0f - static_cast<float>(balance) / static_cast<float>(limit));
}

}  // namespace rewards
