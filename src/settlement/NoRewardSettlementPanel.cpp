/*
 * Builds and runs a settlement that credits no money. The builder wires the nodes, OnEnter marks
 * the settlement as open and hooks up the button, and Init counts the level and arms the panel
 * through m_isAccounts. A tap then goes through Get, an optional ad, Continue and the closing
 * animation to AfterClose, which moves the game on and closes the panel. Continue clears
 * m_isAccounts, so the way out is taken once per opening.
 */
#include "settlement/NoRewardSettlementPanel.h"

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "foundation/AudioManager.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "game/art/Art.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "settlement/HandOver.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace settlement {

namespace {

constexpr std::string_view kPanel = "NoRewardSettlementPanel";

using ui::look::Hex;
namespace palette = ui::look::palette;

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

}  // namespace

// The later steps use getBtn, bg, emojiImg and the other nodes without null checks, so each of
// them has to be set here.
engine::Node* BuildNoRewardSettlementPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("NoRewardSettlementPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<NoRewardSettlementPanel>();
    panel->UIType = ui::QUITYPE::NoRewardSettlementPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 5;

    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", {860, 980}, assets);
    panel->bg->SetLocalPosition({0, 40});
    // The rays sit under the title, not over it, and stay inside the body.
    panel->rotateLight = ui::look::Rays(panel->bg, "rotateLight", 540, assets);
    panel->rotateLight->SetLocalPosition({0, 20});
    ui::look::LocalizedLabel(panel->bg, "title", "SettlementTitle", assets, 72, {760, 120},
                             Hex(palette::kBerry))
        ->SetLocalPosition({0, 375});
    panel->emojiPar = panel->bg->CreateChild("emojiPar");
    panel->emojiPar->SetLocalPosition({0, 20});
    panel->emojiImg = panel->emojiPar->CreateChild("emojiImg");
    panel->emojiImg->AddComponent<engine::Image>();
    panel->emojiSprites = game::art::HappyFaces(assets);

    // The button needs a holder of its own: Continue hides the button's parent, and with bg as the
    // parent the whole dialog would vanish before its closing animation.
    engine::Node* getPar = panel->bg->CreateChild("getPar");
    getPar->SetLocalPosition({0, -340});
    panel->getBtn = ui::look::PictureButton(getPar, "getBtn", ui::look::art::kButtonGreen, assets, {520, 150},
                                            ui::look::art::kButtonSlice);
    ui::look::LocalizedLabel(panel->getBtn, "label", "Continue", assets, 56, {420, 110},
                             engine::Color::White())
        ->SetLocalPosition({0, 5});
    return root;
}

void NoRewardSettlementPanel::OnEnter() {
    QUIBase::OnEnter();
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    Set(hub->Prefs(), PrefKeys::IntoSettlement, 1);
    getListener_ = getBtn->GetComponent<engine::Button>()->AddListener([this] { Get(); });
    Init();
    ui::PanelAni::OpenAni3(bg, mask, getBtn);
}

void NoRewardSettlementPanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    if (emojiSprites.size() > 1) {
        const int pick = hub->Rand().Range(0, static_cast<int>(emojiSprites.size()) - 1);
        auto* image = emojiImg->GetComponent<engine::Image>();
        image->SetTexture(emojiSprites[static_cast<size_t>(pick)]);
        image->SetNativeSize();
        emojiImg->SetLocalScale(1.3f);
    }
    Sound("get");
    if (auto* ads = QGF::QSDKManager::Instance)
        ads->Track512Commit("show_success", std::to_string(hub->levelIndex));
    ::CountUp(hub->Prefs(), PrefKeys::TodayReels);
    ::CountUp(hub->Prefs(), PrefKeys::Reels);
    // Get and Continue return at once until this is set, so a tap before the counters are written
    // does nothing.
    m_isAccounts = true;
    hub->panelType = game::PanelType::None;
    hub->SetTopAct.Fire();
    // Each lap is one full turn at constant speed and ends at the angle it began with, so the
    // endless loop shows no seam.
    GetWorld()
        ->Tweens()
        .Rotate(rotateLight, -360.0f, 5.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

// Leaves m_isAccounts set, because Continue tests and clears it. If the ad calls back more than
// once, the first call closes the panel and later ones fall out there.
void NoRewardSettlementPanel::Get() {
    if (!m_isAccounts) return;
    if (auto* track = sdk::analy::BuryPoint::Instance) track->DiamondsUp(2);
    Sound("click");
    // The ad may call back after the panel's node is gone; the handle is tested before this is
    // touched.
    engine::NodeHandle self = GetNode()->Handle();
    auto next = [this, self] {
        if (self) Continue();
    };
    if (auto* ads = QGF::QSDKManager::Instance)
        ads->OnAdClick(QGF::FullAdsType::abandonDouble, next, next);
    else
        next();
}

void NoRewardSettlementPanel::Continue() {
    if (!m_isAccounts) return;
    // Cleared before the animations start, so a second call can't start a second close.
    m_isAccounts = false;
    getBtn->Parent()->SetActive(false);
    GetWorld()->Tweens().Scale(emojiPar, 0.0f, 0.3f);
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { getBtn->GetComponent<engine::Button>()->RemoveListener(getListener_); },
        [this] { AfterClose(); }, getBtn);
}

void NoRewardSettlementPanel::AfterClose() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    hub->btnClick = false;
    RatingOrNextLevel(*hub);
    // Comes last because the panel's UIOutType is Destroy: no member may be used after this call.
    hub->UI().CloseUI(ui::QUITYPE::NoRewardSettlementPanel);
}

}  // namespace settlement
