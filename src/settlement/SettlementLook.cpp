// The look of the money settlement, from the art catalogue's pictures.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "settlement/MultiplierStrip.h"
#include "settlement/SettlementPanel.h"
#include "ui/Look.h"

namespace settlement {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;

// Badges of the two smallest multipliers.
const std::vector<std::string> kSpecialMutiPictures{"Sprites/Settlement/badge_mult_0",
                                                    "Sprites/Settlement/badge_mult_1"};

constexpr engine::Vec2 kCardSize{920, 1300};
constexpr float kCellWidth = 150;
constexpr float kRewardY = 305;
// Dimmed like the other pop-ups although the settlement fades its dimmer all the way in.
constexpr float kMaskOpacity = 0.78f;

engine::Node* Holder(engine::Node* parent, std::string name, engine::Vec2 position) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetLocalPosition(position);
    return node;
}

void CoinBurst(engine::Node* node, int count, engine::Assets& assets) {
    auto* fx = node->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = fx->Settings();
    s.texture = assets.GetTexture(ui::look::art::kFlyingCoin);
    s.bursts = {{0, count}};
    s.speed = {350, 800};
    s.startSize = {22, 40};
    s.lifetime = {0.7f, 1.2f};
    s.colorA = engine::Color::White();
    s.colorB = Hex("#fff4c2");
    s.gravity = {0, -900};
}

void BuildMachine(SettlementPanel& panel, engine::Assets& assets) {
    engine::Node* machine = ui::look::Picture(panel.bg, "machineObj", "Sprites/Settlement/machine_frame",
                                              assets, {880, 260}, {90, 70, 90, 70});
    machine->SetLocalPosition({0, -50});
    panel.machineObj = machine;

    // The frame's strip window, five cells wide; the frame's pointer marks the drawn cell.
    engine::Node* window = machine->CreateChild("rollWindow");
    window->SetSize({5 * kCellWidth, 150});
    window->AddComponent<engine::RectMask>();

    panel.rollBar = window->CreateChild("rollBar");
    panel.rollBar->SetSize({kCellWidth * static_cast<float>(panel.m_mults.size()), 150});
    panel.rollBar->AddComponent<MultiplierStrip>()->Build("Sprites/Settlement/mult_strip", assets);
    // A white ring round the centre cell, under the frame's pointer, over the dark gaps
    // between the cells; the cell itself stays as it is drawn.
    panel.landedCell = window->CreateChild("landedCell");
    panel.landedCell->SetSize({kCellWidth - 2, 146});
    auto* ring = panel.landedCell->AddComponent<engine::Image>();
    ring->SetShape(engine::ImageShape::RoundedRect, 26);
    ring->SetGradient(engine::Color::White().WithAlpha(0), engine::Color::White().WithAlpha(0));
    ring->SetBorder(9, engine::Color::White());
    panel.landedCell->SetActive(false);

    // Shown with the badge of the drawn multiplier when the strip stops on one of them.
    panel.specialImg = machine->CreateChild("specialImg");
    panel.specialImg->SetSize({170, 170});
    panel.specialImg->SetLocalPosition({340, 120});
    panel.specialImg->AddComponent<engine::Image>();
    panel.specialImg->SetActive(false);
    panel.specialMutis = kSpecialMutiPictures;
}

