// A change of currency re-skins the money pictures already on screen.
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "game/MoneyMaterials.h"
#include "game/PuzzleFixture.h"
#include "ui/Look.h"

namespace {

// Only the hub, assets and world are used here; no level is started, so the test hangs its own
// pictures under the world root.
class MoneyMaterials : public puzzletest::PuzzleFixture {};

TEST_F(MoneyMaterials, PicturesOnScreenFollowTheCurrencyAndUnknownOnesLeaveThem) {
    engine::Assets& assets = assets_;
    game::GameManager& hub = hub_;
    // Six entries per list make 0 to 5 the valid currency indexes; index 4 picks coin_4 and
    // coins_4.
    for (int i = 0; i < 6; ++i) {
        hub.monenySprites.push_back("Sprites/Hud/coin_" + std::to_string(i));
        hub.tripletMoneys.push_back("Sprites/Hud/coins_" + std::to_string(i));
    }
    hub.moneyMaterials = {game::kCoinMaterial};
    engine::Node* coin = world_.Root().CreateChild("coin");
    engine::Node* stack = world_.Root().CreateChild("stack");
    ui::look::ApplyMaterial(coin, game::kCoinMaterial, assets);
    ui::look::ApplyMaterial(stack, game::kCoinsMaterial, assets);
    auto shown = [](engine::Node* n) { return n->GetComponent<engine::Image>()->GetTexture(); };

    game::ApplyMoneyMaterials(hub, assets, 0);
    // Without this check, art that failed to load could pass the comparison below as null against
    // null.
    ASSERT_NE(shown(coin), nullptr);
    EXPECT_EQ(shown(coin), assets.GetTexture("Sprites/Hud/coin_0"));
    EXPECT_EQ(shown(stack), assets.GetTexture("Sprites/Hud/coins_0"));

    game::ApplyMoneyMaterials(hub, assets, 4);  // baht
    EXPECT_EQ(shown(coin), assets.GetTexture("Sprites/Hud/coin_4"));
    EXPECT_EQ(shown(stack), assets.GetTexture("Sprites/Hud/coins_4"));
    // Shows that the two currencies really have different art; otherwise the checks for index 4
    // could pass without any change.
    EXPECT_NE(shown(coin), assets.GetTexture("Sprites/Hud/coin_0"));

    // Tries an index past the end of the lists, then one below zero; both must leave the art of
    // index 4 in place.
    game::ApplyMoneyMaterials(hub, assets, 9);  // no such currency: the pictures stay
    EXPECT_EQ(shown(coin), assets.GetTexture("Sprites/Hud/coin_4"));
    game::ApplyMoneyMaterials(hub, assets, -1);
    EXPECT_EQ(shown(stack), assets.GetTexture("Sprites/Hud/coins_4"));
}

}  // namespace
