// The look of the reward pop-ups, from the art catalogue's pictures.
#include "rewards/RewardsLook.h"

#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "rewards/GetAllPanel.h"
#include "rewards/GetAmazonPanel.h"
#include "rewards/GetDebrisPanel.h"
#include "rewards/GetUsdPanel.h"
#include "ui/Look.h"

namespace rewards {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;
namespace art = ui::look::art;

// The default card; the fragment and all-rewards pop-ups pass their own larger sizes.
constexpr engine::Vec2 kCard{860, 1000};
// Shared by the rays, the reward picture and the burst, so that they stay centred on one another;
// move them together.
constexpr float kRewardY = 160;
// The rays stay clear of the title, so it keeps its contrast.
constexpr float kRaysDiameter = 440;
// Outer size of the bar's frame; the channel in which the fill moves is smaller by the inset on
// each side.
constexpr engine::Vec2 kBar{640, 56};
constexpr float kMaskOpacity = 0.82f;
constexpr const char* kGiftCard = "Sprites/Icons/giftcard";

// Four entries, as in kPrizeNames. The fragment pop-up receives both lists, the all-rewards pop-up
// only the pictures.
const std::vector<std::string> kPrizePictures{"Sprites/Prize/phone", "Sprites/Prize/handbag",
                                              "Sprites/Prize/console", "Sprites/Prize/vacuum"};
const std::vector<std::string> kPrizeNames{"PrizeName0", "PrizeName1", "PrizeName2", "PrizeName3"};

// Creates the full-screen root and sets the fields every reward panel needs. Panel can be any
// component type that has these members. The mask is the first child, so whatever the builders add
// to the root afterwards lies over it.
template <class Panel>
Panel* Root(engine::Node& parent, ui::QUITYPE kind, engine::Assets& assets, int rank) {
    engine::Node* root = parent.CreateChild(std::string(ui::QUITYPEName(kind)));
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<Panel>();
    panel->UIType = kind;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    // A new panel per showing: RewardPopUp never clears its confirmed flag, so a panel built on it
    // would ignore every confirmation if it were shown a second time.
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = rank;
    panel->assets = &assets;
    panel->mask = ui::look::Mask(root, kMaskOpacity);
    return panel;
}

engine::Node* Title(engine::Node* bg, const char* key, engine::Assets& assets, float y) {
    engine::Node* title =
        ui::look::LocalizedLabel(bg, "title", key, assets, 72, {760, 110}, Hex(palette::kBerry));
    title->SetLocalPosition({0, y});
    return title;
}

// The text starts empty because the amount is not known when the panel is built.
engine::Node* Amount(engine::Node* parent, engine::Assets& assets, float y) {
    engine::Node* text = ui::look::Label(parent, "getTimeText", "", assets, 84, {760, 120}, Hex("#ff9a2e"));
    text->SetLocalPosition({0, y});
    // A dark edge: the orange amount hardly reads on white.
    text->GetComponent<engine::Text>()->SetOutline(6, Hex(palette::kInk));
    return text;
}

engine::Node* ConfirmButton(engine::Node* parent, engine::Assets& assets, float y) {
    engine::Node* button = ui::look::PictureButton(parent, "confirmBtn", art::kButtonGreen, assets,
                                                   {420, 140}, art::kButtonSlice);
    button->SetLocalPosition({0, y});
    engine::Node* label =
        ui::look::LocalizedLabel(button, "label", "Claim", assets, 56, {340, 100}, engine::Color::White());
    label->SetLocalPosition({0, 6});
    label->GetComponent<engine::Text>()->SetOutline(3, Hex(palette::kInk));
    return button;
}

// The parts of a bar its builder hands back. Caption and track both hang from holder, so moving
// holder moves the whole bar.
struct Bar {
    engine::Node* holder;
    engine::Node* fill;
    engine::Node* text;
};

// A balance bar: its caption above, a fill that slides (or, with fillAmount, is cut) in a
// channel, and the numbers over it.
Bar BalanceBar(engine::Node* parent, const char* captionKey, engine::Assets& assets, float y,
               bool fillAmount) {
    engine::Node* holder = parent->CreateChild("bar");
    holder->SetLocalPosition({0, y});
    ui::look::LocalizedLabel(holder, "caption", captionKey, assets, 38, {640, 56}, Hex(palette::kInk))
        ->SetLocalPosition({0, 62});
    engine::Node* track =
        ui::look::Picture(holder, "track", art::kBarFrame, assets, kBar, art::kBarFrameSlice);
    engine::Node* channel = track->CreateChild("channel");
    // The inset is taken off both ends: an inset of 8, for instance, would leave a channel of 624
    // by 40.
    channel->SetSize({kBar.x - 2 * art::kBarInset, kBar.y - 2 * art::kBarInset});
    // Clips the fill to the channel. Without it, a fill slid to the left by BarFillX would show
    // outside the frame.
    channel->AddComponent<engine::RectMask>();
    // As large as the channel, so at x 0 it covers it fully and at minus its own width it is out
    // of sight.
    engine::Node* fill =
        ui::look::Picture(channel, "progressBar", art::kBarFill, assets, channel->Size(), art::kBarFillSlice);
    // In this mode the picture stays in place and its visible share grows from 0, so the bar
    // starts empty.
    if (fillAmount) fill->GetComponent<engine::Image>()->SetFill(engine::FillMethod::Horizontal, 0);
    engine::Node* text =
        ui::look::Label(track, "progressBarText", "", assets, 32, {420, 44}, engine::Color::White());
    // Readable over the gold fill and the dark channel alike.
    text->GetComponent<engine::Text>()->SetOutline(3, Hex(palette::kInk));
    return {holder, fill, text};
}

// Gives the node a particle system with one burst of count coins at time 0, which PlayEffect can
// start. Gravity bends the paths within the lifetime: a coin shot straight up at 850 slows by 900
// a second, peaks after about 0.94 s and falls again if it lives the full 1.2 s.
void CoinBurst(engine::Node* node, int count, const char* picture, engine::Assets& assets) {
    auto* fx = node->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = fx->Settings();
    s.texture = assets.GetTexture(picture);
    s.bursts = {{0, count}};
    s.speed = {350, 850};
    s.startSize = {26, 46};
    s.lifetime = {0.7f, 1.2f};
    s.gravity = {0, -900};
}

// Positions on the card count from its centre, which sits 40 above the root's, so kRewardY puts
// the reward 200 above the middle of the panel.
engine::Node* Card(engine::Node* root, engine::Assets& assets, engine::Vec2 size = kCard) {
    engine::Node* bg = ui::look::Dialog(root, "bg", size, assets);
    bg->SetLocalPosition({0, 40});
    return bg;
}

}  // namespace