void BuildButtons(SettlementPanel& panel, engine::Assets& assets) {
    engine::Node* doublePar = Holder(panel.bg, "doublePar", {0, -300});
    panel.doubleBtn = doublePar->CreateChild("doubleBtn");
    panel.doubleBtn->SetSize({600, 160});
    panel.doubleBtn->AddComponent<engine::Button>();
    panel.doubleBtn->SetRaycastTarget(true);
    // Children by index: video, free, audit video, audit free; the face's mark is on its
    // left, the label in the rest.
    const char* keys[] = {"MultiplyVideo", "MultiplyFree", "DoubleVideo", "DoubleFree"};
    for (int i = 0; i < 4; ++i) {
        engine::Node* variant =
            ui::look::Picture(panel.doubleBtn, "variant" + std::to_string(i),
                              "Sprites/Settlement/btn_multiply_" + std::to_string(i), assets, {600, 160});
        engine::Node* label = ui::look::LocalizedLabel(variant, "label", keys[i], assets, 54, {390, 100},
                                                       engine::Color::White());
        label->SetLocalPosition({70, 5});
        // One line, smaller if need be: a wrap would leave a last word alone at the bottom.
        label->GetComponent<engine::Text>()->SetWrap(false);
    }

    engine::Node* noThanksPar = Holder(panel.bg, "noThanksPar", {0, -445});
    panel.noThanksBtn = ui::look::PictureButton(
        noThanksPar, "noThanksBtn", "Sprites/Settlement/btn_no_thanks", assets, {360, 90}, {45, 0, 45, 0});
    // Dark ink on the quiet, see-through pill: white would hardly show on the light body.
    ui::look::LocalizedLabel(panel.noThanksBtn, "label", "NoThanks", assets, 40, {300, 70},
                             Hex(palette::kInk));
}

void BuildBoxBar(SettlementPanel& panel, engine::Assets& assets) {
    namespace art = ui::look::art;
    panel.boxBarEntirety = Holder(panel.bg, "boxBarEntirety", {-40, -580});
    ui::look::LocalizedLabel(panel.boxBarEntirety, "title", "NextBoxProgress", assets, 36, {560, 50},
                             Hex(palette::kInk))
        ->SetLocalPosition({0, 52});
    engine::Node* track = ui::look::Picture(panel.boxBarEntirety, "track", art::kBarFrame, assets, {600, 56},
                                            art::kBarFrameSlice);
    engine::Node* channel = track->CreateChild("channel");
    channel->SetSize({600 - 2 * art::kBarInset, 56 - 2 * art::kBarInset});
    channel->AddComponent<engine::RectMask>();
    panel.boxPlanRect =
        ui::look::Picture(channel, "boxPlanRect", art::kBarFill, assets, channel->Size(), art::kBarFillSlice);
    panel.boxPlanText =
        ui::look::Label(track, "boxPlanText", "0%", assets, 30, {200, 40}, engine::Color::White());
    // Readable over the gold fill and the dark channel alike.
    panel.boxPlanText->GetComponent<engine::Text>()->SetOutline(3, Hex(palette::kInk));
    ui::look::Picture(panel.boxBarEntirety, "chest", "Sprites/Box/box_closed", assets, {120, 120})
        ->SetLocalPosition({360, 8});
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

    panel->mask = ui::look::Mask(root, kMaskOpacity);
    panel->bg = ui::look::Dialog(root, "bg", kCardSize, assets);
    panel->bg->SetLocalPosition({0, 20});

    // The rays stay inside the body, under the title.
    panel->rotateLight = ui::look::Rays(panel->bg, "rotateLight", 450, assets);
    panel->rotateLight->SetLocalPosition({0, kRewardY});

    ui::look::LocalizedLabel(panel->bg, "title", "SettlementTitle", assets, 72, {820, 110},
                             Hex(palette::kBerry))
        ->SetLocalPosition({0, 555});

    // The currency's three coins; the payout's currency picks the picture.
    panel->moneyTra = ui::look::Picture(panel->bg, "moneyTra", "Sprites/Hud/coins_0", assets, {240, 195});
    panel->moneyTra->SetLocalPosition({0, kRewardY});

    engine::Node* effectPar = Holder(panel->bg, "effectPar", {0, kRewardY});
    panel->effect = effectPar->CreateChild("effect");
    CoinBurst(panel->effect, 60, assets);

    panel->text = ui::look::Label(panel->bg, "text", "+0", assets, 110, {820, 140}, Hex("#ff9a2e"));
    panel->text->SetLocalPosition({0, 155});
    // A dark edge: the orange amount hardly reads on white.
    panel->text->GetComponent<engine::Text>()->SetOutline(6, Hex(palette::kInk));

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
        CoinBurst(trail, 14, assets);
        ui::look::Picture(group, "coin", ui::look::art::kFlyingCoin, assets, {90, 90});
    }
    panel->flyEffect->SetActive(false);
    return root;
}

}  // namespace settlement
