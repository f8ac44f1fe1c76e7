#include "ui/PlaceholderPanel.h"

#include <string>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace ui {

namespace {

// One class serves both builders; whether closeBtn is set decides if the panel animates and can be
// closed.
class PlaceholderPanel : public QUIBase {
  public:
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* closeBtn = nullptr;

    void OnEnter() override {
        QUIBase::OnEnter();
        if (!closeBtn) return;
        closeBtn->GetComponent<engine::Button>()->AddListener([this] {
            // The manager is asked to close the panel only after the body has shrunk. Closing at
            // once would cut the animation short, as pop-ups are marked to be destroyed on
            // leaving.
            PanelAni::CloseAni1(
                bg, mask, {},
                [type = UIType] {
                    if (QUIManager* manager = Required<QUIManager>(QUITYPEName(type))) manager->CloseUI(type);
                },
                closeBtn);
        });
        PanelAni::OpenAni1(bg, mask, closeBtn);
    }
};

// Takes no asset store, as it draws nothing, and can therefore be registered directly without a
// lambda.
engine::Node* BuildHud(engine::Node& parent) {
    engine::Node* root = parent.CreateChild(std::string(QUITYPEName(QUITYPE::TitlePanel)));
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<PlaceholderPanel>();
    panel->UIType = QUITYPE::TitlePanel;
    panel->UILevelType = QUILEVELTYPE::Main;
    // Marked to hide, while the pop-ups are marked to be destroyed.
    panel->UIOutType = QUIOUTTYPE::Hide;
    panel->SiblingIndex = 2;
    return root;
}

engine::Node* BuildPopUp(engine::Node& parent, engine::Assets& assets, QUITYPE type) {
    engine::Node* root = parent.CreateChild(std::string(QUITYPEName(type)));
    // Set before the mask is made, since look::Mask copies the root's size.
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<PlaceholderPanel>();
    panel->UIType = type;
    panel->UILevelType = QUILEVELTYPE::Pop;
    panel->UIOutType = QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 3;

    // Created before the card, so it comes first among the root's children and the card lies over
    // it.
    panel->mask = look::Mask(root);

    panel->bg = root->CreateChild("bg");
    panel->bg->SetSize({820, 560});
    auto* card = panel->bg->AddComponent<engine::Image>();
    card->SetShape(engine::ImageShape::RoundedRect, 48);
    card->SetGradient(engine::Color::ParseHex("#ffffff", engine::Color::White()),
                      engine::Color::ParseHex("#e9e4ff", engine::Color::White()));
    engine::Node* title = panel->bg->CreateChild("title");
    title->SetSize({760, 200});
    title->SetLocalPosition({0, 80});
    title->SetColor(engine::Color::ParseHex("#4b3f8f", engine::Color::White()));
    // Shows the type's own name, so a tester can tell which screen the card stands for.
    auto* label = title->AddComponent<engine::Text>(std::string(QUITYPEName(type)));
    label->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    label->SetFontSize(52);
    label->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);

    panel->closeBtn = panel->bg->CreateChild("closeBtn");
    panel->closeBtn->SetSize({360, 120});
    panel->closeBtn->SetLocalPosition({0, -160});
    auto* face = panel->closeBtn->AddComponent<engine::Image>();
    face->SetShape(engine::ImageShape::RoundedRect, 60);
    // Deep enough for the white caption (3:1 and more at its size).
    face->SetGradient(engine::Color::ParseHex("#7563e6", engine::Color::White()),
                      engine::Color::ParseHex("#4e3ac8", engine::Color::White()));
    // The button goes on the node that carries the face, and OnEnter fetches it from closeBtn
    // without a null check, so the two must stay on the same node.
    panel->closeBtn->AddComponent<engine::Button>();
    engine::Node* caption = panel->closeBtn->CreateChild("label");
    caption->SetSize({340, 110});
    auto* text = caption->AddComponent<engine::Text>("OK");
    text->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    text->SetFontSize(48);
    text->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return root;
}

}  // namespace

// Run this after the real panels have registered, because it fills only the names that are still
// free.
void RegisterPlaceholderPanels(engine::Assets& assets) {
    for (int i = 0; i < kQUITYPECount; ++i) {
        const auto type = static_cast<QUITYPE>(i);
        const std::string name(QUITYPEName(type));
        // Keeps an existing builder, and also makes a second call add nothing for names already
        // filled.
        if (assets.HasPanel(name)) continue;
        if (type == QUITYPE::TitlePanel) {
            assets.RegisterPanel(name, BuildHud);
        } else {
            // The type is captured by value, so each builder keeps its own. The asset store is
            // captured by reference and must outlive the registration.
            assets.RegisterPanel(
                name, [&assets, type](engine::Node& parent) { return BuildPopUp(parent, assets, type); });
        }
    }
}

}  // namespace ui
