// The look of the HUD, drawn in code. Pictures an artist may supply come in by the resource
// paths named here.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "game/art/Art.h"
#include "ui/TitleLook.h"
#include "ui/TitlePanel.h"

namespace ui {

namespace {

using look::Hex;
namespace palette = look::palette;

// Picture paths end in 0 to 5, one for each of these.
constexpr int kCurrencyCount = 6;
constexpr int kKeyIcons = 7;
// Shared height of the top row, so the buttons and counters there move together when it changes.
constexpr float kTopY = 850;

// The stem must include its separator: "Sprites/Hud/coin_" gives "Sprites/Hud/coin_0" up to
// "Sprites/Hud/coin_5".
std::vector<std::string> PerCurrency(const std::string& stem) {
    std::vector<std::string> paths;
    for (int i = 0; i < kCurrencyCount; ++i) paths.push_back(stem + std::to_string(i));
    return paths;
}

// Makes a bare node without a picture or a size of its own. Left at the default position it adds
// no offset, so its children can use the same coordinates as their siblings outside the group.
engine::Node* Group(engine::Node* parent, std::string name, engine::Vec2 position = {}) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetLocalPosition(position);
    return node;
}

engine::Node* RoundButton(engine::Node* parent, std::string name, std::string_view glyph,
                          engine::Assets& assets, engine::Vec2 position) {
    // PillButton rounds by half the height, so a square of 110 gets a radius of 55 and comes out
    // as a circle.
    engine::Node* button =
        look::PillButton(parent, std::move(name), {110, 110}, Hex("#ffffff"), Hex("#ffe9d2"));
    button->SetLocalPosition(position);
    look::Label(button, "glyph", glyph, assets, 60, {90, 90}, Hex(palette::kInk));
    return button;
}

// The settings button's three bars.
engine::Node* MenuButton(engine::Node* parent, std::string name, engine::Vec2 position) {
    engine::Node* button =
        look::PillButton(parent, std::move(name), {110, 110}, Hex("#ffffff"), Hex("#ffe9d2"));
    button->SetLocalPosition(position);
    for (int i = 0; i < 3; ++i) {
        engine::Node* bar = button->CreateChild("bar" + std::to_string(i));
        bar->SetSize({56, 10});
        // Gives offsets of 18, 0 and -18; with bars 10 high that leaves gaps of 8 between them.
        bar->SetLocalPosition({0, (1 - i) * 18.0f});
        bar->SetColor(Hex(palette::kInk));
        bar->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 5);
    }
    return button;
}

// A counter pill: child 0 is the counter text; the icon sits on its left end.
engine::Node* Counter(engine::Node* parent, std::string name, engine::Assets& assets, engine::Vec2 position) {
    engine::Node* button =
        look::PillButton(parent, std::move(name), {330, 96}, Hex("#fffaf2"), Hex("#ffe6cc"));
    button->SetLocalPosition(position);
    // The text is created before callers attach the icon and the effect, which is what keeps it at
    // child index 0. Adding another child ahead of it would break lookups by that index.
    engine::Node* value = look::Label(button, "value", "0", assets, 46, {220, 80}, Hex(palette::kInk));
    // Shifted right to clear the icon: the 220 wide box spans -75 to 145, while a 96 wide icon at
    // -140 ends at -92.
    value->SetLocalPosition({35, 0});
    return button;
}

// Returns the icon unplaced at its parent's origin; the caller moves it onto the counter's left
// end.
engine::Node* CardIcon(engine::Node* parent, std::string name, engine::Assets& assets) {
    engine::Node* icon = parent->CreateChild(std::move(name));
    icon->SetSize({96, 70});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetShape(engine::ImageShape::RoundedRect, 14);
    image->SetGradient(Hex("#ffb347"), Hex("#ff7a00"));
    image->SetBorder(4, engine::Color::White());
    look::Label(icon, "a", "a", assets, 50, {60, 60}, engine::Color::White());
    return icon;
}

engine::Node* GiftIcon(engine::Node* parent, std::string name) {
    engine::Node* icon = parent->CreateChild(std::move(name));
    icon->SetSize({100, 100});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetShape(engine::ImageShape::RoundedRect, 18);
    image->SetGradient(Hex("#ff8ab3"), Hex("#e0447c"));
    // The strip has the full height of the square, and as a child it moves and hides with the
    // icon.
    engine::Node* ribbon = icon->CreateChild("ribbon");
    ribbon->SetSize({22, 100});
    ribbon->SetColor(Hex(palette::kGoldLight));
    ribbon->AddComponent<engine::Image>();
    return icon;
}

