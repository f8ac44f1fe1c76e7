/*
 * Builds the node trees of the email dialog, the order dialog and the record screen. Each builder
 * calls PanelRoot first, since everything else hangs from the root it returns, then adds children
 * and stores the ones the panel works with in its public fields. Small helpers make the title, the
 * close and confirm buttons and the text inputs, so these look alike wherever they are used.
 * Amounts and progress texts start empty here. The two dialogs also keep a pointer to assets,
 * which must outlive them.
 */
#include "cashout/DialogsLook.h"

#include <string>

#include "cashout/CashOutKit.h"
#include "cashout/OrderDetailsPanel.h"
#include "cashout/RecordPanel.h"
#include "cashout/RewardsPanel.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Text.h"
#include "ui/Look.h"

namespace cashout {
namespace {

using engine::Vec2;
using ui::look::Hex;
namespace art = ui::look::art;
namespace palette = ui::look::palette;

// Creates the full-size root node with its panel component and sets the fields the UI manager
// works with. The component is returned and the node comes back through root, because builders
// need both. Panel must be a component type that has these QUIBase fields. All panels made here
// are destroyed on closing.
template <class Panel>
Panel* PanelRoot(engine::Node& parent, const char* name, ui::QUITYPE type, ui::QUILEVELTYPE level,
                 int sibling, engine::Node*& root) {
    root = parent.CreateChild(name);
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<Panel>();
    panel->UIType = type;
    panel->UILevelType = level;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = sibling;
    return panel;
}

// Deeper than the palette's berry: a long title shrinks below the large-text size, where the
// cream behind it needs the stronger contrast.
constexpr std::string_view kTitleInk = "#c2255c";

// y is measured from the middle of body, so a taller dialog needs a larger value to keep the title
// near its top: 270 for a height of 760, 450 for 1100.
engine::Node* Title(engine::Node* body, std::string key, engine::Assets& assets, float y) {
    engine::Node* title =
        ui::look::LocalizedLabel(body, "title", std::move(key), assets, 60, {760, 100}, Hex(kTitleInk));
    title->SetLocalPosition({0, y});
    return title;
}

engine::Node* CloseButton(engine::Node* body, engine::Assets& assets, Vec2 at) {
    engine::Node* close =
        ui::look::PictureButton(body, "closeBtn", "Sprites/Dialog/btn_close", assets, {96, 96});
    close->SetLocalPosition(at);
    return close;
}

// The label is a child of the button, so it moves along with it. Its offset of 5 lifts the text
// slightly above the middle of the picture.
engine::Node* ConfirmButton(engine::Node* body, std::string name, engine::Assets& assets, Vec2 at) {
    engine::Node* button = ui::look::PictureButton(body, std::move(name), art::kButtonGreen, assets,
                                                   {420, 130}, art::kButtonSlice);
    button->SetLocalPosition(at);
    ui::look::LocalizedLabel(button, "label", "Confirm", assets, 50, {340, 100}, engine::Color::White())
        ->SetLocalPosition({0, 5});
    return button;
}

// A framed text input with its placeholder, one line, left aligned.
engine::Node* Input(engine::Node* body, std::string name, std::string hintKey, engine::Assets& assets,
                    float y) {
    // The frame is 760 by 110 and the clip area inside it 700 by 100, which leaves 30 at the sides
    // and 5 above and below.
    engine::Node* box = ui::look::Picture(body, std::move(name), "Sprites/Dialog/field", assets, {760, 110},
                                          {50, 50, 50, 50});
    box->SetLocalPosition({0, y});
    // Makes the whole frame respond to touches, not just the text within it.
    box->SetRaycastTarget(true);
    engine::Node* clip = box->CreateChild("clip");
    clip->SetSize({700, 100});
    // Typed text may grow wider than 700; the mask keeps it from running over the frame.
    clip->AddComponent<engine::RectMask>();
    // Gives typed text and hint the same size, font and alignment, so the text appears exactly
    // where the hint stood. It uses the Text component without a null check, so the node must have
    // one before style is called.
    auto style = [&assets](engine::Node* node, engine::Color colour) {
        node->SetSize({700, 100});
        node->SetColor(colour);
        auto* text = node->GetComponent<engine::Text>();
        text->SetFont(assets.GetFont("Font/NotoSans-Regular"));
        text->SetFontSize(40);
        text->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
        return text;
    };
    engine::Node* label = clip->CreateChild("text");
    // Added now because style expects to find it.
    label->AddComponent<engine::Text>("");
    // The hint is lighter than typed text yet still readable on the white field.
    constexpr std::string_view kHintInk = "#706357";
    engine::Node* hint = ui::look::LocalizedLabel(clip, "placeholder", std::move(hintKey), assets, 40,
                                                  {700, 100}, Hex(kHintInk));
    // The field sits on the frame and is told which Text shows the input and which shows the hint.
    // Both are inside the clip node, so the mask covers them too.
    auto* field = box->AddComponent<engine::InputField>();
    field->SetTextComponent(style(label, Hex(palette::kInk)));
    field->SetPlaceholder(style(hint, Hex(kHintInk)));
    return box;
}

}  // namespace

// Asks for the address twice, through two inputs of the same make. This function only lays them
// out; comparing them is up to the panel.
engine::Node* BuildRewardsPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = nullptr;
    auto* panel = PanelRoot<RewardsPanel>(parent, "RewardsPanel", ui::QUITYPE::RewardsPanel,
                                          ui::QUILEVELTYPE::Pop, 4, root);
    panel->assets = &assets;
    // Created before the dialog so that it lies behind it.
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", {900, 760}, assets);
    Title(panel->bg, "EmailTitle", assets, 270);
    // The centre is 60 in from the right edge and 50 below the top of the 900 by 760 dialog: 450 -
    // 60 = 390 and 380 - 50 = 330.
    panel->closeBtn = CloseButton(panel->bg, assets, {390, 330});
    // The inputs are centred at 110 and -40, 150 apart, so frames 110 high leave 40 between them.
    panel->inputField = Input(panel->bg, "inputField", "EmailHint", assets, 110);
    panel->inputField2 = Input(panel->bg, "inputField2", "EmailRepeatHint", assets, -40);
    panel->cofirmBtn = ConfirmButton(panel->bg, "cofirmBtn", assets, {0, -240});
    // Names of the button's two looks. Entry 0 is the picture ConfirmButton has just used, so the
    // button starts in that state.
    panel->confirmSprites[0] = art::kButtonGreen;
    panel->confirmSprites[1] = art::kButtonGrey;
    return root;
}

