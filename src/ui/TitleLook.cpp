/*
 * Builds the shared pieces of the drawn look: labels, cards, buttons, coins, rays and input masks.
 * Each builder creates a child under the given parent and returns it at its default position, so
 * the caller places it. Text goes through one setup helper, which keeps font, alignment and
 * fitting the same in plain and localised labels. ApplyPicture works the other way round and
 * replaces a drawn look with a texture when one exists.
 */
#include "ui/TitleLook.h"

#include "engine/Node.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShapeTextures.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"

namespace ui::look {

namespace {

constexpr const char* kHeavyFont = "Font/Arial Black";
constexpr int kRayCount = 12;

// Reuses a Text component the node already has, so it never adds a second one.
engine::Text* SetUpText(engine::Node* node, engine::Assets& assets, int size, engine::Vec2 box,
                        engine::Color color) {
    node->SetSize(box);
    node->SetColor(color);
    auto* text = node->GetComponent<engine::Text>();
    if (!text) text = node->AddComponent<engine::Text>();
    text->SetFont(assets.GetFont(kHeavyFont));
    text->SetFontSize(size);
    // The text may shrink to a third of its size to fit the box, in whole numbers: 46 gives a
    // floor of 15.
    text->SetBestFit(true, size / 3);
    text->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return text;
}

}  // namespace

// Text that cannot be parsed as a colour gives white instead of an error.
engine::Color Hex(std::string_view hex) {
    return engine::Color::ParseHex(hex, engine::Color::White());
}

engine::Node* Label(engine::Node* parent, std::string name, std::string_view text, engine::Assets& assets,
                    int size, engine::Vec2 box, engine::Color color) {
    engine::Node* node = parent->CreateChild(std::move(name));
    SetUpText(node, assets, size, box, color)->SetText(text);
    return node;
}

engine::Node* LocalizedLabel(engine::Node* parent, std::string name, std::string key, engine::Assets& assets,
                             int size, engine::Vec2 box, engine::Color color) {
    engine::Node* node = parent->CreateChild(std::move(name));
    SetUpText(node, assets, size, box, color);
    auto* repair = node->AddComponent<LocalizationRepair>();
    // Key and size are set before LocalizationText is added, so that component finds them filled
    // in whenever it first looks.
    repair->Key = std::move(key);
    repair->en_FontSize = size;
    node->AddComponent<LocalizationText>();
    // The localised label sets its own size; keep the fit floor relative to it.
    node->GetComponent<engine::Text>()->SetBestFit(true, size / 3);
    return node;
}

// The returned node draws nothing itself. Its children are the shadow and then the face, so
// content the caller adds afterwards appears on top of both.
engine::Node* Card(engine::Node* parent, std::string name, engine::Vec2 size, engine::Color top,
                   engine::Color bottom, float radius) {
    engine::Node* card = parent->CreateChild(std::move(name));
    card->SetSize(size);
    engine::Node* shadow = card->CreateChild("shadow");
    shadow->SetSize(size + engine::Vec2{24, 24});
    shadow->SetLocalPosition({0, -14});
    shadow->SetColor({0.25f, 0.12f, 0.05f, 0.22f});
    // The shadow is 12 larger on each side, and adding the same 12 to the radius keeps its corners
    // parallel to the face's.
    shadow->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, radius + 12);
    engine::Node* face = card->CreateChild("face");
    face->SetSize(size);
    auto* image = face->AddComponent<engine::Image>();
    image->SetShape(engine::ImageShape::RoundedRect, radius);
    image->SetGradient(top, bottom);
    return card;
}

engine::Node* PillButton(engine::Node* parent, std::string name, engine::Vec2 size, engine::Color top,
                         engine::Color bottom) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetSize(size);
    auto* image = node->AddComponent<engine::Image>();
    // Half the height makes the ends full half circles: a button 96 high gets a radius of 48, and
    // a square one becomes a disc.
    image->SetShape(engine::ImageShape::RoundedRect, size.y / 2);
    image->SetGradient(top, bottom);
    image->SetBorder(6, engine::Color::White().WithAlpha(0.75f));
    node->AddComponent<engine::Button>();
    // Lets the node itself receive the taps that its Button component needs.
    node->SetRaycastTarget(true);
    return node;
}

