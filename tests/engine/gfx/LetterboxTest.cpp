/*
 * Checks the conversions between window points, output pixels, design pixels and world units.
 * Window points are first scaled to output pixels, which differ on high-density screens; the
 * letterbox then removes its bars and scale to reach the 1080 x 1920 design canvas. World units
 * have their origin at the canvas centre with y upwards, while the other spaces count y downwards
 * from the top. Most cases are also converted back, so a change to one direction alone shows up.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Drawable.h"
#include "engine/sdl/Letterbox.h"

namespace engine {
namespace {

TEST(LetterboxTest, FitsTheDesignCanvasIntoAnyOutput) {
    struct Case {
        float w, h;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and what is left over is halved into two
    // bars. For 1000 x 1000 the height decides: the scale is about 0.521, the canvas 562.5 wide
    // and each side bar 218.75.
    const Case cases[] = {
        {1080, 1920, 1, 0, 0},
        {540, 960, 0.5f, 0, 0},
        {2160, 1920, 1, 540, 0},  // wide: bars left and right
        {1080, 2400, 1, 0, 240},  // tall phone: bars above and below
        {1000, 1000, 1000.0f / 1920, (1000 - 1080 * 1000.0f / 1920) / 2, 0},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3) << c.w << "x" << c.h;
        // Two opposite corners and a point inside must survive the round trip, which needs both
        // the scale and the offsets undone in the right order.
        for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 777}}) {
            Vec2 back = box.OutputToDesign(box.DesignToOutput(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
}

TEST(LetterboxTest, WindowPointsToDesignPixelsToWorld) {
    struct Case {
        Vec2 window, windowSize, outputSize;
        Vec2 design, world;
    };
    // In the last case the scale is 0.5 and the left bar 330 pixels, so x = 30 gives (30 - 330) /
    // 0.5 = -600. Points on the bars are not clamped to the canvas. World x is then -600 - 540 =
    // -1140.
    const Case cases[] = {
        {{270, 480}, {540, 960}, {540, 960}, {540, 960}, {0, 0}},
        {{270, 480}, {540, 960}, {1080, 1920}, {540, 960}, {0, 0}},  // high-density screen
        {{0, 0}, {540, 960}, {540, 960}, {0, 0}, {-540, 960}},
        {{540, 960}, {540, 960}, {540, 960}, {1080, 1920}, {540, -960}},
        {{600, 0}, {1200, 960}, {1200, 960}, {540, 0}, {0, 960}},      // wide window, centred canvas
        {{30, 0}, {1200, 960}, {1200, 960}, {-600, 0}, {-1140, 960}},  // on the left bar: outside the canvas
    };
    for (const Case& c : cases) {
        Vec2 design = WindowToDesign(c.window, c.windowSize, c.outputSize);
        EXPECT_NEAR(design.x, c.design.x, 1e-3);
        EXPECT_NEAR(design.y, c.design.y, 1e-3);
        Vec2 world = DesignToWorld(design);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        Vec2 again = WorldToDesign(world);
        EXPECT_NEAR(again.x, design.x, 1e-3);
        EXPECT_NEAR(again.y, design.y, 1e-3);
    }
}

// Where the platform is told to put an input method's candidate window: the caret's world
// rectangle in window points, through the letterbox and a high-density drawable.
TEST(LetterboxTest, WorldRectanglesInWindowPoints) {
    struct Case {
        Vec2 windowSize, outputSize;
        Rect window;
    };
    // The world rectangle's y is its lower edge, so its top is at -20 + 40 = 20, which is 960 - 20
    // = 940 in design pixels.
    const Rect caret{-290, -20, 4, 40};  // design x 250..254, y 940..980
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, {250, 940, 4, 40}},
        {{540, 960}, {540, 960}, {125, 470, 2, 20}},
        {{540, 960}, {1080, 1920}, {250 * 0.5f, 470, 2, 20}},         // high-density screen
        {{1200, 960}, {1200, 960}, {330 + 125, 470, 2, 20}},          // wide window, centred canvas
        {{600, 960}, {1200, 1920}, {(60 + 250) / 2.0f, 470, 2, 20}},  // both
    };
    for (const Case& c : cases) {
        const Rect r = WorldToWindowRect(caret, c.windowSize, c.outputSize);
        EXPECT_NEAR(r.x, c.window.x, 1e-3) << c.windowSize.x << "x" << c.windowSize.y;
        EXPECT_NEAR(r.y, c.window.y, 1e-3) << c.windowSize.x << "x" << c.windowSize.y;
        EXPECT_NEAR(r.w, c.window.w, 1e-3) << c.windowSize.x << "x" << c.windowSize.y;
        EXPECT_NEAR(r.h, c.window.h, 1e-3) << c.windowSize.x << "x" << c.windowSize.y;
        // The result's y is its top edge, so this corner must lead back to the caret's top left in
        // design pixels, whatever the bars and the density.
        const Vec2 back = WindowToDesign({r.x, r.y}, c.windowSize, c.outputSize);
        EXPECT_NEAR(back.x, 250, 1e-2);
        EXPECT_NEAR(back.y, 940, 1e-2);
    }
}

}  // namespace
}  // namespace engine
