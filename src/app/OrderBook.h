#pragma once
#include <memory>

#include "cashout/OrderManager.h"

namespace engine {
class App;
class Files;
class Random;
class ScriptDriver;
}  // namespace engine
namespace game {
class GameManager;
}

namespace app {

class EconomyServices;

// The order book over the economy, with the hub's cash-out request and HUD reached through
// `hub` (null until the hub exists). Sets OrderManager::Instance for its life.
class OrderBook {
  public:
    OrderBook(EconomyServices& economy, PrefStore& store, const engine::Files& files, engine::Random& random,
              std::unique_ptr<game::GameManager>& hub);
    ~OrderBook();
    OrderBook(const OrderBook&) = delete;
    OrderBook& operator=(const OrderBook&) = delete;

    cashout::OrderManager& Manager() { return manager_; }

    // Background, foreground and quit keep the verification clock; `dump` shows the book.
    void Attach(engine::App& app, engine::ScriptDriver* script);

  private:
    cashout::OrderManager manager_;
};

}  // namespace app
