// The look of the loading screen and the agreement pop-up, drawn in code.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "screens/AgreementLinks.h"
#include "screens/AgreementPanel.h"
#include "screens/LoadPanel.h"
#include "ui/TitleLook.h"

namespace screens {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;

// The agreement lines are small print; the label is drawn larger than its font size so the
// sizes per language keep their proportions on the portrait screen.
constexpr float kAgreementScale = 1.6f;

// A rich-text label whose link spans open the privacy and terms pages.
engine::Node* LinkLabel(engine::Node* parent, std::string name, engine::Assets& assets, int size,
                        engine::Vec2 box) {
    engine::Node* node = ui::look::Label(parent, std::move(name), "", assets, size, box, Hex("#9a8a7c"));
    auto* text = node->GetComponent<engine::Text>();
    text->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    text->SetOnLinkClick([](const engine::RichLink& link) { OnClickHy(link.text); });
    node->AddComponent<LocalizationRepair>()->en_FontSize = size;
    return node;
}

void BuildLogo(engine::Node* root, engine::Assets& assets) {
    engine::Node* board = root->CreateChild("logoBoard");
    board->SetLocalPosition({0, 120});
    const engine::Vec2 cells[] = {{-1, 1}, {0, 1},   {1, 1},  {1, 0}, {0, 0},
                                  {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int i = 0; i < 9; ++i) {
        engine::Node* tile = board->CreateChild("tile" + std::to_string(i));
        tile->SetSize({170, 170});
        tile->SetLocalPosition(cells[i] * 196.0f);
        tile->SetColor(engine::Color::Lerp(Hex("#ff8a65"), Hex("#ffb74d"), i / 8.0f));
        auto* image = tile->AddComponent<engine::Image>();
        image->SetShape(engine::ImageShape::RoundedRect, 34);
        image->SetGradient(engine::Color::White(), Hex("#e8e8e8"));
    }
    engine::Node* title =
        ui::look::Label(root, "title", "Blockpath", assets, 170, {1000, 220}, Hex(palette::kInk));
    title->SetLocalPosition({0, 600});
}

void BuildProgress(LoadPanel& panel, engine::Node* root, engine::Assets& assets) {
    engine::Node* track = root->CreateChild("progressTrack");
    track->SetSize({760, 50});
    track->SetLocalPosition({0, -430});
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetShape(engine::ImageShape::RoundedRect, 25);
    track->SetColor(Hex("#f3dcc4"));
    track->AddComponent<engine::RectMask>();
    panel.progressBar = track->CreateChild("progressBar");
    panel.progressBar->SetSize({760, 50});
    auto* fill = panel.progressBar->AddComponent<engine::Image>();
    fill->SetShape(engine::ImageShape::RoundedRect, 25);
    fill->SetGradient(Hex("#ffb35c"), Hex("#ff7a3c"));
    panel.progressText =
        ui::look::Label(root, "progressText", "0%", assets, 40, {300, 60}, Hex(palette::kInk));
    panel.progressText->SetLocalPosition({0, -500});
    ui::look::LocalizedLabel(root, "loadingLabel", "Loading", assets, 44, {700, 70}, Hex("#8a6a55"))
        ->SetLocalPosition({0, -360});
}

void BuildAgreementLines(LoadPanel& panel, engine::Node* root, engine::Assets& assets) {
    panel.firstObj = root->CreateChild("firstObj");
    panel.firstObj->SetLocalPosition({0, -760});
    panel.firstAgreement = panel.firstObj->CreateChild("firstAgreement");
    panel.firstAgreement->SetSize({1000, 90});
    panel.agreementBtn = panel.firstAgreement->CreateChild("agreementBtn");
    panel.agreementBtn->SetSize({64, 64});
    panel.agreementBtn->SetLocalPosition({-440, 0});
    auto* box = panel.agreementBtn->AddComponent<engine::Image>();
    box->SetShape(engine::ImageShape::RoundedRect, 14);
    box->SetBorder(5, Hex("#c9a88a"));
    panel.agreementBtn->AddComponent<engine::Button>();
    panel.agreementBtn->SetRaycastTarget(true);
    engine::Node* tick = panel.agreementBtn->CreateChild("tick");
    tick->SetSize({36, 36});
    tick->SetColor(Hex("#ff7a3c"));
    tick->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 9);
    engine::Node* first = LinkLabel(panel.firstAgreement, "label", assets, 24, {850 / kAgreementScale, 80});
    first->SetLocalPosition({40, 0});
    first->SetLocalScale(kAgreementScale);

    panel.afterAgreement = root->CreateChild("afterAgreement");
    panel.afterAgreement->SetLocalPosition({0, -760});
    engine::Node* after = LinkLabel(panel.afterAgreement, "label", assets, 27, {900 / kAgreementScale, 80});
    after->SetLocalScale(kAgreementScale);
}

}  // namespace

engine::Node* BuildLoadPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("LoadPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<LoadPanel>();
    panel->UIType = ui::QUITYPE::LoadPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Tip;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 1;
    engine::Node* bg = root->CreateChild("bg");
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSize(root->Size());
    bg->AddComponent<engine::Image>()->SetGradient(Hex("#fff1e3"), Hex("#ffc9a3"));
    bg->SetRaycastTarget(true);
    BuildLogo(root, assets);
    BuildProgress(*panel, root, assets);
    BuildAgreementLines(*panel, root, assets);
    return root;
}

engine::Node* BuildAgreementPanel(engine::Node& parent, engine::Assets& assets,
                                  std::function<void()> quitApp) {
    engine::Node* root = parent.CreateChild("AgreementPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<AgreementPanel>();
    panel->UIType = ui::QUITYPE::AgreementPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 7;
    panel->quitApp = std::move(quitApp);
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Card(root, "bg", {900, 1080}, Hex(palette::kCream), Hex(palette::kPeach), 56);
    ui::look::LocalizedLabel(panel->bg, "title", "AgreementTitle", assets, 64, {800, 110},
                             Hex(palette::kBerry))
        ->SetLocalPosition({0, 430});
    panel->text = LinkLabel(panel->bg, "text", assets, 40, {780, 560});
    panel->text->SetColor(Hex(palette::kInk));
    panel->text->GetComponent<engine::Text>()->SetWrap(true);
    panel->text->SetLocalPosition({0, 40});
    panel->cancelBtn = ui::look::PillButton(panel->bg, "cancelBtn", {340, 130}, Hex(palette::kGreyLight),
                                            Hex(palette::kGreyDark));
    panel->cancelBtn->SetLocalPosition({-200, -400});
    ui::look::LocalizedLabel(panel->cancelBtn, "label", "AgreementCancel", assets, 50, {300, 100},
                             engine::Color::White());
    panel->confirmBtn = ui::look::PillButton(panel->bg, "confirmBtn", {340, 130}, Hex(palette::kGreenLight),
                                             Hex(palette::kGreenDark));
    panel->confirmBtn->SetLocalPosition({200, -400});
    ui::look::LocalizedLabel(panel->confirmBtn, "label", "AgreementConfirm", assets, 50, {300, 100},
                             engine::Color::White());
    return root;
}

}  // namespace screens
