// The carousel's fade is worked out again only when something it depends on moved; each
// kind of move must still reach the items in the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "hud/EdgeFade.h"

namespace {

class EdgeFadeTest : public ::testing::Test {
  protected:
    EdgeFadeTest() {
        // A window 100 wide at the origin; items 40 wide, at x = 0 (inside) and x = 100 (out).
        window = world.Root().CreateChild("window");
        window->SetSize({100, 100});
        strip = window->CreateChild("strip");
        fade = window->AddComponent<ui::EdgeFade>();
        fade->strip = strip;
        for (float x : {0.0f, 100.0f}) AddItem(x);
        world.Frame(1.0f / 60);
    }
    engine::Node* AddItem(float x) {
        engine::Node* item = strip->CreateChild("item" + std::to_string(strip->ChildCount()));
        item->SetSize({40, 40});
        item->SetLocalX(x);
        return item;
    }
    std::vector<float> Alphas() const {
        std::vector<float> out;
        for (size_t i = 0; i < strip->ChildCount(); ++i) out.push_back(strip->Child(i)->GroupAlpha());
        return out;
    }

    engine::World world;
    engine::Node* window = nullptr;
    engine::Node* strip = nullptr;
    ui::EdgeFade* fade = nullptr;
};

TEST_F(EdgeFadeTest, EveryMoveReachesTheItemsInTheNextFrame) {
    ASSERT_EQ(Alphas(), (std::vector<float>{1, 0}));
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<float> alphas;
    };
    // Each case starts where the one before left off.
    const Case cases[] = {
        {"nothing moved", [] {}, {1, 0}},
        // 30 of the 40 inside: 2 * 30 / 40 - 1; 10 of 40 inside: none.
        {"the strip slid", [this] { strip->SetLocalX(-40); }, {0.5f, 0}},
        {"an item moved", [this] { strip->Child(1)->SetLocalX(0); }, {0.5f, 0.5f}},
        {"the window moved with its strip", [this] { window->SetLocalX(-20); }, {0.5f, 0.5f}},
        {"the window grew",
         [this] {
             window->SetSize({200, 100});
         },
         {1, 1}},
        // 160 of 200 inside.
        {"an item grew",
         [this] {
             strip->Child(0)->SetSize({200, 40});
         },
         {0.6f, 1}},
        {"an item joined", [this] { AddItem(200); }, {0.6f, 1, 0}},
        {"an item left", [this] { strip->Child(0)->Destroy(); }, {1, 0}},
        // Anything else that fades an item is overruled, as in every frame.
        {"an item faded elsewhere", [this] { strip->Child(0)->SetGroupAlpha(0.25f); }, {1, 0}},
    };
    for (const Case& c : cases) {
        c.change();
        world.Frame(1.0f / 60);
        EXPECT_EQ(Alphas(), c.alphas) << c.what;
    }
}

}  // namespace