// Everything but the mask starts on the card and so takes part in its entrance. The money picture
// is also the one that flies: StartFlight moves it from the card to the panel before hiding the
// card, and it would vanish with the card if that order were reversed.
engine::Node* BuildGetUsdPanel(engine::Node& parent, engine::Assets& assets) {
    auto* panel = Root<GetUsdPanel>(parent, ui::QUITYPE::GetUsdPanel, assets, 7);
    panel->bg = Card(panel->GetNode(), assets);
    Title(panel->bg, "RewardTitle", assets, 410);
    panel->rotateLight = ui::look::Rays(panel->bg, "rotateLight", kRaysDiameter, assets);
    panel->rotateLight->SetLocalPosition({0, kRewardY});
    panel->flyTra = ui::look::Picture(panel->bg, "flyTra", "Sprites/Icons/money", assets, {230, 230});
    panel->flyTra->SetLocalPosition({0, kRewardY});
    // A child of the card, not of the money picture, so this burst stays behind when the picture
    // flies off.
    panel->effect = panel->bg->CreateChild("effect");
    panel->effect->SetLocalPosition({0, kRewardY});
    CoinBurst(panel->effect, 50, art::kFlyingCoin, assets);
    // The two trails hang from the flying picture and travel with it.
    for (int i = 0; i < 2; ++i) {
        engine::Node* trail = panel->flyTra->CreateChild("trail" + std::to_string(i));
        CoinBurst(trail, 12, art::kFlyingCoin, assets);
        panel->flyEffect.push_back(trail);
    }
    panel->getTimeText = Amount(panel->bg, assets, -20);
    const Bar bar = BalanceBar(panel->bg, "CashGoal", assets, -190, false);
    panel->progressBar = bar.fill;
    panel->progressBarText = bar.text;
    panel->confirmBtn = ConfirmButton(panel->bg, assets, -370);
    panel->flyHides = {panel->bg};
    return panel->GetNode();
}

