// The money settlement as the real binary draws it: its dimmer darkens the play field the
// way the other pop-ups do instead of blacking it out.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

// The colour at a point of a PNG, design pixels from the top left; all zero when unreadable.
std::array<int, 3> ColourAt(const std::filesystem::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    const auto* pixel = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const std::array<int, 3> colour{pixel[0], pixel[1], pixel[2]};
    SDL_FreeSurface(rgba);
    return colour;
}

TEST(SettlementLookE2ETest, TheDimmerLetsThePlayFieldShowThrough) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_settlement_look");
    const std::filesystem::path before = run.Dir() / "before.png";
    const std::filesystem::path dimmed = run.Dir() / "dimmed.png";
    ASSERT_EQ(run.Run("wait 8\n"
                      "screenshot " +
                      before.string() +
                      "\n"
                      "solve\n"
                      "wait 3.5\n"
                      "expect-node SettlementPanel/doubleBtn\n"
                      "screenshot " +
                      dimmed.string() + "\n"),
              0);

    // A corner of the play field below the settlement's body, faded all the way in.
    const std::array<int, 3> field = ColourAt(before, 40, 1880);
    const std::array<int, 3> shade = ColourAt(dimmed, 40, 1880);
    const int fieldLight = *std::max_element(field.begin(), field.end());
    const int shadeLight = *std::max_element(shade.begin(), shade.end());
    ASSERT_GT(fieldLight, 120) << "the play field is light there";
    EXPECT_LT(shadeLight, fieldLight / 2) << "the dimmer darkens the field";
    EXPECT_GT(shadeLight, fieldLight / 8) << "the field still shows through the dimmer";
}

}  // namespace
