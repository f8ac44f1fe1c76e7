/*
 * Builds interface nodes from a few shared recipes, so that the screens get the same font, fit and
 * picture handling. The label makers go through one text setup, while the buttons, dialogs and
 * rays are all pictures with something added or preset. The Apply functions work on nodes that
 * already exist, replacing what their image shows and leaving size and children alone. Every maker
 * returns the new node, already attached to its parent, for the caller to position.
 */
#include "ui/Look.h"

#include <algorithm>

#include "engine/ColorContrast.h"
#include "engine/Node.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"

namespace ui::look {

namespace {

constexpr const char* kHeavyFont = "Font/Arial Black";

// Reuses a text component already on the node, or adds one. The best-fit floor is a third of the
// size, so 60 can shrink to 20. The outline grows with the size but never drops below 2: size 56
// gets 4, while size 20 would get about 1.4 and is raised to 2.
engine::Text* SetUpText(engine::Node* node, engine::Assets& assets, int size, engine::Vec2 box,
                        engine::Color color) {
    node->SetSize(box);
    node->SetColor(color);
    auto* text = node->GetComponent<engine::Text>();
    if (!text) text = node->AddComponent<engine::Text>();
    text->SetFont(assets.GetFont(kHeavyFont));
    text->SetFontSize(size);
    text->SetBestFit(true, size / 3);
    text->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // Light text carries a dark edge, so it reads on the bright buttons and pictures too.
    if (engine::RelativeLuminance(color) > 0.6f)
        text->SetOutline(std::max(2.0f, static_cast<float>(size) / 14), Hex(palette::kInk));
    return text;
}

}  // namespace

engine::Color Hex(std::string_view hex) {
    return engine::Color::ParseHex(hex, engine::Color::White());
}

engine::Node* Label(engine::Node* parent, std::string name, std::string_view text, engine::Assets& assets,
                    int size, engine::Vec2 box, engine::Color color) {
    engine::Node* node = parent->CreateChild(std::move(name));
    SetUpText(node, assets, size, box, color)->SetText(text);
    return node;
}

// Sets no string itself, unlike Label: the key goes to the repair component and the localisation
// components supply the text.
engine::Node* LocalizedLabel(engine::Node* parent, std::string name, std::string key, engine::Assets& assets,
                             int size, engine::Vec2 box, engine::Color color) {
    engine::Node* node = parent->CreateChild(std::move(name));
    SetUpText(node, assets, size, box, color);
    auto* repair = node->AddComponent<LocalizationRepair>();
    repair->Key = std::move(key);
    repair->en_FontSize = size;
    node->AddComponent<LocalizationText>();
    // The localised label sets its own size; keep the fit floor relative to it.
    node->GetComponent<engine::Text>()->SetBestFit(true, size / 3);
    // Returned without a position, like the other makers' nodes.
    return node;
}

engine::Node* Picture(engine::Node* parent, std::string name, const std::string& path, engine::Assets& assets,
                      engine::Vec2 size, engine::Borders slice) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetSize(size);
    auto* image = node->AddComponent<engine::Image>(assets.GetTexture(path));
    image->SetSliceBorders(slice);
    return node;
}

engine::Node* PictureButton(engine::Node* parent, std::string name, const std::string& path,
                            engine::Assets& assets, engine::Vec2 size, engine::Borders slice) {
    engine::Node* node = Picture(parent, std::move(name), path, assets, size, slice);
    node->AddComponent<engine::Button>();
    // Picture leaves this flag alone, so a button has to ask for touches itself.
    node->SetRaycastTarget(true);
    return node;
}

engine::Node* Dialog(engine::Node* parent, std::string name, engine::Vec2 size, engine::Assets& assets) {
    // The 80 unit borders keep the frame's corners at their own size while the middle stretches to
    // the dialog.
    return Picture(parent, std::move(name), "Sprites/Dialog/frame", assets, size, {80, 80, 80, 80});
}

engine::Node* Rays(engine::Node* parent, std::string name, float diameter, engine::Assets& assets) {
    return Picture(parent, std::move(name), "Sprites/Settlement/light_rays", assets, {diameter, diameter});
}

engine::Node* Mask(engine::Node* panelRoot, float opacity) {
    engine::Node* mask = panelRoot->CreateChild("mask");
    mask->SetAnchors({0, 0}, {1, 1});
    mask->SetSize(panelRoot->Size());
    const engine::Color scale = engine::Color::White().WithAlpha(opacity);
    // Both gradient ends are the same, so the gradient acts as a constant factor on the node's own
    // alpha. With opacity 0.8, a fade to 1.0 shows as 0.8 and a fade to 0.78 as about 0.62.
    mask->AddComponent<engine::Image>()->SetGradient(scale, scale);
    // Set while the mask is still fully transparent, so touches are held back from the start of
    // the fade and not only once it is dark.
    mask->SetRaycastTarget(true);
    mask->SetColor(engine::Color::Black().WithAlpha(0));
    return mask;
}

namespace {

// The node's image made a plain, untinted picture, ready for a texture.
engine::Image& PlainImage(engine::Node& node) {
    // Shape, gradient and node colour are all reset, because each of them would otherwise still
    // alter the picture put on afterwards. The node's previous tint is lost.
    auto* image = node.GetComponent<engine::Image>();
    if (!image) image = node.AddComponent<engine::Image>();
    image->SetShape(engine::ImageShape::None);
    image->ClearGradient();
    node.SetColor(engine::Color::White());
    return *image;
}

}  // namespace

void ApplyMaterial(engine::Node* node, const std::string& material, engine::Assets& assets) {
    // A null node or an empty name makes this a no-op, so callers can pass optional ones without
    // checking.
    if (!node || material.empty()) return;
    PlainImage(*node).SetMaterial(assets.GetMaterial(material));
}

void ApplyPicture(engine::Node* node, const std::string& path, engine::Assets& assets) {
    if (!node || path.empty()) return;
    // The texture is fetched before the image is touched. Clearing first would leave a blank white
    // node whenever the picture is absent.
    engine::TexturePtr texture = assets.GetTexture(path);
    if (!texture) return;
    PlainImage(*node).SetTexture(std::move(texture));
}

}  // namespace ui::look
