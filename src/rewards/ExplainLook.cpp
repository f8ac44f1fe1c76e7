// The look of the explanation pop-ups, from the art catalogue's pictures.
#include <string>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "rewards/ExplainPanel.h"
#include "ui/Look.h"

namespace rewards {

namespace {

using ui::look::Hex;
namespace art = ui::look::art;
namespace palette = ui::look::palette;

constexpr engine::Vec2 kBodySize{960, 1560};
constexpr engine::Vec2 kViewport{840, 1140};
// The body text's size; headings are tagged larger.
constexpr int kTextSize = 26;

// The body, its title ribbon, the scrolling text, the contact and close buttons. Returns the
// text node, named after the screen's field.
engine::Node* BuildBody(ExplainPanel& panel, engine::Node* root, const std::string& titleKey,
                        const std::string& textField, engine::Assets& assets) {
    // Set here rather than in each builder, so the three pop-ups share the same level and out
    // type.
    panel.UILevelType = ui::QUILEVELTYPE::Pop;
    panel.UIOutType = ui::QUIOUTTYPE::Destroy;
    panel.SiblingIndex = 4;

    panel.mask = ui::look::Mask(root);
    panel.bg = ui::look::Dialog(root, "bg", kBodySize, assets);
    panel.bg->SetLocalPosition({0, -20});

    // Centred 1560 / 2 - 20 = 760 above the body's middle, the 150-high ribbon reaches 55 past the
    // top edge at 780. Its two 130 borders leave 820 - 260 = 560, the width given to the title.
    engine::Node* ribbon = ui::look::Picture(panel.bg, "ribbon", "Sprites/Dialog/title_ribbon", assets,
                                             {820, 150}, {130, 0, 130, 0});
    ribbon->SetLocalPosition({0, kBodySize.y / 2 - 20});
    ui::look::LocalizedLabel(ribbon, "title", titleKey, assets, 52, {560, 80}, engine::Color::White())
        ->SetLocalPosition({0, 10});

    panel.scrollView = panel.bg->CreateChild("scrollView");
    panel.scrollView->SetSize(kViewport);
    // The viewport spans -550 to 590 in the body, clear of the ribbon's lower edge at 685 and the
    // contact button's upper edge at -595.
    panel.scrollView->SetLocalPosition({0, 20});
    panel.scrollView->SetRaycastTarget(true);
    auto* scroll = panel.scrollView->AddComponent<engine::ScrollView>();
    scroll->SetDirections(false, true);

    // Starts at the viewport's size and becomes the scroll content below; no text is set here.
    engine::Node* field = panel.scrollView->CreateChild(textField);
    field->SetSize({kViewport.x, kViewport.y});
    field->SetColor(Hex(palette::kInk));
    auto* text = field->AddComponent<engine::Text>();
    text->SetFont(assets.GetFont("Font/NotoSans-Regular"));
    // Wrapping at the 840 width with best fit off means longer text needs more height instead of
    // smaller letters, which is why it sits in a scroll view.
    text->SetWrap(true);
    text->SetBestFit(false);
    text->SetLineSpacing(1.15f);
    text->SetAlignment(engine::HAlign::Left, engine::VAlign::Top);
    auto* repair = field->AddComponent<LocalizationRepair>();
    // The size is given to the repair component, not to the Text directly.
    repair->en_FontSize = kTextSize;
    scroll->SetContent(field);

    // The empty parent carries the position and the button stays at its origin, so moving the
    // parent moves both.
    engine::Node* contactPar = panel.bg->CreateChild("contactPar");
    contactPar->SetLocalPosition({0, -kBodySize.y / 2 + 120});
    panel.contactBtn = ui::look::PictureButton(contactPar, "contactBtn", "Sprites/Dialog/btn_blue", assets,
                                               {440, 130}, art::kButtonSlice);
    ui::look::LocalizedLabel(panel.contactBtn, "label", "ContactUs", assets, 48, {360, 90},
                             engine::Color::White())
        ->SetLocalPosition({0, 5});

    // Beside the body rather than in it, so the notch moves it by exactly its height while the
    // body springs in.
    panel.closeBtn =
        ui::look::PictureButton(root, "closeBtn", "Sprites/Dialog/btn_close", assets, {110, 110});
    // Reads the body's position, so it must come after that is set: (0, -20) plus (960 / 2 - 40,
    // 1560 / 2 - 40) gives (440, 720), 40 inside the top right corner.
    panel.closeBtn->SetLocalPosition(panel.bg->LocalPosition() +
                                     engine::Vec2{kBodySize.x / 2 - 40, kBodySize.y / 2 - 40});
    return field;
}

// Creates the design-sized root, named after its type, and puts the panel component on it. The
// component is returned because the caller fills its fields; the node comes back through root.
template <class Panel>
Panel* MakeRoot(engine::Node& parent, ui::QUITYPE type, engine::Node*& root) {
    root = parent.CreateChild(std::string(ui::QUITYPEName(type)));
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<Panel>();
    panel->UIType = type;
    return panel;
}

}  // namespace

// MakeRoot has to run first, because BuildBody writes into the panel and hangs its nodes under
// root. The text node it returns goes into the field this panel class has for it.
engine::Node* BuildCashExplainPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = nullptr;
    auto* panel = MakeRoot<CashExplainPanel>(parent, ui::QUITYPE::CashExplainPanel, root);
    panel->cashOutText = BuildBody(*panel, root, "CashExplainTitle", "cashOutText", assets);
    return root;
}

// Same steps as the cash pop-up; only the panel class, type, title key and text field differ.
engine::Node* BuildDebrisExplainPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = nullptr;
    auto* panel = MakeRoot<DebrisExplainPanel>(parent, ui::QUITYPE::DebrisExplainPanel, root);
    panel->debrisText = BuildBody(*panel, root, "DebrisExplainTitle", "debrisText", assets);
    return root;
}

engine::Node* BuildAwardExplainPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = nullptr;
    auto* panel = MakeRoot<AwardExplainPanel>(parent, ui::QUITYPE::AwardExplainPanel, root);
    panel->text = BuildBody(*panel, root, "AwardExplainTitle", "text", assets);
    return root;
}

}  // namespace rewards
