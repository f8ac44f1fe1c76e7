// The look of the money settlement, drawn in code. Pictures an artist may supply later are
// named here by their resource paths.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "settlement/MultiplierStrip.h"
#include "settlement/SettlementPanel.h"
#include "ui/TitleLook.h"

namespace settlement {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;

// Badges of the two smallest multipliers.
const std::vector<std::string> kSpecialMutiPictures{"Sprites/Settlement/specialMuti0",
                                                    "Sprites/Settlement/specialMuti1"};

constexpr engine::Vec2 kCardSize{920, 1300};
constexpr float kCellWidth = 150;
constexpr float kRewardY = 330;

engine::Node* Holder(engine::Node* parent, std::string name, engine::Vec2 position) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetLocalPosition(position);
    return node;
}

void CoinBurst(engine::Node* node, int count) {
    auto* fx = node->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = fx->Settings();
    s.bursts = {{0, count}};
    s.speed = {350, 800};
    s.startSize = {18, 34};
    s.lifetime = {0.7f, 1.2f};
    s.colorA = Hex(palette::kGoldLight);
    s.colorB = Hex("#fff4c2");
    s.gravity = {0, -900};
}

void BuildMachine(SettlementPanel& panel, engine::Assets& assets) {
    engine::Node* machine =
        ui::look::Card(panel.bg, "machineObj", {840, 210}, Hex("#ff7b54"), Hex("#d8342c"), 40);
    machine->SetLocalPosition({0, -40});
    panel.machineObj = machine;

    engine::Node* window = machine->CreateChild("rollWindow");
    window->SetSize({5 * kCellWidth, 160});
    window->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 28);
    window->SetColor(Hex("#fff6e0"));
    window->AddComponent<engine::RectMask>();

    panel.rollBar = window->CreateChild("rollBar");
    panel.rollBar->SetSize({kCellWidth * static_cast<float>(panel.m_mults.size()), 150});
    panel.rollBar->AddComponent<MultiplierStrip>()->Build(panel.m_mults, kCellWidth, assets);

    // The centre cell is the drawn one: a gold frame marks it.
    engine::Node* marker = machine->CreateChild("centreMarker");
    marker->SetSize({kCellWidth + 14, 178});
    auto* frame = marker->AddComponent<engine::Image>();
    frame->SetShape(engine::ImageShape::RoundedRect, 26);
    frame->SetBorder(10, Hex(palette::kGoldLight));
    marker->SetColor(engine::Color::White());
    frame->SetGradient(engine::Color::White().WithAlpha(0), engine::Color::White().WithAlpha(0.15f));

    panel.specialImg = machine->CreateChild("specialImg");
    panel.specialImg->SetSize({150, 70});
    panel.specialImg->SetLocalPosition({330, 110});
    panel.specialImg->SetLocalRotation(-12);
    auto* badge = panel.specialImg->AddComponent<engine::Image>();
    badge->SetShape(engine::ImageShape::RoundedRect, 35);
    badge->SetGradient(Hex("#8ef0ff"), Hex("#2a9df4"));
    ui::look::Label(panel.specialImg, "lucky", "LUCKY", assets, 34, {130, 56}, engine::Color::White());
    panel.specialImg->SetActive(false);
    panel.specialMutis = kSpecialMutiPictures;
}

void BuildButtons(SettlementPanel& panel, engine::Assets& assets) {
    engine::Node* doublePar = Holder(panel.bg, "doublePar", {0, -255});
    panel.doubleBtn = ui::look::PillButton(doublePar, "doubleBtn", {600, 150}, Hex(palette::kGreenLight),
                                           Hex(palette::kGreenDark));
    // Children by index: video, free, audit video, audit free.
    const char* keys[] = {"MultiplyVideo", "MultiplyFree", "DoubleVideo", "DoubleFree"};
    const bool video[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        engine::Node* variant = panel.doubleBtn->CreateChild(std::string("variant") + std::to_string(i));
        variant->SetSize({600, 150});
        const float textShift = video[i] ? 40.0f : 0.0f;
        engine::Node* label = ui::look::LocalizedLabel(
            variant, "label", keys[i], assets, 54, {video[i] ? 440.0f : 540.0f, 110}, engine::Color::White());
        label->SetLocalPosition({textShift, 4});
        if (video[i]) {
            engine::Node* icon = variant->CreateChild("videoIcon");
            icon->SetSize({86, 64});
            icon->SetLocalPosition({-215, 4});
            icon->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 16);
            engine::Node* lens = icon->CreateChild("lens");
            lens->SetSize({34, 34});
            lens->SetColor(Hex(palette::kGreenDark));
            lens->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
        }
    }

    engine::Node* noThanksPar = Holder(panel.bg, "noThanksPar", {0, -400});
    panel.noThanksBtn = noThanksPar->CreateChild("noThanksBtn");
    panel.noThanksBtn->SetSize({420, 90});
    panel.noThanksBtn->SetRaycastTarget(true);
    panel.noThanksBtn->AddComponent<engine::Button>();
    ui::look::LocalizedLabel(panel.noThanksBtn, "label", "NoThanks", assets, 42, {400, 80},
                             Hex(palette::kGreyDark));
}

