/*
 * Lists all emoticons of a label on a plate that can be closed and shown again. Build assembles
 * the nodes while the root is inactive and gives the label its emoticons. Awake later turns their
 * names into the label's text, so it relies on Build having finished. The close button only
 * deactivates the root, which keeps the nodes and the text.
 */
#include "game/ShowAllFace.h"

#include <string>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"
#include "game/art/Art.h"
#include "ui/EmoticonText.h"
#include "ui/Look.h"

namespace game {

namespace {

const engine::Color kInk = ui::look::Hex(ui::look::palette::kInk);

engine::Node* Plate(engine::Node* parent, const char* name, engine::Vec2 size, engine::Vec2 at,
                    engine::Color color) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSize(size);
    node->SetLocalPosition(at);
    node->SetColor(color);
    node->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 28);
    return node;
}

}  // namespace

engine::Node* ShowAllFace::Build(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("ShowAllFace");
    // Must come before the component is added: Awake waits for the first activation, and it
    // dereferences label, which is still null at this point.
    root->SetActive(false);
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* view = root->AddComponent<ShowAllFace>();

    ui::look::Mask(root)->SetAlpha(0.55f);
    engine::Node* bg = Plate(root, "bg", {960, 700}, {0, 60}, {1, 0.965f, 0.933f, 1});
    engine::Node* title = bg->CreateChild("title");
    title->SetSize({700, 90});
    title->SetLocalPosition({-60, 260});
    title->SetColor(kInk);
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    titleText->SetFontSize(52);
    titleText->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    auto* repair = title->AddComponent<LocalizationRepair>();
    repair->Key = "EditAllFaces";
    repair->en_FontSize = 52;
    title->AddComponent<LocalizationText>();

    engine::Node* close = Plate(bg, "closeBtn", {110, 110}, {400, 270}, kInk);
    // Captures a handle instead of a raw pointer, so a press finds null once the root is gone, not
    // a dangling node.
    close->AddComponent<engine::Button>()->AddListener([h = root->Handle()] {
        if (engine::Node* n = h.Get()) n->SetActive(false);
    });
    engine::Node* cross = close->CreateChild("label");
    cross->SetSize({90, 90});
    auto* crossText = cross->AddComponent<engine::Text>("×");
    crossText->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    crossText->SetFontSize(56);
    crossText->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);

    engine::Node* faces = bg->CreateChild("faces");
    faces->SetSize({860, 420});
    faces->SetLocalPosition({0, -60});
    faces->SetColor(kInk);
    view->label = faces->AddComponent<ui::EmoticonText>();
    // Awake reads this same list back through Emoticons(), so the set given here decides which
    // faces are shown.
    view->label->SetEmoticons(art::Emoticons(assets));
    view->label->SetItemSize(190);
    view->label->SetFont(assets.GetFont("Font/NotoSans-Bold"), 40);
    return root;
}

// Builds the text once from the label's own list, so emoticons set after the first activation
// would not appear.
void ShowAllFace::Awake() {
    std::string text;
    // Names are joined without separators, each "#" marking the start of the next: "a" and "b"
    // give "#a#b". An empty list gives an empty text.
    for (const ui::EmoticonText::Emoticon& emoticon : label->Emoticons())
        text.append("#").append(emoticon.name);
    label->SetText(text);
}

}  // namespace game
