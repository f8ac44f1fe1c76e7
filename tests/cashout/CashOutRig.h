/*
 * Builds a real order book over the rig's preferences, files and a fake clock, and publishes it as
 * OrderManager::Instance. The book takes its mode, level and request through ports that read this
 * rig and the hub, so a test steers it by changing those fields. The helpers set the balance, make
 * orders, open the screen and find its rows by list position.
 */
#pragma once
// The cash-out screens over the game's single objects (FlowRig) and an order book on a fake
// network clock.
#include <memory>

#include "OrderRig.h"
#include "cashout/CashOutPanel.h"
#include "cashout/CashOutSetup.h"
#include "cashout/OrderEntity.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"

namespace ordertest {

class CashOutRig : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { cashout::InstallCashOut(assets_); }

    void SetUp() override {
        FlowRig::SetUp();
        std::filesystem::create_directories(files_.SaveDir());
        cashout::OrderManager::Ports ports;
        // The ports read their source when called, so a mode or hub value changed after SetUp
        // still reaches the book.
        ports.mode = [this] { return mode; };
        ports.levelIndex = [this] { return hub_.levelIndex; };
        ports.request = [this] {
            return cashout::CashOutRequest{hub_.conditions, hub_.cashType, hub_.cashMoney};
        };
        ports.moneyOrderInit = [this] { hub_.moneyOrderInit.Fire(); };
        book_ = std::make_unique<cashout::OrderManager>(
            cashout::OrderManager::Services{prefs(), clock, files_, abManager_, abSwitch_, data_, keys_,
                                            events_, random_},
            ports);
        cashout::OrderManager::Instance = book_.get();
        book_->Start();
    }
    void TearDown() override {
        // The pointer is cleared before the book it names is destroyed, and the book goes before
        // the base rig tears down the objects it was built on.
        cashout::OrderManager::Instance = nullptr;
        book_.reset();
        FlowRig::TearDown();
    }

    cashout::OrderManager& Book() { return *book_; }
    void SetBalance(double dollars) { Set(prefs(), PrefKeys::MoneyCount, NumberText::Format(dollars)); }
    // An order made the way the confirmation makes it.
    void MakeOrder(game::Conditions conditions = game::Conditions::Money) {
        hub_.conditions = conditions;
        hub_.cashMoney = 300;
        // A failed ASSERT returns from this helper alone: the test is marked failed, but its
        // caller carries on.
        ASSERT_TRUE(Book().Add());
    }
    cashout::CashOutPanel* OpenCashOut() {
        ui_.OpenUI(ui::QUITYPE::CashOutPanel);
        Run(0.1f);
        return dynamic_cast<cashout::CashOutPanel*>(ui_.Loaded(ui::QUITYPE::CashOutPanel));
    }
    // The row at list position i (0 = top, the newest order).
    cashout::OrderEntity* Row(cashout::CashOutPanel& panel, int i) {
        engine::Node* node = panel.ordersPos->FindDescendant("order" + std::to_string(i));
        return node ? node->GetComponent<cashout::OrderEntity>() : nullptr;
    }
    static std::string TextOf(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }
    static void Press(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }

    FakeClock clock;
    game::CashOutMode mode = game::CashOutMode::Keys;

  private:
    std::unique_ptr<cashout::OrderManager> book_;
};

}  // namespace ordertest
