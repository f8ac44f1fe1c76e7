// The HUD's endless little motions (banner strip, cash-out logo, start text) and the share
// button: its breathing, its click and the share layer's callbacks.
#include "config/ABSwitch.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Text.h"
#include "foundation/Localization.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/DollarLabel.h"
#include "game/GameManager.h"
#include "hud/TitlePanel.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/Required.h"

namespace ui {

namespace {

constexpr std::string_view kPanel = "TitlePanel";

constexpr int kCutSteps = 4;  // the strip's fifth child repeats the first
constexpr float kShareNoteSeconds = 2.0f;

}  // namespace

// Runs one step of the strip and then schedules itself again. The current child shrinks, the next
// one grows and the strip slides left by one interval, so child m_index ends up in the window. It
// needs at least five children, because m_index reaches 4 before it wraps.
void TitlePanel::CutEffect() {
    if (!cutObj || cutObj->ChildCount() <= kCutSteps) return;
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Scale(cutObj->Child(static_cast<size_t>(m_index)), 0.0f, 0.3f).SetEase(engine::Ease::InBack);
    ++m_index;
    engine::Node* next = cutObj->Child(static_cast<size_t>(m_index));
    // A child that has not had its turn yet is still at full size, so it is set to zero first to
    // give the tween something to grow.
    next->SetLocalScale(0.0f);
    tweens.Scale(next, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    tweens.LocalMove(cutObj, {-m_index * m_cutInterval, cutObj->LocalPosition().y}, 0.3f).OnComplete([this] {
        // After the step from 3 to 4 the window shows the copy of child 0, so setting x to 0
        // changes nothing on screen. Child 0 was shrunk by the first step of the round and must
        // get its size back here.
        if (m_index == kCutSteps) {
            m_index = 0;
            cutObj->Child(0)->SetLocalScale(1.0f);
            cutObj->SetLocalX(0);
        }
        // Scaling the strip to 1 only serves as a five-second wait before the next step.
        GetWorld()->Tweens().Scale(cutObj, 1.0f, 5.0f).OnComplete([this] { CutEffect(); });
    });
}

// One round takes 5.3 seconds: 0.3 to shrink, 0.3 to grow and a 4.7 second hold, after which it
// calls itself.
void TitlePanel::CutCashOut() {
    if (!cashOutLogo) return;
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Scale(cashOutLogo, 0.5f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([this] {
        if (!cashOutSprites.empty()) {
            // The picture changes while the logo is at its smallest. With three pictures index 2
            // wraps to 0, and the empty check above keeps the modulo from dividing by zero.
            m_cIndex = (m_cIndex + 1) % static_cast<int>(cashOutSprites.size());
            if (assets)
                look::ApplyPicture(cashOutLogo, cashOutSprites[static_cast<size_t>(m_cIndex)], *assets);
        }
        engine::TweenManager& tw = GetWorld()->Tweens();
        tw.Scale(cashOutLogo, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).OnComplete([this] {
            GetWorld()->Tweens().Delay(cashOutLogo, 4.7f, [this] { CutCashOut(); });
        });
    });
}

// Swings the text between 1.0 and 1.2, 0.3 seconds each way, and restarts itself when the larger
// size is reached.
void TitlePanel::StartTextAni() {
    if (!startTextTra) return;
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Scale(startTextTra, 1.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([this] {
        GetWorld()
            ->Tweens()
            .Scale(startTextTra, 1.2f, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([this] { StartTextAni(); });
    });
}

void TitlePanel::ShowShareNote(bool copied) {
    if (!shareNote) return;
    const std::string key = copied ? "ShareCopied" : "ShareCopyFailed";
    if (auto* text = shareNote->Child(0)->GetComponent<engine::Text>()) {
        Localization* localization = Localization::Instance;
        text->SetText(localization ? localization->GetValue(key) : key);
    }
    engine::TweenManager& tweens = GetWorld()->Tweens();
    // Drops the hide delay of an earlier note. Otherwise a second note shown 1.5 seconds after the
    // first would vanish after half a second.
    tweens.Kill(shareNote);
    shareNote->SetActive(true);
    tweens.Delay(shareNote, kShareNoteSeconds, [this] { shareNote->SetActive(false); });
}

void TitlePanel::BreathingBtnShare() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub || !fissionBtn || Has(hub->Prefs(), PrefKeys::BreathingBtnShare)) return;
    engine::TweenManager& tweens = GetWorld()->Tweens();
    // Both Init and the share callback come here, and a second endless tween on the same button
    // would compete with the first.
    if (tweens.IsTweening(fissionBtn)) return;
    tweens.Scale(fissionBtn, 0.8f, 1.0f)
        .SetEase(engine::Ease::InQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUnscaled();
}

void TitlePanel::ClickBtnShare() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    if (auto* track = sdk::analy::BuryPoint::Instance) track->CShareIcon();
    // BreathingBtnShare checks this mark, so after one click the button does not start breathing
    // again.
    Mark(hub->Prefs(), PrefKeys::BreathingBtnShare);
    GetWorld()->Tweens().Kill(fissionBtn);
    // The killed tween can stop anywhere between 0.8 and 1.0, so the full size is restored by
    // hand.
    fissionBtn->SetLocalScale(1.0f);
}

void TitlePanel::OnShareCallback(sdk::bridge::interf::ShareType shareType, int rewardType, double,
                                 int animType, bool fissionSwitchOpen, bool, double withdrawBalance) {
    using sdk::bridge::interf::ShareType;
    switch (shareType) {
        case ShareType::StateChage: {
            engine::Log::Info(std::string("裂变--裂变开关:") + (fissionSwitchOpen ? "True" : "False"));
            // The parent is switched rather than the button, the same node that NetGainAlement
            // shows and hides.
            fissionBtn->Parent()->SetActive(fissionSwitchOpen);
            sdk::analy::BuryPoint* track = sdk::analy::BuryPoint::Instance;
            if (fissionSwitchOpen && track) track->SShareIcon();
            // In the player's currency, also after a later switch.
            game::ShowDollars(fissionBtn->Child(0), withdrawBalance);
            break;
        }
        case ShareType::IconAnim:
            if (animType == 1) BreathingBtnShare();
            break;
        case ShareType::RewardAnim: {
            if (!assets) break;
            engine::Node* copy =
                look::Picture(GetNode(), "moneyFlyEffectCopy", look::art::kFlyingCoin, *assets, {120, 120});
            copy->SetWorldPosition({0, 0});
            copy->SetLocalScale(0.3f);
            // The target is read once, at take-off: the coin flies there from the world origin in
            // one second and is destroyed on arrival.
            const engine::Vec2 to = fissionBtn->WorldPosition();
            GetWorld()
                ->Tweens()
                .To<engine::Vec2>(
                    copy, [copy] { return copy->WorldPosition(); },
                    [copy](engine::Vec2 p) { copy->SetWorldPosition(p); }, to, 1.0f)
                .OnComplete([copy] { copy->Destroy(); });
            QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
            // Runs right away, without waiting for the coin to land.
            if (rewardType == 3 && ads) ads->EnterShare(2);
            break;
        }
    }
}

}  // namespace ui
