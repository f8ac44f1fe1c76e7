// The look of the loading screen and the agreement pop-up, from the art catalogue.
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
#include "ui/Look.h"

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
    // The label starts empty; LoadPanel's Fill, for one, writes the markup later, when the
    // language is known.
    engine::Node* node = ui::look::Label(parent, std::move(name), "", assets, size, box, Hex("#5c4b3f"));
    auto* text = node->GetComponent<engine::Text>();
    text->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    text->SetOnLinkClick([](const engine::RichLink& link) { OnClickHy(link.text); });
    // Keeps the built size on the component that Fill asks for its base size, so the text's own
    // size can be changed per language.
    node->AddComponent<LocalizationRepair>()->en_FontSize = size;
    return node;
}

void BuildLogo(engine::Node* root, engine::Assets& assets) {
    ui::look::Picture(root, "logoBoard", "Sprites/Loading/logo", assets, {520, 520})
        ->SetLocalPosition({0, 120});
    engine::Node* title =
        ui::look::Label(root, "title", "Blockpath", assets, 170, {1000, 220}, Hex(palette::kInk));
    // The title covers y from 490 to 710, clear of the logo, whose top edge is at 380.
    title->SetLocalPosition({0, 600});
}

// The nodes are nested as track, channel, bar. The frame stays whole while the channel's mask
// clips the bar, so moving the bar sideways changes how much of it shows. The percentage and the
// loading label hang on the root, outside the mask.
void BuildProgress(LoadPanel& panel, engine::Node* root, engine::Assets& assets) {
    namespace art = ui::look::art;
    engine::Node* track =
        ui::look::Picture(root, "progressTrack", art::kBarFrame, assets, {780, 56}, art::kBarFrameSlice);
    track->SetLocalPosition({0, -430});
    engine::Node* channel = track->CreateChild("channel");
    // The inset is taken twice per axis, once for each side, so the channel fits inside the
    // frame's border.
    channel->SetSize(track->Size() - engine::Vec2{2 * art::kBarInset, 2 * art::kBarInset});
    channel->AddComponent<engine::RectMask>();
    // The bar is exactly as wide as the channel: LoadPanel's Init moves it left by its own width
    // to empty it, and x = 0 fills the channel.
    panel.progressBar =
        ui::look::Picture(channel, "progressBar", art::kBarFill, assets, channel->Size(), art::kBarFillSlice);
    panel.progressText =
        ui::look::Label(root, "progressText", "0%", assets, 40, {300, 60}, Hex(palette::kInk));
    // The track covers y from -458 to -402. This text ends 12 units below it, and the loading
    // label starts 7 units above it.
    panel.progressText->SetLocalPosition({0, -500});
    ui::look::LocalizedLabel(root, "loadingLabel", "Loading", assets, 44, {700, 70}, Hex("#6a4e3c"))
        ->SetLocalPosition({0, -360});
}

void BuildAgreementLines(LoadPanel& panel, engine::Node* root, engine::Assets& assets) {
    // firstObj and afterAgreement share the same spot because AlreayAgreement shows one and hides
    // the other.
    panel.firstObj = root->CreateChild("firstObj");
    panel.firstObj->SetLocalPosition({0, -760});
    panel.firstAgreement = panel.firstObj->CreateChild("firstAgreement");
    panel.firstAgreement->SetSize({1000, 90});
    // Must be created before the label: AlreayAgreement finds the label as child 1 of
    // firstAgreement.
    panel.agreementBtn = ui::look::PictureButton(panel.firstAgreement, "agreementBtn",
                                                 "Sprites/Settings/tick_box_off", assets, {72, 72});
    panel.agreementBtn->SetLocalPosition({-440, 0});
    // The tick lies over the empty box at the same size and is the button's child 0, which
    // Agreement shows and hides. The empty box stays visible underneath when it is hidden.
    ui::look::Picture(panel.agreementBtn, "tick", "Sprites/Settings/tick_box_on", assets, {72, 72});
    // The line's sizes per language are made for a box that every translation fills on two
    // lines; a wider one would leave the short ones on a single tiny line.
    engine::Node* first = LinkLabel(panel.firstAgreement, "label", assets, 24, {760 / kAgreementScale, 96});
    first->SetLocalPosition({20, 0});
    // The box was divided by the scale beforehand: 760 / 1.6 = 475, which this brings back to 760
    // on screen. Centred at x = 20 it starts at -360, clear of the tick box, which ends at -404.
    first->SetLocalScale(kAgreementScale);
    first->GetComponent<engine::Text>()->SetWrap(true);

    panel.afterAgreement = root->CreateChild("afterAgreement");
    panel.afterAgreement->SetLocalPosition({0, -760});
    // The only child here, so AlreayAgreement finds it as child 0. Its box is 900 / 1.6 = 562.5
    // wide before scaling.
    engine::Node* after = LinkLabel(panel.afterAgreement, "label", assets, 27, {900 / kAgreementScale, 80});
    after->SetLocalScale(kAgreementScale);
    after->GetComponent<engine::Text>()->SetWrap(true);
}

}  // namespace

engine::Node* BuildLoadPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("LoadPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    // The helpers called below fill in the panel's node pointers, so all of them must have run
    // before OnEnter, which uses the tick box, the bar and both agreement lines.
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
    // LoadPanel's Continue opens this pop-up without closing itself, so the two panels can exist
    // at the same time.
    panel->UIType = ui::QUITYPE::AgreementPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 7;
    // The panel takes over the callback, so the caller need not keep its own copy.
    panel->quitApp = std::move(quitApp);
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", {900, 820}, assets);
    ui::look::LocalizedLabel(panel->bg, "title", "AgreementTitle", assets, 64, {780, 110},
                             Hex(palette::kBerry))
        ->SetLocalPosition({0, 320});
    // The body starts right under the title, however many lines it takes.
    panel->text = LinkLabel(panel->bg, "text", assets, 40, {780, 420});
    // Replaces the brown that LinkLabel gives its labels by default.
    panel->text->SetColor(Hex(palette::kInk));
    auto* body = panel->text->GetComponent<engine::Text>();
    body->SetWrap(true);
    // Top alignment keeps the first line in place whatever the length, so extra lines grow
    // downwards towards the buttons.
    body->SetAlignment(engine::HAlign::Center, engine::VAlign::Top);
    // The box, 420 high, covers y from 255 to -165. That leaves 10 units below the title, which
    // ends at 265, and 60 above the buttons, which start at -225.
    panel->text->SetLocalPosition({0, 45});
    panel->cancelBtn = ui::look::PictureButton(panel->bg, "cancelBtn", ui::look::art::kButtonGrey, assets,
                                               {340, 130}, ui::look::art::kButtonSlice);
    panel->cancelBtn->SetLocalPosition({-200, -290});
    ui::look::LocalizedLabel(panel->cancelBtn, "label", "AgreementCancel", assets, 50, {260, 100},
                             engine::Color::White())
        ->SetLocalPosition({0, 5});
    panel->confirmBtn = ui::look::PictureButton(panel->bg, "confirmBtn", ui::look::art::kButtonGreen, assets,
                                                {340, 130}, ui::look::art::kButtonSlice);
    // At x = -200 and 200 the two buttons, each 340 wide, leave a gap of 60 in the middle and 80
    // to the dialog's sides.
    panel->confirmBtn->SetLocalPosition({200, -290});
    ui::look::LocalizedLabel(panel->confirmBtn, "label", "AgreementConfirm", assets, 50, {260, 100},
                             engine::Color::White())
        ->SetLocalPosition({0, 5});
    return root;
}

}  // namespace screens