// Fills in one tree for both kinds of order. The key and AD parts have a parent node each, so the
// panel can switch a whole part with one call.
engine::Node* BuildOrderDetailsPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = nullptr;
    auto* panel = PanelRoot<OrderDetailsPanel>(parent, "OrderDetailsPanel", ui::QUITYPE::OrderDetailsPanel,
                                               ui::QUILEVELTYPE::Pop, 4, root);
    panel->assets = &assets;
    // Keeps the order of kChannelPictures, so an index into one list is valid for the other. The
    // picture below starts as entry 0.
    for (const char* channel : kChannelPictures) panel->cashSprites.emplace_back(channel);
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", {900, 1100}, assets);
    Title(panel->bg, "OrderSubmittedTitle", assets, 450);
    // Same corner as in the email dialog, but for a height of 1100: 550 - 50 = 500.
    panel->closeBtn = CloseButton(panel->bg, assets, {390, 500});
    panel->cashImg = ui::look::Picture(panel->bg, "cashImg", kChannelPictures[0], assets, {260, 180});
    panel->cashImg->SetLocalPosition({-180, 285});
    panel->cashOutMoney =
        ui::look::Label(panel->bg, "cashOutMoney", "", assets, 80, {320, 120}, Hex(palette::kBerry));
    panel->cashOutMoney->SetLocalPosition({170, 285});

    // Children are placed relative to this node, which is itself 20 below the middle: the bar at
    // -70 ends up at -90 in the dialog.
    panel->cashKeyTypePanel = panel->bg->CreateChild("cashKeyTypePanel");
    panel->cashKeyTypePanel->SetLocalPosition({0, -20});
    engine::Node* keyTip = ui::look::LocalizedLabel(panel->cashKeyTypePanel, "tip", "KeyModeTip", assets, 34,
                                                    {760, 150}, Hex(palette::kInk));
    keyTip->GetComponent<engine::Text>()->SetWrap(true);
    keyTip->SetLocalPosition({0, -170});
    ui::look::LocalizedLabel(panel->cashKeyTypePanel, "keyLabel", "KeyProgress", assets, 36, {500, 60},
                             Hex(palette::kInk))
        ->SetLocalPosition({0, 0});
    // The bar is 560 wide and centred at -40, so it ends at 240. The count beside it is 140 wide
    // and centred at 310, so it starts at 240 and the two just meet.
    engine::Node* frame = ui::look::Picture(panel->cashKeyTypePanel, "keyBarFrame", art::kBarFrame, assets,
                                            {560, 50}, art::kBarFrameSlice);
    frame->SetLocalPosition({-40, -70});
    engine::Node* channel = frame->CreateChild("channel");
    // The same arrangement as the bars on the prize cards: the channel is the frame less its
    // inset, and the mask hides any part of the fill that is moved outside it.
    channel->SetSize({560 - 2 * art::kBarInset, 50 - 2 * art::kBarInset});
    channel->AddComponent<engine::RectMask>();
    // Starts at the full width of the channel; whoever sets the progress has to move or resize it.
    panel->keyBar =
        ui::look::Picture(channel, "keyBar", art::kBarFill, assets, channel->Size(), art::kBarFillSlice);
    panel->keyText =
        ui::look::Label(panel->cashKeyTypePanel, "keyText", "", assets, 40, {140, 60}, Hex(palette::kInk));
    panel->keyText->SetLocalPosition({310, -70});

    panel->cashADTypePanel = panel->bg->CreateChild("cashADTypePanel");
    panel->instructionsObj = panel->cashADTypePanel->CreateChild("instructionsObj");
    panel->timerBGObj = panel->cashADTypePanel->CreateChild("timerBGObj");
    panel->timerObj = panel->cashADTypePanel->CreateChild("timerObj");
    // A child of bg and not of the key or AD part, so it stays when either of those is hidden.
    panel->text = ui::look::Label(panel->bg, "text", "", assets, 36, {760, 160}, Hex(palette::kInk));
    panel->text->GetComponent<engine::Text>()->SetWrap(true);
    panel->text->SetLocalPosition({0, 100});
    panel->cofirmBtn = ConfirmButton(panel->bg, "cofirmBtn", assets, {0, -420});
    return root;
}

