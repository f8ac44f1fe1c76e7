#pragma once
#include <array>
#include <string_view>

namespace cashout {

// The prizes in DebrisType order: their pictures and the titles the details screen shows.
inline constexpr std::array<std::string_view, 4> kPrizePictures{
    "Sprites/Prize/phone", "Sprites/Prize/handbag", "Sprites/Prize/console", "Sprites/Prize/vacuum"};
inline constexpr std::array<std::string_view, 4> kPrizeTitles{"iPhone 12 Pro 256GB", "LV Dauphine M44391",
                                                              "Nintendo Switch", "Dyson V7 Fluffy"};
// The covers of the prize picture, one per fragment id: path + id.
inline constexpr std::string_view kCoverPrefix = "Sprites/Prize/fragment_cover_";
inline constexpr int kCoverCount = 23;

}  // namespace cashout
