// A currency switch while the HUD, the treasure boxes and the box's reward pop-up are open:
// every money picture on screen shows the new currency at once, and so do the share
// button's balance and the box's dollars.
#include <gtest/gtest.h>

#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "foundation/NumberText.h"
#include "game/MoneyMaterials.h"
#include "hud/TitlePanel.h"
#include "rewards/GetAllPanel.h"
#include "rewards/RewardsSetup.h"
#include "settlement/BoxPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

class CurrencyLookTest : public flowtest::FlowRig {
  protected:
    CurrencyLookTest() : FlowRig(BP_DATA_DIR) {}
    void InstallPanels() override {
        ui::InstallTitlePanel(assets_);
        settlement::InstallSettlement(assets_);
        rewards::InstallRewards(assets_);
    }
    void SetUp() override {
        FlowRig::SetUp();
        for (int i = 0; i < 6; ++i) {
            hub_.singleMoney.push_back("Sprites/Hud/coin_" + std::to_string(i));
            hub_.tripletMoneys.push_back("Sprites/Hud/coins_" + std::to_string(i));
        }
        hub_.monenySprites = hub_.singleMoney;
        hub_.moneyMaterials = {game::kCoinMaterial};
        game::FollowCurrency(hub_, assets_, abSwitch_);
    }
    void TearDown() override {
        abSwitch_.applyMoneyMaterials = nullptr;
        FlowRig::TearDown();
    }
    template <class Panel>
    Panel* Open(ui::QUITYPE kind) {
        return dynamic_cast<Panel*>(ui_.Loaded(kind));
    }
    engine::TexturePtr Shown(engine::Node* node) { return node->GetComponent<engine::Image>()->GetTexture(); }
    engine::TexturePtr Art(const std::string& path) { return assets_.GetTexture(path); }
    static std::string Text(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }
};

TEST_F(CurrencyLookTest, MoneyPicturesAndTheShareBalanceFollowASwitchOnOpenScreens) {
    abSwitch_.DecideState("US");
    StartAt(3);
    auto* hud = Open<ui::TitlePanel>(ui::QUITYPE::TitlePanel);
    ASSERT_NE(hud, nullptr);
    // The share module reports a withdrawable balance of 10 dollars.
    hud->OnShareCallback(sdk::bridge::interf::ShareType::StateChage, 0, 0, 0, true, false, 10);
    ui_.OpenUI(ui::QUITYPE::BoxPanel);
    auto* boxes = Open<settlement::BoxPanel>(ui::QUITYPE::BoxPanel);
    ASSERT_NE(boxes, nullptr);
    boxes->openBtn[0]->GetComponent<engine::Button>()->Click();
    // The box holder's second child is its reward display, whose second slot is the money.
    engine::Node* boxCoin = boxes->openBtn[0]->Parent()->Child(1)->Child(1);
    auto amount = [this](double dollars) {
        return abSwitch_.CurrencySymbol() +
               NumberText::Format(dollars * abSwitch_.ExchangeRate(), abSwitch_.RetainString());
    };
    Run(1.0f);  // the box has paid and shows its record for a moment
    ASSERT_TRUE(boxCoin->Child(0)->ActiveInHierarchy());
    const double boxDollars = hub_.m_boxs[static_cast<size_t>(hub_._boxIndex)].money;
    ASSERT_GT(boxDollars, 0);
    abSwitch_.DecideState("TH");
    EXPECT_EQ(Shown(boxCoin), Art("Sprites/Hud/coin_4"));
    EXPECT_EQ(Text(boxCoin->Child(0)), amount(boxDollars));
    abSwitch_.DecideState("US");
    EXPECT_EQ(Text(boxCoin->Child(0)), amount(boxDollars));

    Run(2.5f);  // the pop-up presents the record
    auto* rewards = Open<rewards::GetAllPanel>(ui::QUITYPE::GetAllPanel);
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(ui_.IsVisible(ui::QUITYPE::GetAllPanel));
    engine::Node* shareButton = hud->fissionBtn;
    engine::Node* hudCoin = hud->moneyFlyTarget;
    engine::Node* popupCoin = rewards->flyTra[1]->Child(1);
    ASSERT_TRUE(popupCoin->Child(0)->ActiveInHierarchy());
    const struct {
        const char* state;
        int order;
        const char* badge;
    } steps[] = {{"US", 0, "$10"}, {"TH", 4, "\u0e3f300"}, {"VN", 5, "\u20ab230000"}, {"BR", 1, "R$60"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        abSwitch_.DecideState(step.state);
        const std::string n = std::to_string(step.order);
        EXPECT_EQ(Shown(shareButton), Art("Sprites/Hud/share_" + n));
        EXPECT_EQ(Shown(hudCoin), Art("Sprites/Hud/coin_" + n));
        EXPECT_EQ(Shown(boxCoin), Art("Sprites/Hud/coin_" + n));
        EXPECT_EQ(Shown(popupCoin), Art("Sprites/Hud/coin_" + n));
        EXPECT_EQ(Text(shareButton->Child(0)), step.badge);
        EXPECT_EQ(Text(popupCoin->Child(0)), amount(boxDollars)) << "the box's dollars beside the coin";
    }
    // A label written by someone else is left alone at the next switch.
    popupCoin->Child(0)->GetComponent<engine::Text>()->SetText("LV-9");
    abSwitch_.DecideState("US");
    EXPECT_EQ(Text(popupCoin->Child(0)), "LV-9");
    EXPECT_EQ(Text(shareButton->Child(0)), "$10");
    EXPECT_NE(Art("Sprites/Hud/share_0"), Art("Sprites/Hud/share_1")) << "the currencies have their own art";
}

}  // namespace
