/*
 * Checks pixel helpers on tiny hand-written surfaces, then follows a picture's pixels from
 * decoding to a renderer's device copy. Deferred pictures add to a local counter whenever they are
 * decoded, and software renderers draw them into a plain SDL surface. Each drawing test therefore
 * compares two results: how many decodes took place, and whether a red pixel reached the canvas.
 * The canvas is read and freed only after its renderer's block has ended.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/Node.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PrepareRenderer.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

TEST(TextureTest, BleedingColoursEmptyPixelsNextToVisibleOnes) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows are stepped by pitch, which may be larger than width times four. RGBA32 fixes the byte
    // order as red, green, blue, alpha on any machine, so index 3 is alpha.
    auto px = [&](int x, int y) { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
    SDL_FillRect(s, nullptr, 0);
    px(0, 0)[0] = 200, px(0, 0)[3] = 255;  // red, opaque
    px(0, 1)[2] = 100, px(0, 1)[3] = 10;   // faint blue
    // Colour spreads one pixel per pass: x = 1 is filled by the first, x = 2 by the second, and x
    // = 3 stays black. The exact 200 expected at (1, 0) also shows that the faint blue pixel
    // diagonally below is not mixed in.
    BleedTransparentEdges(s, 2);
    EXPECT_EQ(px(1, 0)[0], 200);
    EXPECT_EQ(px(1, 0)[3], 0) << "alpha is untouched";
    EXPECT_EQ(px(1, 1)[2], 100);
    EXPECT_EQ(px(2, 0)[0], 200) << "second pass";
    EXPECT_EQ(px(2, 1)[2], 100);
    EXPECT_EQ(px(3, 0)[0] + px(3, 0)[1] + px(3, 0)[2], 0) << "beyond the passes";
    EXPECT_EQ(px(0, 0)[0], 200) << "visible pixels keep their colour";

    // The test never frees s after this call, whereas it does free the surfaces it passes to
    // HalfSize.
    auto texture = Texture::FromSurface(s);
    ASSERT_NE(texture, nullptr);
    const uint64_t generation = texture->Generation();
    // The new surface is ARGB on purpose: the texture has to convert it, since its own surface
    // must still be RGBA32. The generation has to grow so that the new content can be told from
    // the old.
    texture->Replace(SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_GT(texture->Generation(), generation);
    EXPECT_EQ(texture->Surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // Replacing with null keeps the picture there was, so the width is still 3.
    texture->Replace(nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(Texture::FromSurface(nullptr), nullptr);
}

// A 4 x 4 red picture decoded when first drawn; counts its decodes.
std::shared_ptr<Texture> CountedRedPicture(int& decodes) {
    // The size is given up front because the pixels do not exist yet. The counter is captured by
    // reference and written at decode time, so it must outlive the texture.
    return Texture::Deferred(4, 4, [&decodes] {
        ++decodes;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 0, 0, 255));
        return s;
    });
}

// The window's renderer keeps the device copy and lets the picture drop its pixels; a
// renderer that keeps pixels (the screenshot's) has them decoded again, the same.
TEST(TextureTest, AWindowRendererReleasesPicturePixelsOnceUploaded) {
    int decodes = 0;
    auto picture = CountedRedPicture(decodes);
    EXPECT_EQ(decodes, 0) << "nothing is decoded before it is drawn";
    const Vertex quad[] = {{{0, 0}, Color::White(), {0, 0}},
                           {{40, 0}, Color::White(), {1, 0}},
                           {{40, 40}, Color::White(), {1, 1}},
                           {{0, 40}, Color::White(), {0, 1}}};
    // Two triangles share the diagonal from corner 0 to corner 2 and cover the square.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    auto draw = [&](bool releasePixels) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
        uint8_t red = 0;
        {
            SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas), 120, releasePixels);
            // With pixels released after the upload, a renderer that uploaded again in each frame
            // would have to decode again, and the count would pass 1.
            for (int frame = 0; frame < 3; ++frame) {
                renderer.Begin(Color::Black());
                renderer.DrawTriangles(picture.get(), quad, indices);
                renderer.End();
            }
        }
        // One row down plus four bytes is the red channel of pixel (1, 1), just inside the quad's
        // corner.
        red = static_cast<uint8_t*>(canvas->pixels)[canvas->pitch + 4];
        SDL_FreeSurface(canvas);
        return red;
    };
    EXPECT_GT(draw(true), 200);
    EXPECT_EQ(decodes, 1) << "three frames from one upload";
    EXPECT_GT(draw(false), 200);
    EXPECT_EQ(decodes, 2) << "released by the first renderer, decoded again for the second";
    EXPECT_GT(draw(false), 200);
    EXPECT_EQ(decodes, 2) << "kept by a renderer that does not release";
}

// While the window's driver loads, the first frame's pictures are decoded: only those the
// frame draws (not a hidden panel's), and the window's renderer then uploads them as they are.
TEST(TextureTest, APreparedFrameDecodesWhatItDrawsAndTheWindowOnlyUploads) {
    // Declared before the root, so the counters are still there when the tree and its pictures are
    // destroyed.
    int shownDecodes = 0, hiddenDecodes = 0;
    Node root("root");
    Node* shown = root.CreateChild("shown");
    shown->SetSize({1080, 1920});
    shown->AddComponent<Image>()->SetTexture(CountedRedPicture(shownDecodes));
    Node* hidden = root.CreateChild("hidden");
    hidden->SetSize({100, 100});
    hidden->AddComponent<Image>()->SetTexture(CountedRedPicture(hiddenDecodes));
    hidden->SetActive(false);

    PrepareRenderer prepare;
    // Preparing walks the scene with the same function as real drawing, so inactive nodes are
    // skipped in both.
    RenderScene(root, prepare, Color::Black());
    EXPECT_EQ(shownDecodes, 1);
    EXPECT_EQ(hiddenDecodes, 0) << "a hidden panel's picture stays undecoded";

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer window(SDL_CreateSoftwareRenderer(canvas), 120, true);
        RenderScene(root, window, Color::Black());
    }
    // This is the red channel of pixel (54, 96), the centre of the 108 x 192 canvas.
    EXPECT_GT(static_cast<uint8_t*>(canvas->pixels)[canvas->pitch * 96 + 54 * 4], 200);
    SDL_FreeSurface(canvas);
    EXPECT_EQ(shownDecodes, 1) << "drawn from the prepared pixels";
}

// Each pixel of the half-size copy is the mean of the two by two it covers: alpha over all
// four (a missing last row or column is transparent), colour weighted by alpha, and the
// colour empty pixels carry kept where all four are empty.
TEST(TextureTest, AHalfSizeCopyAveragesEachTwoByTwoByCoverage) {
    using Px = std::array<uint8_t, 4>;
    struct Case {
        const char* what;
        int w, h;
        std::vector<Px> in;
        int halfW, halfH;
        std::vector<Px> out;
    };
    // Clear blue has a colour but no alpha; a plain average would let it tint the red.
    const Px red{255, 0, 0, 255}, clearBlue{0, 0, 255, 0}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // Halves round up. One opaque pixel gives alpha 255 / 4 = 63.75, so 64, and two give 127.5, so
    // 128. In the odd width case the last column holds a single pixel of alpha 128, which becomes
    // 128 / 4 = 32 while its green stays 100.
    const std::vector<Case> cases = {
        {"one opaque pixel of four keeps its colour",
         2,
         2,
         {red, clearBlue, clearBlue, clearBlue},
         1,
         1,
         {{255, 0, 0, 64}}},
        {"all empty keeps the carried colour",
         2,
         2,
         {{10, 20, 30, 0}, {10, 20, 30, 0}, {10, 20, 30, 0}, {10, 20, 30, 0}},
         1,
         1,
         {{10, 20, 30, 0}}},
        {"opaque pixels mix", 2, 2, {white, black, black, white}, 1, 1, {{128, 128, 128, 255}}},
        {"an odd width rounds up",
         3,
         1,
         {red, red, {0, 100, 0, 128}},
         2,
         1,
         {{255, 0, 0, 128}, {0, 100, 0, 32}}},
        {"an odd height rounds up",
         1,
         3,
         {white, white, {9, 9, 9, 100}},
         1,
         2,
         {{255, 255, 255, 128}, {9, 9, 9, 25}}},
    };
    for (const Case& c : cases) {
        SDL_Surface* in = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        // Rows are copied one by one because the input is tightly packed while the surface's rows
        // may be padded.
        for (int y = 0; y < c.h; ++y)
            std::memcpy(static_cast<uint8_t*>(in->pixels) + y * in->pitch, c.in[y * c.w].data(), 4 * c.w);
        SDL_Surface* half = HalfSize(in);
        // The source is freed before the copy is read, so the copy must have pixels of its own.
        SDL_FreeSurface(in);
        ASSERT_NE(half, nullptr) << c.what;
        EXPECT_EQ(half->w, c.halfW) << c.what;
        EXPECT_EQ(half->h, c.halfH) << c.what;
        // The smaller of the real and expected sizes bounds the loop, so a wrong size is reported
        // without reading past either buffer.
        for (int y = 0; y < std::min(half->h, c.halfH); ++y)
            for (int x = 0; x < std::min(half->w, c.halfW); ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(half->pixels) + y * half->pitch + x * 4;
                EXPECT_EQ((Px{p[0], p[1], p[2], p[3]}), c.out[y * c.halfW + x])
                    << c.what << " at " << x << "," << y;
            }
        SDL_FreeSurface(half);
    }
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(HalfSize(other), nullptr) << "only RGBA32 pixels";
    SDL_FreeSurface(other);
    EXPECT_EQ(HalfSize(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
