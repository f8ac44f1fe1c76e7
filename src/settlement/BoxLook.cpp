// The look of the treasure-box screen, from the art catalogue's pictures.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "settlement/BoxAnimation.h"
#include "settlement/BoxPanel.h"
#include "ui/Look.h"

namespace settlement {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;

constexpr int kBoxes = 3;
constexpr float kBoxSize = 300;
constexpr float kColumn = 320;
constexpr float kBoxY = 70;
constexpr engine::Vec2 kPill{280, 110};

const std::vector<std::string> kPrizePictures{"Sprites/Prize/phone", "Sprites/Prize/handbag",
                                              "Sprites/Prize/console", "Sprites/Prize/vacuum"};

// Stars and coins flying out of an opening box.
void Burst(engine::Node* node, engine::Assets& assets) {
    auto* fx = node->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = fx->Settings();
    s.texture = assets.GetTexture("Sprites/Particles/star");
    s.bursts = {{0, 36}};
    s.speed = {450, 950};
    s.startSize = {26, 48};
    s.endSizeFactor = {0.4f, 0.7f};
    s.lifetime = {0.6f, 1.1f};
    s.spin = {-360, 360};
    s.colorA = Hex(palette::kGoldLight);
    s.colorB = Hex("#fff4c2");
    s.gravity = {0, -1100};
    s.drag = 0.6f;
    engine::Node* coins = node->CreateChild("coins");
    auto* coinFx = coins->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& c = coinFx->Settings();
    c = s;
    c.texture = assets.GetTexture(ui::look::art::kFlyingCoin);
    c.bursts = {{0.05f, 14}};
    c.colorA = c.colorB = engine::Color::White();
    c.direction = {30, 150};
    c.spin = {0, 0};
}

// The reward a box reveals: three slots in the order of the record's, each a picture
// with its amount or fragment name below.
engine::Node* BuildDisplay(engine::Node* holder, engine::Assets& assets) {
    engine::Node* display = holder->CreateChild("display");
    display->SetLocalPosition({0, kBoxY});
    // A dark plate keeps the amounts readable over the glowing box.
    display->SetSize({290, 500});
    display->SetColor(Hex(palette::kInk).WithAlpha(0.82f));
    display->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 40);
    const float slotY[3] = {200, 75, -135};
    for (int i = 0; i < 3; ++i) {
        engine::Node* slot = display->CreateChild("slot" + std::to_string(i));
        slot->SetLocalPosition({0, slotY[i]});
        slot->AddComponent<engine::Image>();
        // In the slot's scaled space (about 0.3): the label's own scale undoes the slot's,
        // and it sits below the picture.
        engine::Node* label =
            ui::look::Label(slot, "text", "", assets, 40, {300, 56}, engine::Color::White());
        label->SetLocalPosition({0, -200});
        label->GetComponent<engine::Text>()->SetOutline(4, Hex(palette::kInk));
    }
    return display;
}

engine::Node* Pill(engine::Node* button, const char* picture, const char* key, bool video,
                   engine::Assets& assets) {
    engine::Node* pill =
        ui::look::Picture(button, "pill", picture, assets, kPill, ui::look::art::kButtonSlice);
    pill->SetLocalPosition({0, -150});
    const float labelX = video ? 28 : 0;
    if (video)
        ui::look::Picture(pill, "video", "Sprites/Dialog/video_icon", assets, {56, 56})
            ->SetLocalPosition({-95, 4});
    engine::Node* label = ui::look::LocalizedLabel(pill, "label", key, assets, 40,
                                                   {video ? 180.0f : 230.0f, 76}, engine::Color::White());
    label->SetLocalPosition({labelX, 4});
    // White alone is too faint on the orange and green faces.
    label->GetComponent<engine::Text>()->SetOutline(3, Hex(palette::kInk));
    return pill;
}

// A see-through button over the box and its pill, so tapping either opens the box.
engine::Node* BoxButton(engine::Node* holder, std::string name, const char* picture, const char* key,
                        bool video, engine::Assets& assets) {
    engine::Node* button = holder->CreateChild(std::move(name));
    button->SetSize({kColumn - 20, 460});
    button->AddComponent<engine::Button>();
    button->SetRaycastTarget(true);
    Pill(button, picture, key, video, assets);
    return button;
}

}  // namespace

engine::Node* BuildBoxPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("BoxPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<BoxPanel>();
    panel->UIType = ui::QUITYPE::BoxPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 6;
    panel->assets = &assets;
    panel->amazonSprite = "Sprites/Icons/giftcard";
    panel->debrisSprites = kPrizePictures;

    panel->mask = ui::look::Mask(root, 0.82f);
    panel->bg = ui::look::Dialog(root, "bg", {1020, 700}, assets);
    panel->bg->SetLocalPosition({0, -40});

    panel->titleTra = ui::look::LocalizedLabel(root, "titleTra", "BoxTitle", assets, 100, {900, 140},
                                               Hex(palette::kGoldLight));
    panel->titleTra->SetLocalPosition({0, 520});
    panel->titleTra->GetComponent<engine::Text>()->SetOutline(7, Hex(palette::kInk));
    panel->subhead = ui::look::LocalizedLabel(root, "subhead", "BoxSubtitle", assets, 50, {940, 80},
                                              engine::Color::White());
    panel->subhead->SetLocalPosition({0, 400});
    panel->subhead->GetComponent<engine::Text>()->SetOutline(4, Hex(palette::kInk));

    panel->closeBtn =
        ui::look::PictureButton(root, "closeBtn", "Sprites/Dialog/btn_close", assets, {110, 110});
    panel->closeBtn->SetLocalPosition({440, 820});

    for (int i = 0; i < kBoxes; ++i) {
        engine::Node* holder = panel->bg->CreateChild("box" + std::to_string(i));
        // Low enough in the panel that an opened box's lid and its reward plate stay inside the frame.
        holder->SetLocalPosition({(i - 1) * kColumn, -20});
        engine::Node* box = BuildBox(holder, "boxSkeletons" + std::to_string(i), kBoxSize, assets);
        box->SetLocalPosition({0, kBoxY});
        panel->boxSkeletons.push_back(box);
        BuildDisplay(holder, assets);
        panel->openBtn.push_back(BoxButton(holder, "openBtn" + std::to_string(i), ui::look::art::kButtonGreen,
                                           "BoxOpenFree", false, assets));
        panel->openADBtn.push_back(BoxButton(holder, "openADBtn" + std::to_string(i),
                                             "Sprites/Dialog/btn_orange", "BoxOpenFree", true, assets));
        // Offered once the free box is open.
        panel->openADBtn.back()->SetActive(false);
        engine::Node* fx = holder->CreateChild("effect" + std::to_string(i));
        fx->SetLocalPosition({0, kBoxY + 40});
        Burst(fx, assets);
        panel->effect.push_back(fx);
    }
    return root;
}

}  // namespace settlement