// Covers the whole screen in place of a mask and a small dialog. Its text comes straight from a
// localized entry, so the panel keeps just the title node and the close button.
engine::Node* BuildRecordPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = nullptr;
    auto* panel = PanelRoot<RecordPanel>(parent, "RecordPanel", ui::QUITYPE::RecordPanel,
                                         ui::QUILEVELTYPE::Pop, 3, root);
    engine::Node* bg = root->CreateChild("bg");
    // Anchored to all four sides of the root, so the background follows the root's size.
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSize(root->Size());
    bg->AddComponent<engine::Image>()->SetGradient(Hex("#fff6ea"), Hex("#ffd9bd"));
    // Catches touches on the empty background. The collection screen stays open underneath and its
    // buttons could otherwise be pressed through this one.
    bg->SetRaycastTarget(true);
    panel->titleTra = bg->CreateChild("titleTra");
    panel->titleTra->SetLocalPosition({0, 780});
    ui::look::LocalizedLabel(panel->titleTra, "title", "RecordTitle", assets, 64, {760, 110},
                             Hex(palette::kBerry));
    panel->closeBtn = CloseButton(bg, assets, {440, 780});
    engine::Node* body = ui::look::Dialog(bg, "body", {940, 420}, assets);
    body->SetLocalPosition({0, 420});
    // 800 by 300 inside a box of 940 by 420 leaves margins of 70 at the sides and 60 above and
    // below. The wrap set next keeps long translations within that width.
    engine::Node* content = ui::look::LocalizedLabel(body, "content", "RecordContent", assets, 40, {800, 300},
                                                     Hex(palette::kInk));
    content->GetComponent<engine::Text>()->SetWrap(true);
    return root;
}

}  // namespace cashout
