/*
 * Connects the order manager to the economy services, the ad counters and the hub. The manager
 * never sees the hub directly: it asks through small callbacks that look the hub up on each call.
 * Once constructed it is published through its Instance, and Attach then routes the app's
 * lifecycle events to it.
 */
#include "app/OrderBook.h"

#include "app/EconomyServices.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/sdl/App.h"
#include "game/GameManager.h"
#include "sdk/ad/position/FullAd.h"
#include "sdk/ad/position/RewardAd.h"

namespace app {
namespace {

// The callbacks hold a reference to the caller's unique_ptr, not to the hub inside it. A hub
// created or replaced later is therefore picked up by itself, but the pointer variable must
// outlive the manager.
cashout::OrderManager::Ports HubPorts(std::unique_ptr<game::GameManager>& hub) {
    cashout::OrderManager::Ports ports;
    // Until a hub exists the answers are fixed: Keys mode, level 1 and an empty request, and the
    // two notifications below do nothing.
    ports.mode = [&hub] { return hub ? hub->cashOutMode : game::CashOutMode::Keys; };
    ports.levelIndex = [&hub] { return hub ? hub->levelIndex : 1; };
    ports.rewardAdTimes = [] { return sdk::ad::position::RewardAd::GetRewardAdTimes(); };
    ports.fullAdTimes = [] { return sdk::ad::position::FullAd::GetFullAdTimes(); };
    ports.request = [&hub] {
        return hub ? cashout::CashOutRequest{hub->conditions, hub->cashType, hub->cashMoney}
                   : cashout::CashOutRequest{};
    };
    ports.moneyOrderInit = [&hub] {
        if (hub) hub->moneyOrderInit.Fire();
    };
    ports.balanceSpent = [&hub](double dollars) {
        // The amount is negated because money leaves the balance: spending 5 dollars fires -5.
        if (hub) hub->exchangeRoll.Fire(game::FlyObj::Money, -dollars, 0.4f, 0.1f);
    };
    return ports;
}

}  // namespace

OrderBook::OrderBook(EconomyServices& economy, PrefStore& store, const engine::Files& files,
                     engine::Random& random, std::unique_ptr<game::GameManager>& hub)
    : manager_({store, economy.Clock(), files, economy.AbEntries(), economy.Switches(), economy.Rewards(),
                economy.Keys(), economy.Events(), random},
               HubPorts(hub)) {
    cashout::OrderManager::Instance = &manager_;
}

OrderBook::~OrderBook() {
    cashout::OrderManager::Instance = nullptr;
}

// The subscriptions capture this object, so it must still exist whenever one of these events is
// raised.
void OrderBook::Attach(engine::App& app, engine::ScriptDriver* script) {
    engine::Lifecycle& lifecycle = app.GetLifecycle();
    lifecycle.Subscribe(engine::AppEvent::Pause, [this] { manager_.OnPause(); });
    lifecycle.Subscribe(engine::AppEvent::Resume, [this] { manager_.OnResume(); });
    lifecycle.Subscribe(engine::AppEvent::Quit, [this] { manager_.OnQuit(); });
    if (script) {
        // The book is turned into JSON each time the section is dumped, so it shows the current
        // orders, and only its "orderItems" part is kept.
        script->RegisterDumpSection(
            "orders", [this] { return nlohmann::ordered_json(manager_.Book()).at("orderItems"); });
    }
}

}  // namespace app
