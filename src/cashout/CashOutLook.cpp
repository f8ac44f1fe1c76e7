/*
 * Builds the node trees of the cash-out screen and of a single order row, and stores the nodes
 * that change later in the fields of CashOutPanel, OrderEntity, OrderMoney and OrderAmazon. Texts
 * that depend on player data start empty and are filled through those fields. BuildCashOutPanel
 * lays out the fixed parts and the three fixed list entries, then hands the panel a callback to
 * BuildOrderRow, which the panel runs once per order. Positions are relative to the parent's
 * centre with y pointing up, so the numbers here depend on each other and on the sizes beside
 * them.
 */
#include "cashout/CashOutLook.h"

#include <string>

#include "cashout/CashOutKit.h"
#include "cashout/CashOutPanel.h"
#include "cashout/OrderEntity.h"
#include "cashout/OrderMoney.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "ui/Look.h"

namespace cashout {
namespace {

using engine::Vec2;
using ui::look::Hex;
namespace art = ui::look::art;
namespace palette = ui::look::palette;

constexpr const char* kRowPicture = "Sprites/CashOut/order_row";
constexpr float kListWidth = 1000;
constexpr float kRowHeight = 370;
constexpr float kEntryHeight = 260;
// Height of the HUD's top row (counters, return and share buttons) at the top of the screen.
constexpr float kHudTopRow = 200;
// Height of each of the strips above and under the order list that hold its scroll hints.
constexpr float kHintStrip = 66;

// Takes literal text, unlike Key, which takes a localisation key. Callers pass an empty string
// where the panel or a row component writes the text later.
engine::Node* Ink(engine::Node* parent, std::string name, std::string_view text, engine::Assets& assets,
                  int size, Vec2 box, Vec2 at, std::string_view colour = palette::kInk) {
    engine::Node* node = ui::look::Label(parent, std::move(name), text, assets, size, box, Hex(colour));
    node->SetLocalPosition(at);
    return node;
}

// Same placement as Ink, but the text comes from a localisation key. Use it for captions that no
// code rewrites.
engine::Node* Key(engine::Node* parent, std::string name, std::string key, engine::Assets& assets, int size,
                  Vec2 box, Vec2 at, std::string_view colour = palette::kInk) {
    engine::Node* node =
        ui::look::LocalizedLabel(parent, std::move(name), std::move(key), assets, size, box, Hex(colour));
    node->SetLocalPosition(at);
    return node;
}

// A bar frame with its fill clipped inside; returns the fill, whose x encodes the fraction.
engine::Node* Bar(engine::Node* parent, std::string name, engine::Assets& assets, Vec2 size, Vec2 at) {
    engine::Node* frame =
        ui::look::Picture(parent, name + "Frame", art::kBarFrame, assets, size, art::kBarFrameSlice);
    frame->SetLocalPosition(at);
    engine::Node* channel = frame->CreateChild("channel");
    // The inset applies to both sides, hence twice per axis. The fill below gets this same size,
    // so x = 0 covers the channel fully and x = -width moves the fill completely out of the mask.
    channel->SetSize(size - Vec2{2 * art::kBarInset, 2 * art::kBarInset});
    channel->AddComponent<engine::RectMask>();
    return ui::look::Picture(channel, std::move(name), art::kBarFill, assets, channel->Size(),
                             art::kBarFillSlice);
}

engine::Node* GreenButton(engine::Node* parent, std::string name, std::string key, engine::Assets& assets,
                          Vec2 size, Vec2 at) {
    engine::Node* button =
        ui::look::PictureButton(parent, std::move(name), art::kButtonGreen, assets, size, art::kButtonSlice);
    button->SetLocalPosition(at);
    // The label box is smaller than the button so the caption stays off its border: a 300 by 90
    // button leaves 230 by 66 for text.
    ui::look::LocalizedLabel(button, "label", std::move(key), assets, 44, size - Vec2{70, 24},
                             engine::Color::White());
    return button;
}

// One fixed entry of the list: a row picture with a title, the channel or prize picture and
// the entry's cash-out button.
engine::Node* Entry(engine::Node* list, std::string name, std::string titleKey, engine::Assets& assets,
                    engine::Node** picture, const std::string& picturePath) {
    // The height must stay the node's real size, because Relayout stacks the entries by Size().y.
    engine::Node* entry = ui::look::Picture(list, std::move(name), kRowPicture, assets,
                                            {kListWidth, kEntryHeight}, {60, 60, 60, 60});
    Key(entry, "title", std::move(titleKey), assets, 46, {440, 70}, {-20, 70});
    *picture = ui::look::Picture(entry, "picture", picturePath, assets, {200, 150});
    (*picture)->SetLocalPosition({-360, -10});
    return entry;
}

// The table holds addresses of panel fields, so one loop creates each bar and text and stores them
// where AdjustOrder looks for them. A new progress line needs a new pair of fields as well as a
// table row.
void BuildProgress(CashOutPanel& panel, engine::Node* block, engine::Assets& assets) {
    struct Line {
        const char* name;
        const char* key;
        engine::Node** bar;
        engine::Node** text;
    } lines[] = {{"moneyProgress", "CashGoal", &panel.moneyProgressBar, &panel.moneyProgressText},
                 {"levelProgress", "LevelMilestone", &panel.levelProgressBar, &panel.levelProgressText},
                 {"amazonProgress", "AmazonCardPoints", &panel.amazonProgressBar, &panel.amazonProgressText}};
    float y = 0;
    for (const Line& line : lines) {
        Key(block, std::string(line.name) + "Label", line.key, assets, 36, {360, 56}, {-300, y});
        *line.bar = Bar(block, std::string(line.name) + "Bar", assets, {400, 44}, {120, y});
        // Clear of the bar's end and of the screen edge; long local amounts shrink to fit.
        *line.text = Ink(block, std::string(line.name) + "Text", "", assets, 34, {180, 56}, {425, y});
        // The lines sit at y = 0, -74 and -148; with bars 44 high that leaves 30 between
        // neighbours.
        y -= 74;
    }
}

// The order of the Entry calls is the order on screen: Relayout stacks children by index, and
// order rows are inserted at index 0, so these three stay below the orders in the sequence written
// here.
void BuildEntries(CashOutPanel& panel, engine::Node* list, engine::Assets& assets) {
    auto button = [&assets](engine::Node* entry, std::string component, game::Conditions conditions,
                            int money) {
        // The component sits on this holder rather than on the entry, so the holder can sleep
        // during setup while the entry itself stays active.
        engine::Node* holder = entry->CreateChild(component);
        // The button wakes once its fields are set.
        holder->SetActive(false);
        holder->SetLocalPosition({260, -50});
        holder->SetSize({340, 120});
        engine::Node* cashBtn = ui::look::PictureButton(holder, "cashBtn", art::kButtonGreen, assets,
                                                        {340, 120}, art::kButtonSlice);
        engine::Node* label = ui::look::LocalizedLabel(cashBtn, "label", "CashOut", assets, 46, {280, 96},
                                                       engine::Color::White());
        auto* money_ = holder->AddComponent<OrderMoney>();
        money_->cashBtn = cashBtn;
        // Element 0 is the green picture and element 1 the grey one. The activation button of an
        // order row uses the opposite order.
        money_->cashImg[0] = art::kButtonGreen;
        money_->cashImg[1] = art::kButtonGrey;
        money_->conditions = conditions;
        money_->money = money;
        money_->uIShadow = label;
        money_->assets = &assets;
        // Must stay after the last field assignment, since waking is when the component starts to
        // use its fields.
        holder->SetActive(true);
        return holder;
    };
    engine::Node* dollars =
        Entry(list, "moneyEntry", "CashOutThreshold", assets, &panel.orderImg, kChannelPictures[0]);
    // Left empty here; CashOutPanel::Init writes the currency symbol and the limit into it.
    panel.moneyText = Ink(dollars, "moneyText", "", assets, 56, {300, 80}, {-70, 0}, palette::kBerry);
    button(dollars, "orderMoney", game::Conditions::Money, 300);

    // The whole entry is kept in the panel, not just its texts, because LevelOrder switches it on
    // and off.
    panel.levelCashOrder =
        Entry(list, "levelCashOrder", "LevelMilestone", assets, &panel.levelImg, kChannelPictures[0]);
    Key(panel.levelCashOrder, "tip", "LevelMilestoneTip", assets, 28, {320, 90}, {-75, -60})
        ->GetComponent<engine::Text>()
        ->SetWrap(true);
    button(panel.levelCashOrder, "orderLevel", game::Conditions::Level, 100);

    // Entry insists on somewhere to store the picture, but this one is not kept in the panel: the
    // gift card picture does not follow the chosen payout channel, while orderImg and levelImg do.
    engine::Node* prize = nullptr;
    engine::Node* amazon =
        Entry(list, "amazonEntry", "AmazonCardTitle", assets, &prize, "Sprites/Icons/giftcard");
    panel.amazonText = Ink(amazon, "amazonText", "", assets, 56, {300, 80}, {-70, 0}, palette::kBerry);
    // Repeats the steps of the lambda above because the component is OrderAmazon, which is given
    // no condition, amount or label. The same rule holds: inactive first, fields next, active
    // last.
    engine::Node* holder = amazon->CreateChild("orderAmazon");
    holder->SetActive(false);
    holder->SetLocalPosition({260, -50});
    holder->SetSize({340, 120});
    engine::Node* cashBtn =
        ui::look::PictureButton(holder, "cashBtn", art::kButtonGreen, assets, {340, 120}, art::kButtonSlice);
    ui::look::LocalizedLabel(cashBtn, "label", "CashOut", assets, 46, {280, 96}, engine::Color::White());
    auto* card = holder->AddComponent<OrderAmazon>();
    card->cashBtn = cashBtn;
    card->cashImg[0] = art::kButtonGreen;
    card->cashImg[1] = art::kButtonGrey;
    card->assets = &assets;
    holder->SetActive(true);
}

}  // namespace

// Returns the root with the CashOutPanel component attached and its fields set. The panel keeps a
// pointer to assets and its row callback keeps a reference, so assets must outlive the panel.
engine::Node* BuildCashOutPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("CashOutPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<CashOutPanel>();
    panel->UIType = ui::QUITYPE::CashOutPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Middle;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 1;
    panel->assets = &assets;
    // Filled in the order of kChannelPictures, the order in which the tabs are created below,
    // because CutType uses one index for both lists.
    for (const char* channel : kChannelPictures) panel->imgSprites.emplace_back(channel);

    // Over the play field and the HUD's game face, but not over the HUD's top row: its
    // counters and its return button (which leaves this screen) stay in reach.
    engine::Node* bg = root->CreateChild("bg");
    bg->SetSize({engine::kDesignWidth, engine::kDesignHeight - kHudTopRow});
    // Taking 200 off the height and moving down by half of that, 100, keeps the lower edge on the
    // root's lower edge and frees the strip at the top.
    bg->SetLocalPosition({0, -kHudTopRow / 2});
    bg->AddComponent<engine::Image>()->SetGradient(Hex("#fff6ea"), Hex("#ffd9bd"));
    bg->SetRaycastTarget(true);

    panel->method = root->CreateChild("method");
    panel->method->SetSize({kListWidth, 560});
    // This is the position without a notch; Adaptive later moves the whole block down from here,
    // so children placed under method follow along.
    panel->method->SetLocalPosition({0, 440});
    Key(panel->method, "title", "CashOutMethod", assets, 44, {600, 70}, {-170, 230});
    panel->recordBtn = ui::look::PictureButton(panel->method, "recordBtn", art::kButtonGreen, assets,
                                               {220, 90}, art::kButtonSlice);
    panel->recordBtn->SetLocalPosition({380, 230});
    ui::look::LocalizedLabel(panel->recordBtn, "label", "RecordButton", assets, 34, {170, 70},
                             engine::Color::White());
    panel->helpBtn =
        ui::look::PictureButton(panel->method, "helpBtn", "Sprites/Hud/btn_explain", assets, {90, 90});
    panel->helpBtn->SetLocalPosition({210, 230});
    // The count has to match kChannelPictures, which is indexed with i below; a larger one would
    // read past the array.
    for (int i = 0; i < 3; ++i) {
        engine::Node* tab = ui::look::PictureButton(panel->method, "cashOutType" + std::to_string(i),
                                                    kRowPicture, assets, {300, 170}, {60, 60, 60, 60});
        // Gives x = -330, 0 and 330, so tabs 300 wide stand 30 apart.
        tab->SetLocalPosition({(i - 1) * 330.0f, 90});
        // CutType switches the tab's child 0, so the highlight has to be created before the
        // picture. Swapping the two would make a tab change hide and show the channel picture
        // instead.
        engine::Node* on =
            ui::look::Picture(tab, "highlight", art::kButtonGreen, assets, {300, 170}, art::kButtonSlice);
        // Mostly transparent, as it covers the full tab and the row picture behind it should show
        // through.
        on->SetColor(engine::Color::White().WithAlpha(0.35f));
        // Init selects tab 0 through CutType, which turns the first highlight on.
        on->SetActive(false);
        ui::look::Picture(tab, "picture", kChannelPictures[i], assets, {220, 130});
        panel->cashOutTypeBtn.push_back(tab);
    }
    engine::Node* progress = panel->method->CreateChild("progress");
    // An offset inside method: from y = 440 the first line lands at 380 and the third at 232 on
    // the root.
    progress->SetLocalPosition({0, -60});
    BuildProgress(*panel, progress, assets);

    engine::Node* viewport = root->CreateChild("scrollRect");
    // Its edges stop short of the progress bars and of the screen's bottom to leave a strip
    // for each scroll hint.
    viewport->SetSize({kListWidth, 1130 - 2 * kHintStrip});
    // The height is 1130 - 132 = 998, so the viewport spans y = 114 down to -884. The upper hint
    // strip then ends at 180, which is 30 under the lowest progress bar, whose edge is at 210.
    viewport->SetLocalPosition({0, -385});
    viewport->AddComponent<engine::RectMask>();
    // Lets drags that begin in the gaps between rows reach the scroll view.
    viewport->SetRaycastTarget(true);
    panel->ordersPos = viewport->CreateChild("ordersPos");
    // The height of 1 is a placeholder: Relayout replaces it with the summed height of the active
    // entries but keeps this width.
    panel->ordersPos->SetSize({kListWidth, 1});
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->SetContent(panel->ordersPos);
    // Vertical scrolling alone, which is why ArrowState looks at just the y position.
    scroll->SetDirections(false, true);
    // Runs after ordersPos is stored and before an order row can exist, so rows inserted at index
    // 0 later push these entries down.
    BuildEntries(*panel, panel->ordersPos, assets);
    panel->scrollRect = viewport;
    // Each hint in its strip outside the list, so no row passes under it at any scroll
    // position. Hidden until the list is laid out.
    for (int i = 0; i < 2; ++i) {
        engine::Node* arrow = ui::look::Picture(root, i == 0 ? "arrowDown" : "arrowUp",
                                                "Sprites/CashOut/scroll_arrow", assets, {100, 60});
        const float half = viewport->Size().y / 2;
        // Centres the arrow in its strip: 499 + 33 = 532 from the viewport's centre, negative for
        // the lower hint (i = 0) and positive for the upper one. With the viewport at -385 that
        // puts them at -917 and 147.
        const float y = (half + kHintStrip / 2) * (i == 0 ? -1 : 1);
        arrow->SetLocalPosition(viewport->LocalPosition() + Vec2{0, y});
        // Both hints share one picture that points down, so the upper one is turned half a circle.
        if (i == 1) arrow->SetLocalRotation(180);
        arrow->SetRaycastTarget(false);  // drags go to the list
        arrow->SetActive(false);
        panel->arrows[static_cast<size_t>(i)] = arrow;
    }
    // The panel calls this from CreateItem. The new row has no order yet; CreateItem assigns it
    // with SetOrder.
    panel->orderPre = [&assets](engine::Node& list) { return BuildOrderRow(list, assets); };
    return root;
}

// Builds a row with a logo and amount on the left and four state views stacked at the same place
// on the right. The views are created hidden because they cover each other, so no more than one
// should be active at a time. The returned row is awake but still has no order.
engine::Node* BuildOrderRow(engine::Node& list, engine::Assets& assets) {
    engine::Node* row =
        ui::look::Picture(&list, "order", kRowPicture, assets, {kListWidth, kRowHeight}, {60, 60, 60, 60});
    // The row wakes (binds its buttons) once its fields are set.
    row->SetActive(false);
    auto* entity = row->AddComponent<OrderEntity>();
    entity->assets = &assets;
    // The position in this list is the channel index, as in the panel's imgSprites, so both must
    // be filled from the same array.
    for (const char* channel : kChannelPictures) entity->gameSprite.emplace_back(channel);
    entity->logo = ui::look::Picture(row, "logo", kChannelPictures[0], assets, {180, 130});
    entity->logo->SetLocalPosition({-380, 60});
    entity->moneyText = Ink(row, "moneyText", "", assets, 54, {220, 80}, {-380, -70}, palette::kBerry);

    auto view = [row](const char* name) {
        engine::Node* v = row->CreateChild(name);
        // A view spans x = -260 to 480 of a row reaching from -500 to 500. The amount text on the
        // left ends at -270, so the two columns do not overlap.
        v->SetLocalPosition({110, 0});
        v->SetSize({740, kRowHeight});
        v->SetActive(false);
        return v;
    };
    // Shared by the four titles so that the heading stays in place when the row changes state.
    const Vec2 titleAt{0, 130};
    entity->activationObj = view("activationObj");
    Key(entity->activationObj, "title", "OrderActivating", assets, 44, {700, 66}, titleAt);
    // The key part and the video part (a_ADS) are alternatives inside one view: both put a text at
    // y = 70, so showing them together would print one over the other.
    entity->a_KEY = entity->activationObj->CreateChild("a_KEY");
    Key(entity->a_KEY, "tip", "KeyActivateTip", assets, 32, {700, 50}, {0, 70});
    // One picture and one caption are added per slot, so a_chainKeys and a_chainText have
    // kKeySlots elements each and share the slot's index.
    for (int i = 0; i < OrderEntity::kKeySlots; ++i) {
        engine::Node* slot = ui::look::Picture(entity->a_KEY, "slot" + std::to_string(i),
                                               "Sprites/Hud/key_slot", assets, {84, 84});
        // Slots start at x = -300 and advance by 100; being 84 wide, they leave 16 between them.
        slot->SetLocalPosition({-300 + i * 100.0f, -10});
        entity->a_chainKeys.push_back(ui::look::Picture(slot, "key", "Sprites/Icons/key", assets, {64, 64}));
        // The slot reaches down to -42 and this box begins at -44, so the caption sits just under
        // its slot and moves with it.
        entity->a_chainText.push_back(Ink(slot, "next", "", assets, 24, {96, 36}, {0, -62}));
    }
    entity->a_keyBtn =
        GreenButton(entity->a_KEY, "a_keyBtn", "KeyActivateButton", assets, {300, 90}, {190, -135});
    // Here element 0 is grey and element 1 green, the reverse of cashImg on the list's cash-out
    // buttons. Do not copy an index from one to the other.
    entity->a_keyBtnSprites[0] = art::kButtonGrey;
    entity->a_keyBtnSprites[1] = art::kButtonGreen;
    entity->a_ADS = entity->activationObj->CreateChild("a_ADS");
    entity->a_text = Ink(entity->a_ADS, "a_text", "", assets, 30, {700, 60}, {0, 70});
    // Allows markup inside the text, so part of the line can be styled differently from the rest.
    entity->a_text->GetComponent<engine::Text>()->SetRichText(true);
    // Bar returns the fill, not the frame, which is the node PlaceBar expects to move.
    entity->a_progressBar = Bar(entity->a_ADS, "a_progressBar", assets, {520, 40}, {-80, 0});
    entity->a_progressText = Ink(entity->a_ADS, "a_progressText", "", assets, 32, {160, 50}, {280, 0});
    entity->a_Timer = entity->a_ADS->CreateChild("a_Timer");
    // Placed under a_Timer, so switching that node hides or shows the countdown without touching
    // the bar or the text.
    entity->a_countDown = Ink(entity->a_Timer, "a_countDown", "", assets, 44, {400, 64}, {0, -100});

    entity->verifyObj = view("verifyObj");
    Key(entity->verifyObj, "title", "OrderVerifying", assets, 44, {700, 66}, titleAt);
    // This text and the next share one position, so they are meant as alternatives; with both
    // active they would overprint. The same goes for v_AD1 and v_AD2 below.
    entity->v_24h = Key(entity->verifyObj, "v_24h", "Verify24h", assets, 30, {700, 50}, {0, 75});
    entity->v_2h = Key(entity->verifyObj, "v_2h", "Verify2h", assets, 30, {700, 50}, {0, 75});
    entity->v_countDown =
        Ink(entity->verifyObj, "v_countDown", "", assets, 64, {400, 90}, {-170, -10}, palette::kBerry);
    entity->v_ADBtn = ui::look::PictureButton(entity->verifyObj, "v_ADBtn", art::kButtonGreen, assets,
                                              {300, 100}, art::kButtonSlice);
    entity->v_ADBtn->SetLocalPosition({190, -10});
    // The count box covers x = -60 to 120 and the video icon -125 to -65, so both fit side by side
    // on a button 300 wide. The label is not stored in a field of the entity, so its name "count"
    // and its place as a child of the button are what identify it.
    Ink(entity->v_ADBtn, "count", "", assets, 40, {180, 70}, {30, 0}, "#ffffff");
    ui::look::Picture(entity->v_ADBtn, "video", "Sprites/Dialog/video_icon", assets, {60, 60})
        ->SetLocalPosition({-95, 0});
    entity->v_AD1 = Key(entity->verifyObj, "v_AD1", "VerifySpeedUp", assets, 30, {700, 50}, {0, -120});
    entity->v_AD2 = Key(entity->verifyObj, "v_AD2", "VerifyLimit", assets, 30, {700, 50}, {0, -120});

    entity->progressingObj = view("progressingObj");
    Key(entity->progressingObj, "title", "OrderQueue", assets, 44, {700, 66}, titleAt);
    // Holds the queue position as one large text; it starts empty and is written through the
    // entity.
    entity->p_ranking =
        Ink(entity->progressingObj, "p_ranking", "", assets, 52, {700, 90}, {0, -10}, palette::kBerry);

    entity->failureObj = view("failureObj");
    // Greyed out, yet dark enough for 5:1 on the white row.
    Key(entity->failureObj, "title", "OrderExpired", assets, 44, {700, 66}, titleAt, "#6e6e6e");
    Key(entity->failureObj, "tip", "OrderExpiredTip", assets, 32, {700, 60}, {0, -10}, "#6e6e6e");
    // Developer test buttons, small along the row's bottom edge.
    auto test = [&assets](engine::Node* view, const char* name, const char* captionKey, float x) {
        engine::Node* button =
            ui::look::PictureButton(view, name, art::kButtonGrey, assets, {180, 56}, art::kButtonSlice);
        button->SetLocalPosition({x, -165});
        Key(button, "label", captionKey, assets, 26, {156, 44}, {0, 2}, "#ffffff")
            ->GetComponent<engine::Text>()
            ->SetOutline(2, Hex("#5a5a5a"));
        return button;
    };
    entity->a_testTimeBtn = test(entity->activationObj, "a_testTimeBtn", "DevTestMinusDay", -300);
    entity->a_testADBtn = test(entity->activationObj, "a_testADBtn", "DevTestSevenAds", -110);
    entity->v_testRestartBtn = test(entity->verifyObj, "v_testRestartBtn", "DevTestNoVideos", -300);
    entity->v_decreaseTimeBtn = test(entity->verifyObj, "v_decreaseTimeBtn", "DevTestMinus59Min", -110);
    // Last step, after the test buttons, since a button stored later would miss the binding done
    // on waking. CreateItem calls SetOrder after this, on a row that is already awake.
    row->SetActive(true);
    return row;
}

}  // namespace cashout
