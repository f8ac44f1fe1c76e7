/*
 * Runs a rating pop-up from its first showing to the hand-over to the next level. OnEnter wires
 * the buttons, then Init counts the showing and starts a pulsing finger hint. The first accepted
 * star tap ends the hint, fills the stars up to it and reveals one of two follow-up buttons, which
 * store IsScore and pass the player to the SDK. The flags m_isClick and closing_ let the star
 * choice and the closing happen once per panel object.
 */
#include "screens/FiveStarPanel.h"

#include <limits>

#include "engine/Ease.h"
#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "screens/Notch.h"
#include "screens/ScreenSounds.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace screens {

namespace {

constexpr float kStarSeconds = 0.3f;
constexpr float kFingerSeconds = 0.3f;

constexpr std::string_view kPanel = "FiveStarPanel";

// Null without a game manager; callers then return before any sound, tracking or write.
PrefStore* Prefs() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    return hub ? &hub->Prefs() : nullptr;
}

sdk::analy::BuryPoint* Bury() {
    return sdk::analy::BuryPoint::Instance;
}

int ListenTo(engine::Node* button, std::function<void()> handler) {
    auto* b = ui::RequiredComponent<engine::Button>(button, kPanel);
    return b ? b->AddListener(std::move(handler)) : 0;
}

}  // namespace

// Slots 0 to 2 of listeners_ hold the close, evaluate and feedback ids; star i uses slot 3 + i, so
// the fifth star lands in slot 7. RemoveListener relies on this layout.
void FiveStarPanel::OnEnter() {
    GetNode()->SetActive(true);
    listeners_[0] = ListenTo(closeBtn, [this] { Close(); });
    listeners_[1] = ListenTo(evaluateBtn, [this] { EvaluateUS(); });
    listeners_[2] = ListenTo(feedBookBtn, [this] { FeedBook(); });
    // Each star knows its own index; nothing asks which object happens to be selected.
    for (int i = 0; i < kStars; ++i) listeners_[3 + i] = ListenTo(stars[i], [this, i] { ClickStar(i); });
    QUIBase::OnEnter();
    Init();
    ui::PanelAni::OpenAni1(bg, mask);
}

void FiveStarPanel::RemoveListener() {
    const std::array<engine::Node*, 3> buttons{closeBtn, evaluateBtn, feedBookBtn};
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = buttons[i]->GetComponent<engine::Button>()) b->RemoveListener(listeners_[i]);
    for (int i = 0; i < kStars; ++i)
        if (auto* b = stars[i]->GetComponent<engine::Button>()) b->RemoveListener(listeners_[3 + i]);
}

void FiveStarPanel::Init() {
    PrefStore* prefs = Prefs();
    if (!prefs) return;
    // A stored count at the maximum stays there rather than wrapping negative.
    const int shown = Get(*prefs, PrefKeys::ShowFiveStarTimer);
    Set(*prefs, PrefKeys::ShowFiveStarTimer, shown < std::numeric_limits<int>::max() ? shown + 1 : shown);
    if (auto* track = Bury()) track->RateShow();
    Finger();
    Adaptive();
}

// Loops by chaining: shrink to 0.8 in 0.3 s, grow back in 0.3 s, then start again. The loop has no
// exit of its own; ClickStar ends it by killing the tweens of fingerRec.
void FiveStarPanel::Finger() {
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Scale(fingerRec, 0.8f, kFingerSeconds).OnComplete([this] {
        GetWorld()->Tweens().Scale(fingerRec, 1.0f, kFingerSeconds).OnComplete([this] { Finger(); });
    });
}

void FiveStarPanel::Adaptive() {
    MoveBelowNotch(closeBtn);
}

void FiveStarPanel::ClickStar(int index) {
    if (m_isClick || index < 0 || index >= kStars) return;
    PlayClick();
    m_isClick = true;
    GetWorld()->Tweens().Kill(fingerRec);
    fingerRec->SetActive(false);
    // Tapping the third star gives index 2: stars 0, 1 and 2 are filled, the feedback button
    // appears and a rating of 3 is reported.
    for (int i = 0; i <= index; ++i)
        GetWorld()->Tweens().Scale(stars[i]->Child(0), 1.0f, kStarSeconds).SetEase(engine::Ease::OutBack);
    if (index == kStars - 1)
        evaluateBtn->SetActive(true);
    else
        feedBookBtn->SetActive(true);
    if (auto* track = Bury()) track->RateRate(index + 1);
}

void FiveStarPanel::EvaluateUS() {
    PrefStore* prefs = Prefs();
    if (!prefs) return;
    PlayClick();
    if (auto* track = Bury()) track->RateEvaluation();
    // Both follow-up buttons store the same 1, so the flag does not tell a high rating from a low
    // one.
    Set(*prefs, PrefKeys::IsScore, 1);
    if (auto* sdk = QGF::QSDKManager::Instance) sdk->Jump2GpMark();
}

void FiveStarPanel::FeedBook() {
    PrefStore* prefs = Prefs();
    if (!prefs) return;
    PlayClick();
    if (auto* track = Bury()) track->RateFeedback();
    Set(*prefs, PrefKeys::IsScore, 1);
    if (auto* sdk = QGF::QSDKManager::Instance) sdk->Jump2Email("");
}

void FiveStarPanel::Close() {
    if (closing_) return;
    closing_ = true;
    PlayClick();
    if (auto* track = Bury()) track->RateClose();
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); },
        [] {
            game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
            if (!hub) return;
            hub->UI().CloseUI(ui::QUITYPE::FiveStarPanel);
            // NoJump is used up here: it holds back the next level for one closing, then is back
            // at 0.
            if (Get(hub->Prefs(), PrefKeys::NoJump) != 0) {
                Set(hub->Prefs(), PrefKeys::NoJump, 0);
                return;
            }
            hub->NextLevel();
        },
        closeBtn);
}

}  // namespace screens