// The parts scale with the diameter, so a coin looks the same at any size. At 96 the rim is about
// 6.7 wide, the inner disc about 63 across and the symbol's font size 48.
engine::Node* Coin(engine::Node* parent, std::string name, float diameter, std::string_view symbol,
                   engine::Assets& assets) {
    engine::Node* coin = parent->CreateChild(std::move(name));
    coin->SetSize({diameter, diameter});
    auto* image = coin->AddComponent<engine::Image>();
    image->SetShape(engine::ImageShape::Circle);
    image->SetGradient(Hex(palette::kGoldLight), Hex(palette::kGoldDark));
    image->SetBorder(diameter * 0.07f, Hex("#c97c0c"));
    engine::Node* inner = coin->CreateChild("inner");
    inner->SetSize({diameter * 0.66f, diameter * 0.66f});
    inner->SetColor(engine::Color::White().WithAlpha(0.35f));
    inner->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
    engine::Node* mark = Label(coin, "symbol", symbol, assets, static_cast<int>(diameter * 0.5f),
                               {diameter * 0.8f, diameter * 0.7f}, Hex("#a75f00"));
    mark->SetLocalPosition({0, 0});
    return coin;
}

engine::Node* Rays(engine::Node* parent, std::string name, float diameter, engine::Color color) {
    engine::Node* rays = parent->CreateChild(std::move(name));
    rays->SetSize({diameter, diameter});
    engine::Node* glow = rays->CreateChild("glow");
    glow->SetSize({diameter * 0.8f, diameter * 0.8f});
    glow->SetColor(color);
    glow->AddComponent<engine::Image>(engine::SoftDotTexture());
    for (int i = 0; i < kRayCount; ++i) {
        engine::Node* ray = rays->CreateChild("ray" + std::to_string(i));
        ray->SetSize({diameter * 0.09f, diameter * 0.5f});
        // With the pivot in the middle of its short lower edge, each ray turns about the centre of
        // the node and reaches outwards by half the diameter.
        ray->SetPivot({0.5f, 0.0f});
        // Twelve rays give steps of 30 degrees, from 0 to 330.
        ray->SetLocalRotation(i * 360.0f / kRayCount);
        // Scales the given alpha instead of replacing it: a colour at 0.6 gives rays at 0.33,
        // fainter than the glow.
        ray->SetColor(color.WithAlpha(color.a * 0.55f));
        auto* image = ray->AddComponent<engine::Image>();
        image->SetShape(engine::ImageShape::RoundedRect, diameter * 0.045f);
        image->SetGradient(engine::Color::White(), engine::Color::White().WithAlpha(0.0f));
    }
    return rays;
}

// Lays an invisible sheet over the whole panel that takes the taps not caught by anything above
// it. Create it before the panel's content, or it covers the buttons, and after the panel has its
// size, which is copied here.
engine::Node* Mask(engine::Node* panelRoot) {
    engine::Node* mask = panelRoot->CreateChild("mask");
    mask->SetAnchors({0, 0}, {1, 1});
    mask->SetSize(panelRoot->Size());
    mask->AddComponent<engine::Image>();
    mask->SetRaycastTarget(true);
    // Alpha 0 hides the sheet, while the raycast flag still makes it a target.
    mask->SetColor(engine::Color::Black().WithAlpha(0));
    return mask;
}

// A null node, an empty path or a missing texture leaves the drawn look as it was, so pictures are
// optional.
void ApplyPicture(engine::Node* node, const std::string& path, engine::Assets& assets) {
    if (!node || path.empty()) return;
    engine::TexturePtr texture = assets.GetTexture(path);
    if (!texture) return;
    auto* image = node->GetComponent<engine::Image>();
    if (!image) image = node->AddComponent<engine::Image>();
    // The drawn shape and gradient are dropped and the node's colour goes back to white, so
    // neither cuts nor tints the picture.
    image->SetShape(engine::ImageShape::None);
    image->ClearGradient();
    image->SetTexture(std::move(texture));
    node->SetColor(engine::Color::White());
    // Hides every direct child, because glyphs and inner discs belong to the drawn look. Labels
    // placed on the node disappear too, so text that must stay visible belongs beside it.
    for (size_t i = 0; i < node->ChildCount(); ++i) node->Child(i)->SetActive(false);
}

}  // namespace ui::look
