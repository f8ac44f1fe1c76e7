// The HUD reaches the collection over the cash-out screen and the cash-out screen over the
// collection; whichever opens closes the other, so the corner's return button always
// belongs to the one on screen and leaving it leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "CashOutRig.h"
#include "cashout/CollectionPanel.h"
#include "cashout/CollectionSetup.h"
#include "cashout/DebrisDetailsPanel.h"

namespace {

using ui::QUITYPE;

class ScreenSwitchTest : public ordertest::CashOutRig {
  protected:
    void InstallPanels() override {
        CashOutRig::InstallPanels();
        cashout::InstallCollection(assets_);
    }
    void SetUp() override {
        CashOutRig::SetUp();
        hub_.titleReturnAct.Set([this](game::BtnType type, std::function<void()> action) {
            corner_ = type;
            returnAction_ = std::move(action);
        });
    }
    // What the HUD's buttons do: open a screen over whatever is showing.
    void Open(QUITYPE kind) {
        ui_.OpenUI(kind);
        Run(0.1f);
    }
    void PressReturn() {
        ASSERT_EQ(corner_, game::BtnType::Return) << "the corner shows the settings button";
        std::function<void()> action = returnAction_;
        action();
        Run(0.1f);
    }
    // The screens of the two modules that are on screen, in a fixed order.
    std::vector<QUITYPE> Showing() const {
        std::vector<QUITYPE> shown;
        for (QUITYPE kind : {QUITYPE::CashOutPanel, QUITYPE::CollectionPanel, QUITYPE::DebrisDetailsPanel})
            if (ui_.IsVisible(kind)) shown.push_back(kind);
        return shown;
    }

    game::BtnType corner_ = game::BtnType::Setting;
    std::function<void()> returnAction_;
};

using Screens = std::vector<QUITYPE>;

TEST_F(ScreenSwitchTest, ThePrizeButtonOverTheCashOutScreenLeavesNothingBehind) {
    Open(QUITYPE::CashOutPanel);
    EXPECT_EQ(Showing(), Screens{QUITYPE::CashOutPanel});
    Open(QUITYPE::CollectionPanel);
    EXPECT_EQ(Showing(), Screens{QUITYPE::CollectionPanel}) << "the cash-out screen is not left underneath";
    EXPECT_EQ(hub_.lastEUITYPE, QUITYPE::CollectionPanel);
    PressReturn();
    EXPECT_EQ(Showing(), Screens{});
    EXPECT_EQ(corner_, game::BtnType::Setting);

    // And back through the prize details, which return to the collection.
    Open(QUITYPE::CashOutPanel);
    Open(QUITYPE::CollectionPanel);
    Press(dynamic_cast<cashout::CollectionPanel*>(ui_.Loaded(QUITYPE::CollectionPanel))->iphoneBtn);
    Run(0.1f);
    EXPECT_EQ(Showing(), Screens{QUITYPE::DebrisDetailsPanel});
    PressReturn();
    EXPECT_EQ(Showing(), Screens{QUITYPE::CollectionPanel});
    PressReturn();
    EXPECT_EQ(Showing(), Screens{});
    EXPECT_EQ(corner_, game::BtnType::Setting);
}

TEST_F(ScreenSwitchTest, TheMoneyButtonOverTheCollectionLeavesNothingBehind) {
    for (bool viaDetails : {false, true}) {
        Open(QUITYPE::CollectionPanel);
        if (viaDetails) {
            Press(dynamic_cast<cashout::CollectionPanel*>(ui_.Loaded(QUITYPE::CollectionPanel))->lvBtn);
            Run(0.1f);
        }
        Open(QUITYPE::CashOutPanel);
        EXPECT_EQ(Showing(), Screens{QUITYPE::CashOutPanel}) << "via details " << viaDetails;
        PressReturn();
        EXPECT_EQ(Showing(), Screens{}) << "via details " << viaDetails;
        EXPECT_EQ(corner_, game::BtnType::Setting);
    }
}

}  // namespace
