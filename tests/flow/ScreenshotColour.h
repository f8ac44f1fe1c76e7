#pragma once
// Reads back what a headless run drew: the colour of one pixel of a screenshot.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>

namespace flowtest {

// The colour at a point of a PNG, design pixels from the top left; all zero when unreadable.
inline std::array<int, 3> ColourAt(const std::filesystem::path& file, int x, int y) {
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

}  // namespace flowtest
