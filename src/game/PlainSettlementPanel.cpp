/*
 * Shows the end of a level without a reward and leads on to the next one. Build creates the node
 * tree and stores the nodes that the later steps animate or fill. OnEnter hooks up the button,
 * picks a face, counts the level and starts the animations. A press runs Get, which plays the
 * closing animation and passes Continue to it as a callback; Continue advances the level and
 * closes the panel. The flag m_isAccounts, raised on entry and dropped by the first press, lets a
 * single press through.
 */
#include "game/PlainSettlementPanel.h"

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShapeTextures.h"
#include "engine/gfx/Text.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "game/art/Art.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/TitleLook.h"

namespace game {

namespace {

engine::Node* Label(engine::Node* parent, const char* name, const char* text, engine::Assets& assets,
                    int size, engine::Vec2 box) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSize(box);
    auto* label = node->AddComponent<engine::Text>(text);
    label->SetFont(assets.GetFont("Font/Arial Black"));
    label->SetFontSize(size);
    label->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return node;
}

}  // namespace

engine::Node* PlainSettlementPanel::Build(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("NoRewardSettlementPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<PlainSettlementPanel>();
    panel->UIType = ui::QUITYPE::NoRewardSettlementPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 5;

    // The dimmer also keeps touches off the board below.
    panel->mask = ui::look::Mask(root);

    panel->bg = root->CreateChild("bg");
    panel->bg->SetSize({860, 980});
    panel->bg->SetLocalPosition({0, 40});
    auto* card = panel->bg->AddComponent<engine::Image>();
    card->SetShape(engine::ImageShape::RoundedRect, 56);
    card->SetGradient(engine::Color::ParseHex("#fff7ec", engine::Color::White()),
                      engine::Color::ParseHex("#ffe2f0", engine::Color::White()));
    card->SetBorder(8, engine::Color::ParseHex("#ffb3d1", engine::Color::White()));

    panel->rotateLight = panel->bg->CreateChild("rotateLight");
    panel->rotateLight->SetSize({560, 560});
    panel->rotateLight->SetLocalPosition({0, 110});
    panel->rotateLight->AddComponent<engine::Image>(engine::SoftDotTexture());
    panel->rotateLight->SetColor({1.0f, 0.85f, 0.45f, 0.6f});

    engine::Node* title = Label(panel->bg, "title", "LEVEL COMPLETE!", assets, 64, {780, 120});
    title->SetLocalPosition({0, 400});
    title->SetColor(engine::Color::ParseHex("#ff5f8f", engine::Color::White()));

    panel->emojiPar = panel->bg->CreateChild("emojiPar");
    panel->emojiPar->SetLocalPosition({0, 100});
    // Gets no size or texture here: both depend on the face that OnEnter picks.
    panel->emojiImg = panel->emojiPar->CreateChild("emojiImg");
    panel->emojiImg->AddComponent<engine::Image>();
    panel->emojiSprites = art::HappyFaces(assets);

    panel->getBtn = panel->bg->CreateChild("getBtn");
    panel->getBtn->SetSize({520, 150});
    panel->getBtn->SetLocalPosition({0, -330});
    auto* face = panel->getBtn->AddComponent<engine::Image>();
    face->SetShape(engine::ImageShape::RoundedRect, 75);
    face->SetGradient(engine::Color::ParseHex("#7be07b", engine::Color::White()),
                      engine::Color::ParseHex("#2fb15a", engine::Color::White()));
    panel->getBtn->AddComponent<engine::Button>();
    Label(panel->getBtn, "label", "CONTINUE", assets, 56, {480, 130});
    return root;
}

// Expects the nodes stored by Build and a live GameManager::Instance, which is used without a null
// check.
void PlainSettlementPanel::OnEnter() {
    QUIBase::OnEnter();
    GameManager& hub = *GameManager::Instance;
    Set(hub.Prefs(), PrefKeys::IntoSettlement, 1);
    // The returned token is kept because Get needs it to take this listener off again.
    getListener_ = getBtn->GetComponent<engine::Button>()->AddListener([this] { Get(); });

    // Without faces the upper bound below would be -1 and there would be nothing to index, so the
    // image stays bare.
    if (!emojiSprites.empty()) {
        auto* image = emojiImg->GetComponent<engine::Image>();
        // The bound is the last valid index: with 5 faces the call is Range(0, 4).
        const int pick = hub.Rand().Range(0, static_cast<int>(emojiSprites.size()) - 1);
        image->SetTexture(emojiSprites[static_cast<size_t>(pick)]);
        // The native size comes from the texture, so it has to follow SetTexture.
        image->SetNativeSize();
        emojiImg->SetLocalScale(1.3f);
    }
    hub.Ports().sound->PlaySFX("get");
    // The leading :: is needed because the member Get() hides the free preference function of that
    // name. Today's count and the overall count both rise by one on each entry.
    Set(hub.Prefs(), PrefKeys::TodayReels, ::Get(hub.Prefs(), PrefKeys::TodayReels) + 1);
    Set(hub.Prefs(), PrefKeys::Reels, ::Get(hub.Prefs(), PrefKeys::Reels) + 1);
    m_isAccounts = true;
    // Set before the hook fires, so that handlers reading panelType already find None.
    hub.panelType = PanelType::None;
    hub.SetTopAct.Fire();
    // One full turn takes 5 seconds and repeats without end (-1). The linear ease keeps the speed
    // constant, so no pause shows where one turn joins the next.
    GetWorld()
        ->Tweens()
        .Rotate(rotateLight, -360.0f, 5.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    ui::PanelAni::OpenAni3(bg, mask, getBtn);
}

void PlainSettlementPanel::Get() {
    // The button can be pressed again while the panel is closing; without this check a second
    // press would start another close and could skip a level.
    if (!m_isAccounts) return;
    m_isAccounts = false;
    GameManager::Instance->Ports().sound->PlaySFX("click");
    // Scales the parent, which shrinks the face along with it and leaves the 1.3 scale on emojiImg
    // alone.
    GetWorld()->Tweens().Scale(emojiPar, 0.0f, 0.3f);
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { getBtn->GetComponent<engine::Button>()->RemoveListener(getListener_); },
        [this] { Continue(); }, getBtn);
}

// Reached through the callback that Get hands to CloseAni1, not straight from the press.
void PlainSettlementPanel::Continue() {
    GameManager& hub = *GameManager::Instance;
    hub.btnClick = false;
    hub.NextLevel();
    hub.UI().CloseUI(ui::QUITYPE::NoRewardSettlementPanel);
}

}  // namespace game
