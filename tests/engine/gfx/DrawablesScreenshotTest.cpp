// Shapes, fills and text effects as the software screenshot path draws them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/Screenshot.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

// A colour in bytes, 0..255 per channel, without alpha.
struct Rgb {
    int r, g, b;
    // Each channel may differ by the tolerance itself but no more; the differences are not added
    // up, so all three can be off at once.
    bool Near(Rgb o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

// Builds a small scene under the world's root, renders it to a file once and then samples pixels.
// Node positions count from the screen centre with y upwards, while samples count from the top
// left with y downwards: a node at (0, 600) has its centre at pixel (540, 360), since 960 - 600 =
// 360.
class DrawablesScreenshotTest : public ::testing::Test {
  protected:
    Node* Add(const std::string& name, Vec2 size, Vec2 position, Color color) {
        Node* n = world.Root().CreateChild(name);
        n->SetSize(size);
        n->SetLocalPosition(position);
        n->SetColor(color);
        return n;
    }
    // Renders and keeps the pixels; (x, y) below are design pixels.
    void Shoot() {
        // The folder goes away when Shoot returns, so the picture has to be loaded into memory
        // before that.
        const testutil::TempDir temp;
        const auto file = temp.path() / "drawables.png";
        std::string error;
        ASSERT_TRUE(SaveScreenshot(world.Root(), Color::Black(), file, error)) << error;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        // Fixes the byte order to red, green, blue, alpha whatever format the loader chose; At
        // reads the bytes in that order.
        image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(image, nullptr);
    }
    // Needs a successful Shoot first and coordinates inside the image, as neither is checked. Rows
    // are stepped by pitch because they may be padded beyond width * 4.
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    ~DrawablesScreenshotTest() override { SDL_FreeSurface(image); }

    World world;
    SDL_Surface* image = nullptr;
};

TEST_F(DrawablesScreenshotTest, RoundedRectangleWithBorder) {
    // Design rectangle 340..740 x 260..460, corner radius 60, border 10.
    // The node colour tints the fill (no red in it to lose) but not the border.
    auto* panel = Add("panel", {400, 200}, {0, 600}, {0.5f, 1, 1, 1})->AddComponent<Image>();
    panel->SetShape(ImageShape::RoundedRect, 60);
    panel->SetBorder(10, {1, 0, 0, 1});
    panel->SetGradient({0, 1, 0, 1}, {0, 0, 1, 1});
    // A failed ASSERT inside Shoot ends just Shoot, so this wrapper is needed to stop the test
    // before At reads a null image.
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // The corner's arc is centred at (400, 320). This pixel is 58 away on both axes, about 82 in
    // all and beyond the radius of 60.
    EXPECT_TRUE(At(342, 262).Near({0, 0, 0})) << "the corner is cut round";
    EXPECT_TRUE(At(345, 360).Near({255, 0, 0})) << "border on the left edge";
    EXPECT_TRUE(At(540, 264).Near({255, 0, 0})) << "border on the top edge";
    // 15 down a height of 200 is 0.075 of the way, which gives green near 236 and blue near 19.
    EXPECT_TRUE(At(540, 275).Near({0, 235, 20}, 25)) << "green at the top of the fill";
    EXPECT_TRUE(At(540, 445).Near({0, 20, 235}, 25)) << "blue at the bottom";
    EXPECT_TRUE(At(540, 360).Near({0, 128, 128}, 12)) << "half way in the middle";
    EXPECT_TRUE(At(330, 360).Near({0, 0, 0}));
}

TEST_F(DrawablesScreenshotTest, RadialAndHorizontalFills) {
    auto* dial = Add("dial", {200, 200}, {-200, 0}, Color::White())->AddComponent<Image>();
    dial->SetShape(ImageShape::Circle);
    dial->SetFill(FillMethod::Radial, 0.5f);  // design circle centred at (340, 960), radius 100
    auto* bar = Add("bar", {400, 40}, {200, 0}, {1, 1, 0, 1})->AddComponent<Image>();
    bar->SetFill(FillMethod::Horizontal, 0.25f);  // design 540..640 of 540..940
    ASSERT_NO_FATAL_FAILURE(Shoot());
    EXPECT_TRUE(At(390, 960).Near({255, 255, 255})) << "right half of the dial";
    EXPECT_TRUE(At(290, 960).Near({0, 0, 0})) << "left half still empty";
    // This is 90 right and 60 above the centre, about 108 away: outside the radius of 100 but
    // inside the node's square, so an uncut square would show here.
    EXPECT_TRUE(At(340 + 90, 960 - 60).Near({0, 0, 0})) << "outside the circle";
    EXPECT_TRUE(At(600, 960).Near({255, 255, 0}));
    EXPECT_TRUE(At(700, 960).Near({0, 0, 0}));
}

TEST_F(DrawablesScreenshotTest, OutlinedCounterText) {
    Assets assets(BP_DATA_DIR);
    auto font = assets.GetFont("Font/Arial Black");
    ASSERT_NE(font, nullptr);
    auto* counter = Add("moneyText", {600, 200}, {0, -400}, Color::White())->AddComponent<Text>("$ 88.88");
    counter->SetFont(font);
    counter->SetFontSize(120);
    counter->SetAlignment(HAlign::Center, VAlign::Middle);
    counter->SetOutline(6, {0, 0, 1, 1});
    ASSERT_NO_FATAL_FAILURE(Shoot());
    int white = 0, blue = 0, other = 0;
    // The scan covers exactly the text node: 600 wide around x 540 and 200 high around y 1360,
    // which is 400 below the centre.
    for (int y = 1260; y < 1460; ++y) {
        for (int x = 240; x < 840; ++x) {
            Rgb c = At(x, y);
            if (c.Near({255, 255, 255}, 30)) {
                ++white;
            } else if (c.Near({0, 0, 255}, 30)) {
                ++blue;
            } else if (!c.Near({0, 0, 0}, 30)) {
                // Black background is left out of all three counts, so other holds just the
                // blended edge pixels.
                ++other;
            }
        }
    }
    EXPECT_GT(white, 3000);
    EXPECT_GT(blue, 3000) << "the outline surrounds the glyphs";
    EXPECT_LT(other, white + blue) << "edges blend, but most ink is one of the two colours";
}

}  // namespace
}  // namespace engine
