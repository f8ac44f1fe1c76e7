/*
 * Runs the cash-out screen while it is open: OnEnter subscribes to buttons, hub, events, order
 * book and scroll view, then calls Init, which fills the screen; OnExit undoes the subscriptions.
 * Orders arrive through CreateItem, both for the orders already in the book and for each one added
 * later, and Relayout then restacks the list. Changes to balances come in through the hub's
 * moneyOrderInit and redraw the progress in AdjustOrder. The chosen payout channel and the list
 * node are shared with other code through the hub's cashType and ordersPos.
 */
#include "cashout/CashOutPanel.h"

#include <algorithm>

#include "cashout/CashOutKit.h"
#include "cashout/OrderEntity.h"
#include "cashout/OrderManager.h"
#include "config/ABSwitch.h"
#include "economy/CommonEventField.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "sdk/Sdk.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace cashout {
namespace {

constexpr std::string_view kPanel = "CashOutPanel";

constexpr float kListGap = 20;

}  // namespace

// Stores what OnExit needs to unsubscribe: the hub token, the event id, and a node and listener id
// per button. Without a hub it returns early, with nothing bound and the base class not entered.
void CashOutPanel::OnEnter() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    refreshToken_ = hub->moneyOrderInit.Add([this] { AdjustOrder(); });
    auto bind = [this](engine::Node* node, std::function<void()> action) {
        if (!node) return;
        if (auto* button = ui::RequiredComponent<engine::Button>(node, kPanel))
            bindings_.push_back({node, button->AddListener(std::move(action))});
    };
    bind(recordBtn, [this] { Record(); });
    bind(helpBtn, [this] { Explain(); });
    // The index is captured by value, so each tab keeps its own channel number after the loop
    // ends.
    for (size_t i = 0; i < cashOutTypeBtn.size(); ++i)
        bind(cashOutTypeBtn[i], [this, i] { CutType(static_cast<int>(i)); });
    if (economy::CommonEvent* events = economy::CommonEvent::Events)
        levelOrderListener_ = events->AddEventListener(economy::CommonEventField::LevelOrderEvent,
                                                       [this](const std::any&) { LevelOrder(); });
    // orderAdded holds a single callback, so this replaces whatever was set before, and OnExit
    // clears it again.
    if (OrderManager* book = OrderManager::Instance)
        book->orderAdded = [this](int index) { CreateItem(index); };
    if (auto* scroll = scrollRect ? scrollRect->GetComponent<engine::ScrollView>() : nullptr)
        scroll->SetOnValueChanged([this](engine::Vec2 position) { ArrowState(position.y); });
    QUIBase::OnEnter();
    // Runs after the subscriptions and the base class, so an order added from here on already
    // reaches CreateItem.
    Init();
}

// The callbacks registered in OnEnter capture this, so they have to be removed before the panel
// goes away. Clearing bindings_ keeps a second OnEnter from adding to stale entries.
void CashOutPanel::OnExit() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (hub) hub->moneyOrderInit.Remove(refreshToken_);
    for (const auto& [node, id] : bindings_)
        if (auto* button = node->GetComponent<engine::Button>()) button->RemoveListener(id);
    bindings_.clear();
    if (economy::CommonEvent* events = economy::CommonEvent::Events)
        events->RemoveEventListener(economy::CommonEventField::LevelOrderEvent, levelOrderListener_);
    if (OrderManager* book = OrderManager::Instance) book->orderAdded = nullptr;
    if (auto* scroll = scrollRect ? scrollRect->GetComponent<engine::ScrollView>() : nullptr)
        scroll->SetOnValueChanged({});
    // Clears the shared pointer only while it still names this panel's list, so a list registered
    // by someone else in the meantime is left alone.
    if (hub && hub->ordersPos == ordersPos) hub->ordersPos = nullptr;
    QUIBase::OnExit();
}

void CashOutPanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return;
    hub->ordersPos = ordersPos;
    hub->cashType = 0;
    if (sdk::analy::BuryPoint* b = sdk::analy::BuryPoint::Instance) b->SRedeem();
    // These two checks read lastEUITYPE to find the screen the player came from, so they must come
    // before it is overwritten with CashOutPanel.
    if (hub->lastEUITYPE == ui::QUITYPE::CollectionPanel) hub->UI().CloseUI(ui::QUITYPE::CollectionPanel);
    if (hub->lastEUITYPE == ui::QUITYPE::DebrisDetailsPanel)
        hub->UI().CloseUI(ui::QUITYPE::DebrisDetailsPanel);
    hub->lastEUITYPE = ui::QUITYPE::CashOutPanel;
    // Gives the HUD's title button a return role with Close as its action; Close fires the Setting
    // type to end that role.
    hub->titleReturnAct.Fire(game::BtnType::Return, [this] { Close(); });
    SetLabel(moneyText, switches->CurrencySymbol() + std::to_string(data->UsdLimit()));
    SetLabel(amazonText,
             switches->CurrencySymbol() + std::to_string(data->amazonLimit * switches->ExchangeRate()));
    AdjustOrder();
    Adaptive();
    // Adds rows in ascending index order, each at the front, so the highest index ends up on top.
    // LevelOrder follows and hides the level entry if needed.
    OrderInit();
    LevelOrder();
    CutType(0);
}

// Also runs on each moneyOrderInit signal, so it must stay repeatable: it sets texts and bar
// positions from current values and adds nothing.
void CashOutPanel::AdjustOrder() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return;
    const double money = switches->MoneyCount();
    const double limit = static_cast<double>(data->UsdLimit());
    SetLabel(moneyProgressText,
             NumberText::Format(money, switches->RetainString()) + "/" + std::to_string(data->UsdLimit()));
    SetLabel(levelProgressText, std::to_string(hub->levelIndex) + "/" + std::to_string(data->levelOrder));
    const float amazon = Get(hub->Prefs(), PrefKeys::AmazonCount);
    // With RiskAversion on, the points go through the number format; otherwise the fraction is cut
    // off, so 12.7 reads "12". The bar uses the uncut value either way.
    const std::string points = switches->RiskAversion() ? NumberText::Format(amazon, switches->RetainString())
                                                        : std::to_string(static_cast<long long>(amazon));
    SetLabel(amazonProgressText, points + "/" + std::to_string(data->amazonLimit));
    // Capped at 1, not bounded below.
    PlaceBar(moneyProgressBar, static_cast<float>(std::min(limit > 0 ? money / limit : 0.0, 1.0)));
    PlaceBar(levelProgressBar, std::min(static_cast<float>(hub->levelIndex) / data->levelOrder, 1.0f));
    PlaceBar(amazonProgressBar,
             data->amazonLimit > 0 ? std::min(amazon / static_cast<float>(data->amazonLimit), 1.0f) : 0.0f);
}

void CashOutPanel::OrderInit() {
    OrderManager* book = OrderManager::Instance;
    if (!book) return;
    for (int i = 0; i < book->Count(); ++i) CreateItem(i);
}

void CashOutPanel::CreateItem(int orderIndex) {
    if (!orderPre || !ordersPos) return;
    engine::Node* row = orderPre(*ordersPos);
    if (!row) return;
    // The front position makes the newest order the top row, both in OrderInit and when the book
    // reports a new one.
    row->SetSiblingIndex(0);
    if (auto* entity = row->GetComponent<OrderEntity>()) entity->SetOrder(orderIndex);
    Relayout();
}