// Adds a particle system and sets its values, replacing any default burst list with a single
// entry. The node's own position decides where the particles start, so callers place the node
// first.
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
    // Created before the other parts so that it is drawn behind them.
    panel.bg = root->CreateChild("bg");
    panel.bg->SetSize({1080, 300});
    panel.bg->SetLocalPosition({0, 810});
    // Fades from a little over half opaque to fully transparent, so the bar has no hard lower
    // edge.
    panel.bg->AddComponent<engine::Image>()->SetGradient(Hex("#ffffff").WithAlpha(0.55f),
                                                         Hex("#ffffff").WithAlpha(0.0f));

    panel.gameObj = Group(root, "gameObj");
    panel.settingBtn = MenuButton(panel.gameObj, "settingBtn", {-465, kTopY});
    // The return button takes exactly the same spot as the settings button. Each has its own
    // group, so one can be switched off while the other shows; with both active they overlap.
    panel.returnObj = Group(root, "returnObj");
    panel.returnBtn = RoundButton(panel.returnObj, "returnBtn", "<", assets, {-465, kTopY});

    panel.layout = Group(root, "layout");
    // Both counters hang under this one node, so they can be moved or re-parented together. The
    // groups above them add no offset, so the counter positions read like root coordinates.
    panel.moneyAmazonReturnPar = Group(panel.layout, "moneyAmazonReturnPar");
    panel.moneyBtn = Counter(panel.moneyAmazonReturnPar, "moneyBtn", assets, {-130, kTopY});
    panel.moneyFlyTarget = look::Coin(panel.moneyBtn, "moneyFlyTarget", 96, "$", assets);
    panel.moneyFlyTarget->SetLocalPosition({-140, 0});
    // Sits at the coin's offset, so the burst comes out of the coin and not out of the middle of
    // the pill.
    panel.moneyEffect = Group(panel.moneyBtn, "moneyEffect", {-140, 0});
    Burst(panel.moneyEffect);
    // The pills are 330 wide: the money one spans -295 to 35 and this one 70 to 400. The card icon
    // sticks out to 47, which still leaves 12 units between them.
    panel.cardBtn = Counter(panel.moneyAmazonReturnPar, "cardBtn", assets, {235, kTopY});
    panel.amazonFlyTarget = CardIcon(panel.cardBtn, "amazonFlyTarget", assets);
    panel.amazonFlyTarget->SetLocalPosition({-140, 0});
    panel.amazonEffect = Group(panel.cardBtn, "amazonEffect", {-140, 0});
    Burst(panel.amazonEffect);

    // One step below the top row, at 720, because the card counter already reaches to 400 in the
    // row above.
    panel.awardExplainBtn = RoundButton(root, "awardExplainBtn", "?", assets, {465, kTopY - 130});

    panel.titleText = look::Label(root, "titleText", "", assets, 64, {600, 90}, Hex(palette::kInk));
    panel.titleText->SetLocalPosition({0, 700});
    // Label adds a Text component to the node it returns, so the result needs no null check here.
    panel.titleText->GetComponent<engine::Text>()->SetShadow({0, -4}, engine::Color{0.4f, 0.2f, 0.1f, 0.25f});
}