// Unlike the dollar pop-up, the picture shown and the pictures that fly are separate nodes: the
// large card stays on the body and is hidden with it, while a group of five small ones makes the
// flight.
engine::Node* BuildGetAmazonPanel(engine::Node& parent, engine::Assets& assets) {
    auto* panel = Root<GetAmazonPanel>(parent, ui::QUITYPE::GetAmazonPanel, assets, 7);
    panel->bg = Card(panel->GetNode(), assets);
    Title(panel->bg, "RewardTitle", assets, 410);
    panel->rotateLight = ui::look::Rays(panel->bg, "rotateLight", kRaysDiameter, assets);
    panel->rotateLight->SetLocalPosition({0, kRewardY});
    engine::Node* card = ui::look::Picture(panel->bg, "card", kGiftCard, assets, {240, 240});
    card->SetLocalPosition({0, kRewardY});
    panel->getTimeText = Amount(panel->bg, assets, -20);
    const Bar bar = BalanceBar(panel->bg, "AmazonCardPoints", assets, -190, false);
    panel->progressBar = bar.fill;
    panel->progressBarText = bar.text;
    panel->confirmBtn = ConfirmButton(panel->bg, assets, -370);
    // The coins that fly to the gift-card counter, fanned over the card.
    panel->flyTra = panel->bg->CreateChild("flyTra");
    panel->flyTra->SetLocalPosition({0, kRewardY});
    // Spreads the five around the group's centre in a zigzag: i = 0 lands at (-92, -15), i = 1 at
    // (-46, 15), i = 2 at (0, -15) and i = 4 at (92, -15).
    for (int i = 0; i < 5; ++i) {
        ui::look::Picture(panel->flyTra, "coin" + std::to_string(i), kGiftCard, assets, {110, 110})
            ->SetLocalPosition({(i - 2) * 46.0f, (i % 2) * 30.0f - 15});
    }
    // Hidden at first so that it does not cover the large card. StartFlight only changes its
    // parent and does not make it visible.
    panel->flyTra->SetActive(false);
    panel->flyHides = {panel->bg};
    return panel->GetNode();
}

// Same plan as the other single rewards on a card 80 taller, which makes room for the prize's name
// between the picture and the amount. The rays are 40 wider and sit 30 higher together with the
// picture.
engine::Node* BuildGetDebrisPanel(engine::Node& parent, engine::Assets& assets) {
    auto* panel = Root<GetDebrisPanel>(parent, ui::QUITYPE::GetDebrisPanel, assets, 7);
    panel->bg = Card(panel->GetNode(), assets, {860, 1080});
    Title(panel->bg, "PrizeFragment", assets, 450);
    panel->rotateLight = ui::look::Rays(panel->bg, "rotateLight", kRaysDiameter + 40, assets);
    panel->rotateLight->SetLocalPosition({0, kRewardY + 30});
    panel->flyTra = panel->bg->CreateChild("flyTra");
    panel->flyTra->SetLocalPosition({0, kRewardY + 30});
    panel->showImg = panel->flyTra->CreateChild("showImg");
    // Left without a picture, since the prize is not known at build time; debrisSprites holds the
    // candidates.
    panel->showImg->AddComponent<engine::Image>();
    panel->showImg->SetLocalScale(0.7f);
    panel->debrisSprites = kPrizePictures;
    panel->debrisTextKeys = kPrizeNames;
    // The first name only gives the label a valid key to start with; debrisTextKeys holds the full
    // list.
    panel->debrisTextImg = ui::look::LocalizedLabel(panel->bg, "debrisTextImg", kPrizeNames[0], assets, 46,
                                                    {760, 70}, Hex(palette::kInk));
    panel->debrisTextImg->SetLocalPosition({0, -20});
    panel->getTimeText = Amount(panel->bg, assets, -110);
    // The only bar here that is cut instead of slid, so its progress is a fill share from 0 to 1
    // and not a position from BarFillX.
    const Bar bar = BalanceBar(panel->bg, "DebrisProgress", assets, -260, true);
    panel->progressBar = bar.fill;
    panel->progressBarText = bar.text;
    panel->confirmBtn = ConfirmButton(panel->bg, assets, -420);
    panel->flyHideObjs = {panel->bg};
    return panel->GetNode();
}