// Two passes: the first sums the heights of the active entries, the second places their centres
// from the top down. Heights 370 and 260 with the gap of 20 make 650, so top starts at 325 and the
// centres land at 140 and -195. Call it after anything that adds, hides or shows an entry.
void CashOutPanel::Relayout() {
    float total = 0;
    int row = 0, shown = 0;
    for (int i = 0; i < static_cast<int>(ordersPos->ChildCount()); ++i) {
        engine::Node* entry = ordersPos->Child(i);
        // Counted before the activity check, so a hidden row keeps its number and the names match
        // the order of the rows among the children.
        if (entry->GetComponent<OrderEntity>()) entry->SetName("order" + std::to_string(row++));
        if (!entry->ActiveSelf()) continue;
        total += entry->Size().y + (shown++ > 0 ? kListGap : 0);
    }
    float top = total / 2;
    for (int i = 0; i < static_cast<int>(ordersPos->ChildCount()); ++i) {
        engine::Node* entry = ordersPos->Child(i);
        if (!entry->ActiveSelf()) continue;
        const float h = entry->Size().y;
        entry->SetLocalPosition({0, top - h / 2});
        top -= h + kListGap;
    }
    // The height never drops below 1, even with no active entry. The position set next puts the
    // list back at its top, whatever the scroll position was.
    ordersPos->SetSize({ordersPos->Size().x, std::max(total, 1.0f)});
    // The list hangs from the top edge of its viewport.
    if (engine::Node* viewport = ordersPos->Parent())
        ordersPos->SetLocalPosition({0, viewport->Size().y / 2 - ordersPos->Size().y / 2});
}

void CashOutPanel::LevelOrder() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub || !levelCashOrder) return;
    // An inactive entry is skipped by Relayout, so the entries below move up and leave no hole.
    levelCashOrder->SetActive(Get(hub->Prefs(), PrefKeys::LevelOrderCommon) != 1);
    Relayout();
}

// An index outside the tabs returns before anything changes. Otherwise the choice goes to the
// hub's cashType, and the money and level entries take on the channel's picture.
void CashOutPanel::CutType(int index) {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub || index < 0 || index >= static_cast<int>(cashOutTypeBtn.size())) return;
    auto highlight = [this](int i, bool on) {
        if (engine::Node* tab = cashOutTypeBtn[static_cast<size_t>(i)]; tab && tab->ChildCount() > 0)
            tab->Child(0)->SetActive(on);
    };
    // The old highlight goes off before the new one comes on, so choosing the current tab again
    // leaves it lit.
    highlight(m_lastIndex, false);
    hub->cashType = index;
    if (assets && index < static_cast<int>(imgSprites.size())) {
        ui::look::ApplyPicture(orderImg, imgSprites[static_cast<size_t>(index)], *assets);
        ui::look::ApplyPicture(levelImg, imgSprites[static_cast<size_t>(index)], *assets);
    }
    m_lastIndex = index;
    highlight(index, true);
}

// The list scrolls up and down, so the hints follow its vertical position; a
// list that fits its viewport has nothing to hint at.
void CashOutPanel::ArrowState(float position) {
    // A list exactly as tall as its viewport counts as fitting. For a longer one, position 1 shows
    // just the lower hint, 0 just the upper, and 0.5 both.
    const bool scrolls = scrollRect && ordersPos && ordersPos->Size().y > scrollRect->Size().y;
    if (arrows[0]) arrows[0]->SetActive(scrolls && position > 0);
    if (arrows[1]) arrows[1]->SetActive(scrolls && position < 1);
}

void CashOutPanel::Adaptive() {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    const float h = switches->BangScreen();
    engine::Log::Debug("刘海屏高度：" + NumberText::Format(h));
    // Moves relative to the current position, so a second call would shift the block again; Init
    // calls it once.
    if (method) method->SetLocalPosition(method->LocalPosition() - engine::Vec2{0, h});
}

void CashOutPanel::Record() {
    Click();
    if (auto* hub = ui::Required<game::GameManager>(kPanel)) hub->UI().OpenUI(ui::QUITYPE::RecordPanel);
}

void CashOutPanel::Explain() {
    Click();
    if (auto* hub = ui::Required<game::GameManager>(kPanel)) hub->UI().OpenUI(ui::QUITYPE::CashExplainPanel);
}

void CashOutPanel::Close() {
    Click();
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    hub->titleReturnAct.Fire(game::BtnType::Setting, {});
    // Kept last: the panel's out type is Destroy, so its members should not be touched after this
    // call.
    hub->UI().CloseUI(ui::QUITYPE::CashOutPanel);
}

}  // namespace cashout
