// The look of the HUD, from the art catalogue's pictures.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "hud/EdgeFade.h"
#include "hud/TitlePanel.h"
#include "ui/Look.h"

namespace ui {

namespace {

using look::Hex;
namespace palette = look::palette;

constexpr int kCurrencyCount = 6;
constexpr int kKeyIcons = 7;
constexpr float kTopY = 850;
// Where the counter plate holds its icon and its text, from the plate's centre.
constexpr float kCounterIconX = -112;
constexpr float kCounterTextX = 19;

std::vector<std::string> PerCurrency(const std::string& stem) {
    std::vector<std::string> paths;
    for (int i = 0; i < kCurrencyCount; ++i) paths.push_back(stem + std::to_string(i));
    return paths;
}

engine::Node* Group(engine::Node* parent, std::string name, engine::Vec2 position = {}) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetLocalPosition(position);
    return node;
}

engine::Node* RoundButton(engine::Node* parent, std::string name, const std::string& picture,
                          engine::Assets& assets, engine::Vec2 position) {
    engine::Node* button = look::PictureButton(parent, std::move(name), picture, assets, {140, 140});
    button->SetLocalPosition(position);
    return button;
}

// A counter plate: child 0 is the counter text; the icon sits on its left end.
engine::Node* Counter(engine::Node* parent, std::string name, engine::Assets& assets, engine::Vec2 position) {
    engine::Node* button = look::PictureButton(parent, std::move(name), "Sprites/Hud/counter_plate", assets,
                                               {320, 96}, {96, 0, 48, 0});
    button->SetLocalPosition(position);
    // Ends short of the plate's plus sign, so long local amounts shrink before they reach it.
    engine::Node* value = look::Label(button, "value", "0", assets, 46, {146, 76}, engine::Color::White());
    value->SetLocalPosition({kCounterTextX, 0});
    return button;
}

void Burst(engine::Node* node) {
    auto* fx = node->AddComponent<engine::ParticleSystem>();
    fx->Settings().bursts = {{0, 24}};
    fx->Settings().speed = {150, 420};
    fx->Settings().startSize = {10, 20};
    fx->Settings().gravity = {0, -500};
    fx->Settings().colorA = Hex(palette::kGoldLight);
    fx->Settings().colorB = engine::Color::White();
}

void BuildTopBar(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    panel.bg = root->CreateChild("bg");
    panel.bg->SetSize({1080, 300});
    panel.bg->SetLocalPosition({0, 810});
    panel.bg->AddComponent<engine::Image>()->SetGradient(Hex("#ffffff").WithAlpha(0.55f),
                                                         Hex("#ffffff").WithAlpha(0.0f));

    panel.gameObj = Group(root, "gameObj");
    panel.settingBtn =
        RoundButton(panel.gameObj, "settingBtn", "Sprites/Hud/btn_settings", assets, {-465, kTopY});
    panel.returnObj = Group(root, "returnObj");
    panel.returnBtn =
        RoundButton(panel.returnObj, "returnBtn", "Sprites/Hud/btn_return", assets, {-465, kTopY});

    panel.layout = Group(root, "layout");
    panel.moneyAmazonReturnPar = Group(panel.layout, "moneyAmazonReturnPar");
    panel.moneyBtn = Counter(panel.moneyAmazonReturnPar, "moneyBtn", assets, {-140, kTopY});
    // The currency's coin replaces the first one when the panel opens.
    panel.moneyFlyTarget =
        look::Picture(panel.moneyBtn, "moneyFlyTarget", "Sprites/Hud/coin_0", assets, {96, 96});
    panel.moneyFlyTarget->SetLocalPosition({kCounterIconX, 0});
    panel.moneyEffect = Group(panel.moneyBtn, "moneyEffect", {kCounterIconX, 0});
    Burst(panel.moneyEffect);
    panel.cardBtn = Counter(panel.moneyAmazonReturnPar, "cardBtn", assets, {215, kTopY});
    panel.amazonFlyTarget =
        look::Picture(panel.cardBtn, "amazonFlyTarget", "Sprites/Icons/giftcard", assets, {96, 96});
    panel.amazonFlyTarget->SetLocalPosition({kCounterIconX, 0});
    panel.amazonEffect = Group(panel.cardBtn, "amazonEffect", {kCounterIconX, 0});
    Burst(panel.amazonEffect);

    // Smaller than the other round buttons: it sits in the gap between the share button above
    // and the prize button below, and takes neither's touches.
    panel.awardExplainBtn =
        look::PictureButton(root, "awardExplainBtn", "Sprites/Hud/btn_explain", assets, {110, 110});
    panel.awardExplainBtn->SetLocalPosition({420, kTopY - 130});

    panel.titlePlate =
        look::Picture(root, "titlePlate", "Sprites/Hud/title_plate", assets, {520, 120}, {70, 0, 70, 0});
    panel.titlePlate->SetLocalPosition({0, 700});
    panel.titlePlate->SetActive(false);
    panel.titleText = look::Label(root, "titleText", "", assets, 64, {400, 90}, Hex(palette::kInk));
    panel.titleText->SetLocalPosition({0, 700});
    panel.titleText->GetComponent<engine::Text>()->SetShadow({0, -4}, engine::Color{0.4f, 0.2f, 0.1f, 0.25f});
}

// The prize carousel, in a window above the cash-out button; its items fade out at the
// window's edges instead of being cut there.
void BuildCarousel(TitlePanel& panel, engine::Node* cashOutBtn, engine::Assets& assets) {
    engine::Node* window = cashOutBtn->CreateChild("cutWindow");
    window->SetSize({130, 100});
    window->SetLocalPosition({0, 130});
    window->AddComponent<engine::RectMask>();
    panel.cutObj = window->CreateChild("cutObj");
    window->AddComponent<EdgeFade>()->strip = panel.cutObj;
    // Cash, three of the prizes, and cash again so the strip can jump back unseen; the
    // currency's coins replace the first picture when the panel opens.
    const char* pictures[] = {"Sprites/Hud/coins_0", "Sprites/Prize/phone", "Sprites/Prize/handbag",
                              "Sprites/Prize/console", "Sprites/Hud/coins_0"};
    const engine::Vec2 sizes[] = {{104, 84}, {126, 84}, {126, 84}, {126, 84}, {104, 84}};
    for (int i = 0; i < 5; ++i) {
        look::Picture(panel.cutObj, "cut" + std::to_string(i), pictures[i], assets, sizes[i])
            ->SetLocalPosition({i * panel.m_cutInterval, 0});
    }
}

void BuildSideButtons(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    panel.cashOutObj = Group(root, "cashOutObj", {-420, 590});
    look::Rays(panel.cashOutObj, "glow", 240, assets);
    panel.cashOutBtn = RoundButton(root, "cashOutBtn", "Sprites/Hud/btn_cashout", assets, {-420, 590});
    // The payout channels take turns on a tag across the wallet's foot.
    panel.cashOutSprites = {"Sprites/CashOut/channel_0", "Sprites/CashOut/channel_1",
                            "Sprites/CashOut/channel_2"};
    panel.cashOutLogo =
        look::Picture(panel.cashOutBtn, "cashOutLogo", panel.cashOutSprites.front(), assets, {100, 60});
    panel.cashOutLogo->SetLocalPosition({0, -62});
    // The caption and the prize carousel belong to the cash-out button, so they come and go
    // with it when the money mode switches.
    panel.cashOutText = look::LocalizedLabel(panel.cashOutBtn, "cashOutText", "CashOut", assets, 34,
                                             {190, 50}, Hex(palette::kInk));
    panel.cashOutText->SetLocalPosition({0, -125});
    BuildCarousel(panel, panel.cashOutBtn, assets);

    panel.debrisReturnPar = Group(root, "debrisReturnPar");
    panel.prizeCenterBtn =
        RoundButton(panel.debrisReturnPar, "prizeCenterBtn", "Sprites/Hud/btn_prize", assets, {420, 590});
    // Fragments fly to the trophy.
    panel.debrisFlyTarget = Group(panel.prizeCenterBtn, "debrisFlyTarget");
    look::LocalizedLabel(panel.prizeCenterBtn, "label", "PrizeCenter", assets, 34, {190, 50},
                         Hex(palette::kInk))
        ->SetLocalPosition({0, -125});
}

void BuildBoxBar(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    namespace art = look::art;
    panel.boxBarEntirety = Group(root, "boxBarEntirety", {0, 590});
    engine::Node* track =
        look::Picture(panel.boxBarEntirety, "track", art::kBarFrame, assets, {400, 56}, art::kBarFrameSlice);
    engine::Node* channel = track->CreateChild("channel");
    channel->SetSize(track->Size() - engine::Vec2{2 * art::kBarInset, 2 * art::kBarInset});
    channel->AddComponent<engine::RectMask>();
    panel.boxPlanRect =
        look::Picture(channel, "boxPlanRect", art::kBarFill, assets, channel->Size(), art::kBarFillSlice);
    panel.boxPlanText =
        look::Label(track, "boxPlanText", "0%", assets, 28, {160, 36}, engine::Color::White());
    panel.boxPlanText->GetComponent<engine::Text>()->SetOutline(3, Hex(palette::kInk));
    look::LocalizedLabel(panel.boxBarEntirety, "title", "BoxProgress", assets, 30, {380, 44},
                         Hex(palette::kInk))
        ->SetLocalPosition({0, 50});
}

void BuildKeys(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    constexpr float kKeyPitch = 86;
    panel.keysBoard = Group(root, "keysBoard", {0, 490});
    look::Picture(panel.keysBoard, "plate", "Sprites/Hud/key_board", assets,
                  {kKeyPitch * kKeyIcons + 30, 110}, {55, 0, 55, 0});
    for (int i = 0; i < kKeyIcons; ++i) {
        const engine::Vec2 place{(i - (kKeyIcons - 1) / 2.0f) * kKeyPitch, 0};
        look::Picture(panel.keysBoard, "slot" + std::to_string(i), "Sprites/Hud/key_slot", assets, {72, 72})
            ->SetLocalPosition(place);
        engine::Node* key =
            look::Picture(panel.keysBoard, "key" + std::to_string(i), "Sprites/Icons/key", assets, {72, 72});
        key->SetLocalPosition(place);
        panel.keys.push_back(key);
    }
}

void BuildFaces(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    panel.startPanel = Group(root, "startPanel");
    // Its pulse grows it to 1.2 and overshoots a little: at 760 it keeps a margin at the peak.
    panel.startTextTra = look::LocalizedLabel(panel.startPanel, "startTextTra", "StartTip", assets, 52,
                                              {760, 90}, Hex(palette::kInk));
    panel.startTextTra->SetLocalPosition({0, -700});

    panel.gamePanel = Group(root, "gamePanel");
    // The hint button is the game face's first child, so a level that used up its hints
    // gets it back when the next level's first drag shows the game face.
    panel.tipBtn = RoundButton(panel.gamePanel, "tipBtn", "Sprites/Hud/btn_hint", assets, {400, -740});
    look::LocalizedLabel(panel.tipBtn, "label", "HintButton", assets, 40, {240, 56}, Hex(palette::kInk))
        ->SetLocalPosition({0, -100});
}

void BuildShare(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    // In the top row's right corner, clear of the board.
    engine::Node* fissionPar = Group(root, "fissionPar", {455, kTopY});
    panel.fissionBtn =
        look::PictureButton(fissionPar, "fissionBtn", "Sprites/Hud/share_0", assets, {140, 140});
    // The balance goes in the picture's tag along the bottom.
    look::Label(panel.fissionBtn, "balance", "", assets, 26, {84, 30}, engine::Color::White())
        ->SetLocalPosition({0, -45});
    panel.fissionSprites = PerCurrency("Sprites/Hud/share_");

    // What a share did on the desktop, for a moment, between the HUD and the board.
    panel.shareNote = root->CreateChild("shareNote");
    panel.shareNote->SetSize({760, 64});
    panel.shareNote->SetLocalPosition({0, 375});
    panel.shareNote->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 32);
    panel.shareNote->SetColor(Hex(palette::kInk).WithAlpha(0.92f));
    look::Label(panel.shareNote, "text", "", assets, 34, {720, 56}, engine::Color::White());
    panel.shareNote->SetActive(false);
}

}  // namespace

engine::Node* BuildTitlePanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("TitlePanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<TitlePanel>();
    panel->UIType = QUITYPE::TitlePanel;
    panel->UILevelType = QUILEVELTYPE::Main;
    panel->UIOutType = QUIOUTTYPE::Hide;
    panel->SiblingIndex = 2;
    panel->assets = &assets;
    BuildTopBar(*panel, root, assets);
    BuildSideButtons(*panel, root, assets);
    BuildBoxBar(*panel, root, assets);
    BuildKeys(*panel, root, assets);
    BuildFaces(*panel, root, assets);
    BuildShare(*panel, root, assets);
    return root;
}

void InstallTitlePanel(engine::Assets& assets) {
    assets.RegisterPanel("TitlePanel",
                         [&assets](engine::Node& parent) { return BuildTitlePanel(parent, assets); });
}

}  // namespace ui