void BuildSideButtons(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    // The glow group comes before the button at the same position, so the rays lie behind it. At
    // 220 across against the button's 170, about 25 units show on each side. Being a sibling, it
    // can be hidden without hiding the button.
    panel.cashOutObj = Group(root, "cashOutObj", {-420, 580});
    look::Rays(panel.cashOutObj, "glow", 220, Hex("#ffe27a").WithAlpha(0.6f));
    panel.cashOutBtn = look::PillButton(root, "cashOutBtn", {170, 170}, Hex("#fff2c2"), Hex("#ffc35c"));
    panel.cashOutBtn->SetLocalPosition({-420, 580});
    panel.cashOutLogo = look::Coin(panel.cashOutBtn, "cashOutLogo", 96, "$", assets);
    panel.cashOutLogo->SetLocalPosition({0, 18});
    // These are paths and no picture is loaded here; the index in the list matches the number at
    // the end of the path.
    panel.cashOutSprites = PerCurrency("Sprites/Hud/coin_");
    panel.cashOutText =
        look::LocalizedLabel(root, "cashOutText", "CashOut", assets, 34, {200, 50}, Hex(palette::kInk));
    // The caption hangs on the root and not on the button, so moving or hiding the button leaves
    // it where it is.
    panel.cashOutText->SetLocalPosition({-420, 480});

    panel.debrisReturnPar = Group(root, "debrisReturnPar");
    panel.prizeCenterBtn =
        look::PillButton(panel.debrisReturnPar, "prizeCenterBtn", {170, 170}, Hex("#ffe0ef"), Hex("#ff9cc4"));
    // Mirrors the cash-out button at -420, at the same height.
    panel.prizeCenterBtn->SetLocalPosition({420, 580});
    panel.debrisFlyTarget = GiftIcon(panel.prizeCenterBtn, "debrisFlyTarget");
    panel.debrisFlyTarget->SetLocalPosition({0, 18});
    // Unlike the cash-out caption, this label is a child of its button and follows it.
    look::LocalizedLabel(panel.prizeCenterBtn, "label", "PrizeCenter", assets, 30, {160, 40},
                         Hex(palette::kInk))
        ->SetLocalPosition({0, -60});
}

void BuildBoxBar(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    panel.boxBarEntirety = Group(root, "boxBarEntirety", {0, 590});
    engine::Node* track = panel.boxBarEntirety->CreateChild("track");
    track->SetSize({380, 40});
    track->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 20);
    track->SetColor(Hex("#e9d9c6"));
    // Clips the children to the 380 by 40 track. The fill has the same size, so moving it left by
    // 190, for example, leaves half of the bar filled.
    track->AddComponent<engine::RectMask>();
    panel.boxPlanRect = track->CreateChild("boxPlanRect");
    panel.boxPlanRect->SetSize({380, 40});
    auto* fill = panel.boxPlanRect->AddComponent<engine::Image>();
    fill->SetShape(engine::ImageShape::RoundedRect, 20);
    fill->SetGradient(Hex(palette::kGoldLight), Hex(palette::kGoldDark));
    // Added after the fill so that the percentage stays readable on top of it.
    panel.boxPlanText = look::Label(track, "boxPlanText", "0%", assets, 28, {160, 36}, Hex(palette::kInk));
    // Attached to the outer group because the track would clip it: at height 44 the 44 high box
    // starts at 22, and the track ends at 20.
    look::LocalizedLabel(panel.boxBarEntirety, "title", "BoxProgress", assets, 30, {380, 44},
                         Hex(palette::kInk))
        ->SetLocalPosition({0, 44});
}

void BuildKeys(TitlePanel& panel, engine::Node* root) {
    panel.keysBoard = Group(root, "keysBoard", {0, 500});
    engine::Node* plate = panel.keysBoard->CreateChild("plate");
    plate->SetSize({560, 70});
    plate->SetColor(engine::Color::White().WithAlpha(0.6f));
    plate->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 35);
    for (int i = 0; i < kKeyIcons; ++i) {
        engine::Node* key = panel.keysBoard->CreateChild("key" + std::to_string(i));
        key->SetSize({60, 60});
        key->AddComponent<engine::Image>(game::art::KeyTexture());
        // Centres the row for any icon count: with 7 icons the offsets run from -216 to 216 in
        // steps of 72. The 60 wide icons then end at 246, inside the plate's 280.
        key->SetLocalPosition({(i - (kKeyIcons - 1) / 2.0f) * 72, 0});
        // Stored from left to right, so keys[i] is the icon named "key" plus i. In the board's
        // child list it sits at i + 1, because the plate is child 0.
        panel.keys.push_back(key);
    }
}

