// The look of the collection screen, from the art catalogue's pictures.
#include <string>

#include "cashout/CollectionPanel.h"
#include "cashout/PrizeArt.h"
#include "cashout/ScreenLook.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "ui/Look.h"

namespace cashout {

namespace {

using ui::look::Hex;
namespace art = ui::look::art;
namespace palette = ui::look::palette;

// Card sizes in design units. BuildCollectionPanel's grid offsets are chosen to fit kCardSize, so
// a larger card needs larger offsets too.
constexpr engine::Vec2 kCardSize{470, 560};
constexpr engine::Vec2 kPictureSize{420, 280};
constexpr engine::Vec2 kTrackSize{400, 56};

// One prize card: the whole card is the prize's button; its bar fill slides inside the
// track's channel, and the count sits on the bar.
void BuildCard(engine::Node* parent, std::string button, size_t kind, engine::Vec2 position,
               engine::Assets& assets, engine::Node*& buttonField, engine::Node*& barField,
               engine::Node*& textField) {
    // The four 80s are slice margins, passed where other buttons pass kButtonSlice, so the frame's
    // corners keep their shape at this size.
    engine::Node* card = ui::look::PictureButton(parent, std::move(button), "Sprites/Dialog/frame", assets,
                                                 kCardSize, {80, 80, 80, 80});
    card->SetLocalPosition(position);
    buttonField = card;
    // kind indexes kPrizePictures directly with no range check, so callers must pass the position
    // of an existing picture.
    ui::look::Picture(card, "picture", std::string(kPrizePictures[kind]), assets, kPictureSize)
        ->SetLocalPosition({0, 95});

    engine::Node* track =
        ui::look::Picture(card, "track", art::kBarFrame, assets, kTrackSize, art::kBarFrameSlice);
    track->SetLocalPosition({0, -130});
    engine::Node* channel = track->CreateChild("channel");
    // The channel is the track less kBarInset on both sides, so the mask cuts the fill off at the
    // inner edge of the frame. The inset must stay under 28, half of the track's height of 56, or
    // nothing is left to show.
    channel->SetSize({kTrackSize.x - 2 * art::kBarInset, kTrackSize.y - 2 * art::kBarInset});
    channel->AddComponent<engine::RectMask>();
    // The fill is as wide as the channel and starts at full. CollectionPanel::Init reads this
    // width to work out how far left to slide it, so the two widths must stay equal.
    barField = ui::look::Picture(channel, "bar", art::kBarFill, assets, channel->Size(), art::kBarFillSlice);

    // The "0/0" is a placeholder until CollectionPanel::Init writes the real count.
    textField = ui::look::Label(card, "count", "0/0", assets, 40, {400, 60}, Hex(palette::kInk));
    textField->SetLocalPosition({0, -205});
}

}  // namespace

// Creates the nodes and fills the panel's public fields. CollectionPanel::OnEnter and Init work
// through those fields, so a button, bar or text added to the class must be assigned here as well.
engine::Node* BuildCollectionPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("CollectionPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<CollectionPanel>();
    panel->UIType = ui::QUITYPE::CollectionPanel;
    // Over the play field and the HUD's faces; the HUD's top bar stays in view above it.
    panel->UILevelType = ui::QUILEVELTYPE::Middle;
    // Closing the screen discards its nodes, so the panel's handlers use nothing but local values
    // once they have called CloseUI.
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 1;

    look::ScreenBackground(root);
    panel->titleTra = look::TitleRibbon(root, assets, 820);
    ui::look::LocalizedLabel(panel->titleTra, "title", "CollectionTitle", assets, 56, {540, 80},
                             engine::Color::White())
        ->SetLocalPosition({0, 10});

    panel->goodsParent = root->CreateChild("goodsParent");
    panel->goodsParent->SetLocalPosition({0, 20});
    // Half the spacing of the two-by-two grid. Columns are 2 * 250 = 500 apart for cards 470 wide,
    // and rows 2 * 295 = 590 apart for cards 560 high, which leaves a gap of 30 both ways.
    constexpr float kX = 250, kY = 295;
    // The numbers 0 to 3 must agree with the values of economy::DebrisType, because
    // CollectionPanel::Init uses those values to index its bars and texts in the order iPhone, LV,
    // Switch, Dyson. A swapped number would show one prize's picture above another's count.
    BuildCard(panel->goodsParent, "iphoneBtn", 0, {-kX, kY}, assets, panel->iphoneBtn, panel->iPhoneBar,
              panel->iPhoneText);
    BuildCard(panel->goodsParent, "lvBtn", 1, {kX, kY}, assets, panel->lvBtn, panel->lvBar, panel->lvText);
    BuildCard(panel->goodsParent, "switchBtn", 2, {-kX, -kY}, assets, panel->switchBtn, panel->switchBar,
              panel->switchText);
    BuildCard(panel->goodsParent, "dysonBtn", 3, {kX, -kY}, assets, panel->dysonBtn, panel->dysonBar,
              panel->dysonText);
    // BuildCard names these nodes "count" and "bar" on all four cards. Renaming them after their
    // fields makes each one distinct.
    panel->iPhoneText->SetName("iPhoneText");
    panel->lvText->SetName("lvText");
    panel->switchText->SetName("switchText");
    panel->dysonText->SetName("dysonText");
    panel->iPhoneBar->SetName("iPhoneBar");
    panel->lvBar->SetName("lvBar");
    panel->switchBar->SetName("switchBar");
    panel->dysonBar->SetName("dysonBar");

    ui::look::LocalizedLabel(root, "tip", "CollectionTip", assets, 38, {940, 110}, Hex(palette::kInk))
        ->SetLocalPosition({0, -670});

    engine::Node* buttons = root->CreateChild("buttons");
    buttons->SetLocalPosition({0, -825});
    // Centres at -220 and 220 are 440 apart, so two buttons 400 wide leave 40 between them.
    panel->recordBtn = ui::look::PictureButton(buttons, "recordBtn", "Sprites/Dialog/btn_blue", assets,
                                               {400, 130}, art::kButtonSlice);
    panel->recordBtn->SetLocalPosition({-220, 0});
    ui::look::LocalizedLabel(panel->recordBtn, "label", "RecordButton", assets, 48, {320, 90},
                             engine::Color::White());
    panel->helpBtn = ui::look::PictureButton(buttons, "helpBtn", "Sprites/Dialog/btn_blue", assets,
                                             {400, 130}, art::kButtonSlice);
    panel->helpBtn->SetLocalPosition({220, 0});
    ui::look::LocalizedLabel(panel->helpBtn, "label", "DebrisExplainTitle", assets, 48, {320, 90},
                             engine::Color::White());
    return root;
}

}  // namespace cashout
