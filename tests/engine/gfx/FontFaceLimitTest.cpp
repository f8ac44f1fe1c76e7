// A family keeps only the faces it used last open; a face opened again after it was closed
// must measure and draw exactly as it did the first time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/Assets.h"
#include "engine/gfx/FontFamily.h"

namespace engine {
namespace {

std::vector<uint8_t> Pixels(SDL_Surface* s) {
    std::vector<uint8_t> out;
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.push_back(static_cast<uint8_t>(rgba->w));
    out.push_back(static_cast<uint8_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

struct Drawn {
    FontMetrics metrics;
    std::vector<uint8_t> plain, outlined;
};

Drawn Draw(FontFamily& font, int px) {
    return {font.Metrics(FontRole::Primary, px),
            Pixels(font.Render(FontRole::Primary, "Latn", px, "Ag ée 42")),
            Pixels(font.Render(FontRole::Primary, "Latn", px, "Ag ée 42", 2))};
}

TEST(FontFaceLimitTest, ABestFitsWorthOfSizesKeepsFewFacesOpenAndAReopenedFaceIsTheSame) {
    Assets assets{BP_DATA_DIR};
    std::shared_ptr<FontFamily> font = assets.GetFont("Font/NotoSans-Regular");
    ASSERT_NE(font, nullptr) << "fonts are packaged into " << BP_DATA_DIR;
    const int kept = 36;
    const Drawn first = Draw(*font, kept);
    ASSERT_FALSE(first.plain.empty());
    ASSERT_NE(first.plain, first.outlined);

    // A search over many sizes does not pile faces up.
    for (int px = 170; px >= 90; px -= 5) {
        font->Advance(FontRole::Primary, "Latn", px, "Cash out");
        font->Metrics(FontRole::Primary, kept);
        EXPECT_LE(font->OpenFaces(), FontFamily::kMaxOpenFaces) << "after " << px;
    }
    // Push it out, then open it again.
    for (int px = 10; px < 10 + 3 * static_cast<int>(FontFamily::kMaxOpenFaces); ++px)
        font->Metrics(FontRole::Primary, px);
    EXPECT_LE(font->OpenFaces(), FontFamily::kMaxOpenFaces);
    const Drawn again = Draw(*font, kept);
    EXPECT_EQ(again.metrics.ascent, first.metrics.ascent);
    EXPECT_EQ(again.metrics.descent, first.metrics.descent);
    EXPECT_EQ(again.metrics.lineHeight, first.metrics.lineHeight);
    EXPECT_TRUE(again.plain == first.plain) << "plain glyphs differ after reopening";
    EXPECT_TRUE(again.outlined == first.outlined) << "outlined glyphs differ after reopening";
}

}  // namespace
}  // namespace engine
