#include <SDL.h>
#include <gtest/gtest.h>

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
    auto px = [&](int x, int y) { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
    SDL_FillRect(s, nullptr, 0);
    px(0, 0)[0] = 200, px(0, 0)[3] = 255;  // red, opaque
    px(0, 1)[2] = 100, px(0, 1)[3] = 10;   // faint blue
    BleedTransparentEdges(s, 2);
    EXPECT_EQ(px(1, 0)[0], 200);
    EXPECT_EQ(px(1, 0)[3], 0) << "alpha is untouched";
    EXPECT_EQ(px(1, 1)[2], 100);
    EXPECT_EQ(px(2, 0)[0], 200) << "second pass";
    EXPECT_EQ(px(2, 1)[2], 100);
    EXPECT_EQ(px(3, 0)[0] + px(3, 0)[1] + px(3, 0)[2], 0) << "beyond the passes";
    EXPECT_EQ(px(0, 0)[0], 200) << "visible pixels keep their colour";

    auto texture = Texture::FromSurface(s);
    ASSERT_NE(texture, nullptr);
    const uint64_t generation = texture->Generation();
    texture->Replace(SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_GT(texture->Generation(), generation);
    EXPECT_EQ(texture->Surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    texture->Replace(nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(Texture::FromSurface(nullptr), nullptr);
}

// A 4 x 4 red picture decoded when first drawn; counts its decodes.
std::shared_ptr<Texture> CountedRedPicture(int& decodes) {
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
    const int indices[] = {0, 1, 2, 0, 2, 3};
    auto draw = [&](bool releasePixels) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
        uint8_t red = 0;
        {
            SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas), 120, releasePixels);
            for (int frame = 0; frame < 3; ++frame) {
                renderer.Begin(Color::Black());
                renderer.DrawTriangles(picture.get(), quad, indices);
                renderer.End();
            }
        }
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
    RenderScene(root, prepare, Color::Black());
    EXPECT_EQ(shownDecodes, 1);
    EXPECT_EQ(hiddenDecodes, 0) << "a hidden panel's picture stays undecoded";

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer window(SDL_CreateSoftwareRenderer(canvas), 120, true);
        RenderScene(root, window, Color::Black());
    }
    EXPECT_GT(static_cast<uint8_t*>(canvas->pixels)[canvas->pitch * 96 + 54 * 4], 200);
    SDL_FreeSurface(canvas);
    EXPECT_EQ(shownDecodes, 1) << "drawn from the prepared pixels";
}

}  // namespace
}  // namespace engine
