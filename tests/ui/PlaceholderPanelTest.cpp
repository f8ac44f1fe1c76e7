/*
 * Checks that each panel kind has a builder once the placeholders are registered, and that a
 * placeholder can be opened and closed through the real manager. The fixture wires the parts
 * together as a program would: the manager asks for a panel by name, and Assets builds it under
 * the given parent. Registering placeholders fills gaps and leaves existing builders alone.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "ui/PlaceholderPanel.h"
#include "ui/QUIManager.h"

namespace {

class PlaceholderPanelTest : public ::testing::Test {
  protected:
    // The members are built in the order of their declaration: the world before the root made in
    // it, and the assets before the manager whose loader uses them.
    PlaceholderPanelTest()
        : assets_(BP_DATA_DIR),
          root_(MakeRoot(world_)),
          manager_(root_, [this](std::string_view name, engine::Node& parent) {
              return assets_.BuildPanel(name, parent);
          }) {
        ui::QUIManager::Instance = &manager_;
    }
    // Instance is global and would otherwise point to a destroyed manager after the test.
    ~PlaceholderPanelTest() override { ui::QUIManager::Instance = nullptr; }

    static engine::Node* MakeRoot(engine::World& world) {
        engine::Node* root = world.Root().CreateChild("UIRoot");
        ui::QUIRoot::BuildLayout(*root, {1080, 1920});
        return root;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) world_.Frame(1.0f / 60);
    }

    engine::World world_;
    engine::Assets assets_;
    ui::QUIRoot root_;
    ui::QUIManager manager_;
};

TEST_F(PlaceholderPanelTest, EveryKindOpensAndTheStandInsCloseThemselves) {
    // Registered first, and with a node that is no panel. If the placeholder replaced this
    // builder, Loaded would return a panel below instead of null.
    assets_.RegisterPanel("GamePanel", [](engine::Node& parent) { return parent.CreateChild("NotAPanel"); });
    ui::RegisterPlaceholderPanels(assets_);
    for (int i = 0; i < ui::kQUITYPECount; ++i) {
        const auto type = static_cast<ui::QUITYPE>(i);
        EXPECT_TRUE(assets_.HasPanel(ui::QUITYPEName(type))) << ui::QUITYPEName(type);
    }
    // A kind that already had a builder keeps it.
    manager_.OpenUI(ui::QUITYPE::GamePanel);
    EXPECT_EQ(manager_.Loaded(ui::QUITYPE::GamePanel), nullptr);

    manager_.OpenUI(ui::QUITYPE::BoxPanel);
    ASSERT_TRUE(manager_.IsVisible(ui::QUITYPE::BoxPanel));
    Run(1.2f);
    // Closes the panel as a player would, through its own button; the frames after the click let
    // the closing finish.
    manager_.Loaded(ui::QUITYPE::BoxPanel)
        ->GetNode()
        ->FindDescendant("closeBtn")
        ->GetComponent<engine::Button>()
        ->Click();
    Run(0.5f);
    EXPECT_FALSE(manager_.IsVisible(ui::QUITYPE::BoxPanel));
    // Closing unloads the panel instead of keeping it hidden.
    EXPECT_EQ(manager_.Loaded(ui::QUITYPE::BoxPanel), nullptr);

    // The HUD stand-in sits on the main layer and never covers the board.
    manager_.OpenUI(ui::QUITYPE::TitlePanel);
    // The failed GamePanel left nothing on this layer, so TitlePanel is the only entry.
    EXPECT_EQ(manager_.Visible(ui::QUILEVELTYPE::Main).size(), 1u);
}

}  // namespace