void BuildFaces(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    // The start face and the game face are separate groups under the root, so each can be shown or
    // hidden as a whole.
    panel.startPanel = Group(root, "startPanel");
    panel.startTextTra = look::LocalizedLabel(panel.startPanel, "startTextTra", "StartTip", assets, 52,
                                              {900, 90}, Hex(palette::kInk));
    panel.startTextTra->SetLocalPosition({0, -700});

    panel.gamePanel = Group(root, "gamePanel");
    // The hint button is the game face's first child, so a level that used up its hints
    // gets it back when the next level's first drag shows the game face.
    panel.tipBtn = look::PillButton(panel.gamePanel, "tipBtn", {300, 120}, Hex("#fff6a8"), Hex("#ffc93c"));
    panel.tipBtn->SetLocalPosition({330, -760});
    engine::Node* bulb = panel.tipBtn->CreateChild("bulb");
    bulb->SetSize({64, 64});
    // The bulb spans -127 to -63 and the label's box -55 to 125, so they do not touch inside the
    // 300 wide button.
    bulb->SetLocalPosition({-95, 0});
    bulb->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
    bulb->SetColor(engine::Color::White());
    look::LocalizedLabel(panel.tipBtn, "label", "HintButton", assets, 44, {180, 90}, Hex(palette::kInk))
        ->SetLocalPosition({35, 0});
}

void BuildCarouselAndShare(TitlePanel& panel, engine::Node* root, engine::Assets& assets) {
    engine::Node* window = root->CreateChild("cutWindow");
    window->SetSize({200, 110});
    window->SetLocalPosition({-420, 380});
    // The window is 200 wide, equal to the tile spacing, so one tile fills it at each stop and its
    // neighbours are clipped.
    window->AddComponent<engine::RectMask>();
    panel.cutObj = window->CreateChild("cutObj");
    // The last glyph repeats the first. With the strip moved to -800 the window shows the same
    // picture as at 0, so a loop can jump back without a visible change. The loop below counts to
    // 5 and must match this list.
    const char* glyphs[] = {"$", "iP", "LV", "NS", "$"};
    for (int i = 0; i < 5; ++i) {
        engine::Node* tile = panel.cutObj->CreateChild("cut" + std::to_string(i));
        tile->SetSize({180, 100});
        tile->SetLocalPosition({i * 200.0f, 0});
        auto* image = tile->AddComponent<engine::Image>();
        image->SetShape(engine::ImageShape::RoundedRect, 24);
        image->SetGradient(Hex("#ffffff"), Hex("#ffd9b0"));
        look::Label(tile, "glyph", glyphs[i], assets, 56, {160, 90}, Hex(palette::kBerry));
    }

    engine::Node* fissionPar = Group(root, "fissionPar", {420, 380});
    panel.fissionBtn = look::PillButton(fissionPar, "fissionBtn", {170, 110}, Hex("#b8f0ff"), Hex("#3cb4f0"));
    // Starts empty and is the button's first child; its text has to be filled in later.
    look::Label(panel.fissionBtn, "balance", "", assets, 34, {150, 50}, engine::Color::White())
        ->SetLocalPosition({0, -8});
    panel.fissionSprites = PerCurrency("Sprites/Hud/share_");
}

}  // namespace

// Builds the whole HUD under one root and returns that root, with the TitlePanel component on it
// holding pointers to the parts. The helpers run in drawing order, so parts built later lie above
// earlier ones where they overlap.
engine::Node* BuildTitlePanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("TitlePanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<TitlePanel>();
    panel->UIType = QUITYPE::TitlePanel;
    panel->UILevelType = QUILEVELTYPE::Main;
    // Closing parks the panel instead of destroying it, so the node pointers and the state of its
    // parts are still there when it opens again.
    panel->UIOutType = QUIOUTTYPE::Hide;
    // Rank 2 puts it at child position 1 of the main layer, above a panel of rank 1.
    panel->SiblingIndex = 2;
    // The panel keeps a plain pointer, so the assets object must outlive it.
    panel->assets = &assets;
    BuildTopBar(*panel, root, assets);
    BuildSideButtons(*panel, root, assets);
    BuildBoxBar(*panel, root, assets);
    BuildKeys(*panel, root);
    BuildFaces(*panel, root, assets);
    BuildCarouselAndShare(*panel, root, assets);
    return root;
}

void InstallTitlePanel(engine::Assets& assets) {
    // The name must equal the one QUITYPEName gives for this kind, because the manager asks its
    // loader for panels by that name.
    assets.RegisterPanel("TitlePanel",
                         [&assets](engine::Node& parent) { return BuildTitlePanel(parent, assets); });
}

}  // namespace ui