void BuildBoxBar(SettlementPanel& panel, engine::Assets& assets) {
    panel.boxBarEntirety = Holder(panel.bg, "boxBarEntirety", {0, -540});
    ui::look::LocalizedLabel(panel.boxBarEntirety, "title", "NextBoxProgress", assets, 36, {560, 50},
                             Hex(palette::kInk))
        ->SetLocalPosition({0, 48});
    engine::Node* track = panel.boxBarEntirety->CreateChild("track");
    track->SetSize({600, 46});
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetShape(engine::ImageShape::RoundedRect, 23);
    track->SetColor(Hex("#e9d9c6"));
    track->AddComponent<engine::RectMask>();
    panel.boxPlanRect = track->CreateChild("boxPlanRect");
    panel.boxPlanRect->SetSize({600, 46});
    auto* fill = panel.boxPlanRect->AddComponent<engine::Image>();
    fill->SetShape(engine::ImageShape::RoundedRect, 23);
    fill->SetGradient(Hex(palette::kGoldLight), Hex(palette::kGoldDark));
    panel.boxPlanText =
        ui::look::Label(track, "boxPlanText", "0%", assets, 32, {200, 44}, Hex(palette::kInk));
    engine::Node* chest = panel.boxBarEntirety->CreateChild("chest");
    chest->SetSize({84, 72});
    chest->SetLocalPosition({340, 0});
    auto* chestImage = chest->AddComponent<engine::Image>();
    chestImage->SetShape(engine::ImageShape::RoundedRect, 14);
    chestImage->SetGradient(Hex("#c9803b"), Hex("#8a4b1c"));
    chestImage->SetBorder(6, Hex(palette::kGoldLight));
}

}  // namespace

engine::Node* BuildSettlementPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("SettlementPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<SettlementPanel>();
    panel->UIType = ui::QUITYPE::SettlementPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 5;
    panel->assets = &assets;

    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Card(root, "bg", kCardSize, Hex(palette::kCream), Hex(palette::kPeach), 60);
    panel->bg->SetLocalPosition({0, 20});

    ui::look::LocalizedLabel(panel->bg, "title", "SettlementTitle", assets, 72, {820, 110},
                             Hex(palette::kBerry))
        ->SetLocalPosition({0, 540});

    panel->rotateLight = ui::look::Rays(panel->bg, "rotateLight", 640, Hex("#ffd36b").WithAlpha(0.9f));
    panel->rotateLight->SetLocalPosition({0, kRewardY});

    // Three coins, the currency picture of the payout.
    panel->moneyTra = Holder(panel->bg, "moneyTra", {0, kRewardY});
    panel->moneyTra->SetSize({300, 220});
    ui::look::Coin(panel->moneyTra, "coinLeft", 130, "$", assets)->SetLocalPosition({-80, -25});
    ui::look::Coin(panel->moneyTra, "coinRight", 130, "$", assets)->SetLocalPosition({80, -25});
    ui::look::Coin(panel->moneyTra, "coinTop", 150, "$", assets)->SetLocalPosition({0, 35});

    engine::Node* effectPar = Holder(panel->bg, "effectPar", {0, kRewardY});
    panel->effect = effectPar->CreateChild("effect");
    CoinBurst(panel->effect, 60);

    panel->text = ui::look::Label(panel->bg, "text", "+0", assets, 110, {820, 140}, Hex("#ff9a2e"));
    panel->text->SetLocalPosition({0, 130});
    panel->text->GetComponent<engine::Text>()->SetOutline(6, engine::Color::White());

    BuildMachine(*panel, assets);
    BuildButtons(*panel, assets);
    BuildBoxBar(*panel, assets);

    // Coins that fly to the HUD's counter after the credit; outside the body, which shrinks
    // away while they fly.
    panel->flyEffect = Holder(root, "flyEffect", {0, kRewardY + 20});
    for (int i = 0; i < 3; ++i) {
        engine::Node* group = panel->flyEffect->CreateChild("coins" + std::to_string(i));
        group->SetLocalPosition({(i - 1) * 70.0f, (i % 2) * 40.0f});
        engine::Node* trail = group->CreateChild("trail");
        CoinBurst(trail, 14);
        ui::look::Coin(group, "coin", 90, "$", assets);
    }
    panel->flyEffect->SetActive(false);
    return root;
}

}  // namespace settlement