// Shows three rewards at once. The card holds the resting points and the box, while the moving
// slots live in a layer of their own above it, so they can travel without being tied to the card's
// children. It ranks one above the single-reward pop-ups.
engine::Node* BuildGetAllPanel(engine::Node& parent, engine::Assets& assets) {
    auto* panel = Root<GetAllPanel>(parent, ui::QUITYPE::GetAllPanel, assets, 8);
    engine::Node* root = panel->GetNode();
    panel->bg = Card(root, assets, {960, 1000});
    engine::Node* title = Title(panel->bg, "BoxRewardsTitle", assets, 390);
    panel->amazonSprite = kGiftCard;
    panel->debrisSprites = kPrizePictures;

    // Slots 0 and 2 rest on the sides, the money in the middle; the box sits below them.
    const engine::Vec2 points[4] = {{-290, 120}, {0, 150}, {290, 120}, {0, -150}};
    // Four points but three slots: indices 0 to 2 match the slots, and index 3 carries the box.
    for (int i = 0; i < 4; ++i) {
        engine::Node* point = panel->bg->CreateChild("finallyPointTra" + std::to_string(i));
        point->SetLocalPosition(points[i]);
        point->SetSize({10, 10});
        panel->finallyPointTra.push_back(point);
    }
    ui::look::Picture(panel->finallyPointTra[3], "box", "Sprites/Box/box_open", assets, {260, 260});

    // Created after the card, so the slots are drawn over it and over the box.
    panel->flyPar = root->CreateChild("flyPar");
    for (int i = 0; i < 3; ++i) {
        // In the slot's own units: the slot is shown at about 0.4 (0.6 for the money).
        engine::Node* slot = panel->flyPar->CreateChild("flyTra" + std::to_string(i));
        // At a scale of 0.4 the slot shows 256 units wide, at 0.6 it shows 384. Sizes, offsets and
        // outlines below are chosen large for that reason.
        slot->SetSize({640, 640});
        engine::Node* light = ui::look::Rays(slot, "rotateLight", 640, assets);
        panel->rotateLight.push_back(light);
        // All three slots start with the gift-card picture, whatever reward they will show.
        engine::Node* display = ui::look::Picture(slot, "display", kGiftCard, assets, {320, 320});
        engine::Node* text =
            ui::look::Label(display, "text", "", assets, 96, {720, 140}, engine::Color::White());
        // The display ends 160 below its centre; the label covers -180 to -320, just under the
        // picture and still inside the slot.
        text->SetLocalPosition({0, -250});
        // Scaled with the slot, 9 becomes 3.6 at 0.4 and 5.4 at 0.6.
        text->GetComponent<engine::Text>()->SetOutline(9, Hex(palette::kInk));
        panel->flyTra.push_back(slot);
    }
    panel->moneyBoom = panel->finallyPointTra[1]->CreateChild("moneyBoom");
    CoinBurst(panel->moneyBoom, 60, art::kFlyingCoin, assets);

    panel->confirmBtn = ConfirmButton(panel->bg, assets, -380);
    // Only the title, not the whole card as in the single rewards: the resting points and the box
    // are children of the card and would disappear with it.
    panel->flyHides = {title};
    // These factories make the flying copies on demand under the node given at the call. The ones
    // that load pictures hold assets by reference, so it has to outlive the panel.
    panel->flyMoney = [&assets](engine::Node* parent) {
        return ui::look::Picture(parent, "flyMoney", "Sprites/Icons/money", assets, {200, 200});
    };
    panel->flyAmazon = [&assets](engine::Node* parent) {
        // An empty group as the handle, so moving one node moves all five pictures. They lie from
        // x -72 to 72, every second one raised by 24.
        engine::Node* group = parent->CreateChild("flyAmazon");
        for (int i = 0; i < 5; ++i)
            ui::look::Picture(group, "coin" + std::to_string(i), kGiftCard, assets, {96, 96})
                ->SetLocalPosition({(i - 2) * 36.0f, (i % 2) * 24.0f});
        return group;
    };
    // Returns an Image without a picture; the prize varies, so the caller has to supply it.
    panel->flyDebris = [](engine::Node* parent) {
        engine::Node* copy = parent->CreateChild("flyDebris");
        copy->AddComponent<engine::Image>();
        return copy;
    };
    // Above everything of the pop-up: the HUD counters the rewards fly into.
    panel->tempPar = root->CreateChild("tempPar");
    return root;
}

}  // namespace rewards
