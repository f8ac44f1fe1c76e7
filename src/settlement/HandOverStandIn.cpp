/*
 * Builds and runs a simple card with one continue button, registered under the rating panel's
 * name. A tap goes from Continue through the closing animation to AfterClose, which starts the
 * next level and then closes the panel. Opening it therefore takes over the duty to advance the
 * run.
 */
#include "settlement/HandOverStandIn.h"

#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Renderer.h"
#include "game/GameManager.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"

namespace settlement {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;

engine::Node* Build(engine::Node& parent, engine::Assets& assets, ui::QUITYPE kind, const char* titleKey) {
    engine::Node* root = parent.CreateChild(std::string(ui::QUITYPEName(kind)));
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<HandOverStandIn>();
    panel->UIType = kind;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 6;
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", {820, 560}, assets);
    ui::look::LocalizedLabel(panel->bg, "title", titleKey, assets, 64, {720, 120}, Hex(palette::kBerry))
        ->SetLocalPosition({0, 130});
    panel->closeBtn = ui::look::PictureButton(panel->bg, "closeBtn", ui::look::art::kButtonGreen, assets,
                                              {480, 140}, ui::look::art::kButtonSlice);
    panel->closeBtn->SetLocalPosition({0, -110});
    ui::look::LocalizedLabel(panel->closeBtn, "label", "Continue", assets, 54, {420, 110},
                             engine::Color::White());
    return root;
}

}  // namespace

void HandOverStandIn::OnEnter() {
    QUIBase::OnEnter();
    listener_ = closeBtn->GetComponent<engine::Button>()->AddListener([this] { Continue(); });
    m_isAccounts = true;
    ui::PanelAni::OpenAni1(bg, mask);
}

// m_isAccounts is set on entry and cleared by the first tap, so tapping again during the closing
// animation cannot start another level.
void HandOverStandIn::Continue() {
    if (!m_isAccounts) return;
    m_isAccounts = false;
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { closeBtn->GetComponent<engine::Button>()->RemoveListener(listener_); },
        [this] { AfterClose(); });
}

void HandOverStandIn::AfterClose() {
    game::GameManager& hub = *game::GameManager::Instance;
    // Copied before NextLevel, so the CloseUI call no longer reads the panel's own field.
    const ui::QUITYPE kind = UIType;
    hub.NextLevel();
    hub.UI().CloseUI(kind);
}

void RegisterHandOverStandIns(engine::Assets& assets) {
    // The builder keeps a reference to assets, which must outlive the registration.
    assets.RegisterPanel("FiveStarPanel", [&assets](engine::Node& parent) {
        return Build(parent, assets, ui::QUITYPE::FiveStarPanel, "RateTitle");
    });
}

}  // namespace settlement
