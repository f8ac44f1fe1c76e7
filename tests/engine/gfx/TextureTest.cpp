#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/Texture.h"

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

}  // namespace
}  // namespace engine
