#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Assets;
class Node;
}  // namespace engine

// The drawing kit of the HUD, shared by the settlement and the front screens: rounded cards
// with soft shadows, gradient buttons, coins, light rays and best-fit labels, all drawn in
// code until an artist's pictures replace them.
namespace ui::look {

engine::Color Hex(std::string_view hex);

// The palette the screens share.
namespace palette {
inline constexpr std::string_view kInk = "#4a3426";
inline constexpr std::string_view kCream = "#fff8ee";
inline constexpr std::string_view kPeach = "#ffe3c8";
inline constexpr std::string_view kGoldLight = "#ffe27a";
inline constexpr std::string_view kGoldDark = "#f2a81d";
inline constexpr std::string_view kGreenLight = "#7be07b";
inline constexpr std::string_view kGreenDark = "#2fb15a";
inline constexpr std::string_view kGreyLight = "#d9d4cf";
inline constexpr std::string_view kGreyDark = "#a79f98";
inline constexpr std::string_view kBerry = "#ff5f8f";
}  // namespace palette

// A label in the heavy font that shrinks until it fits its box.
engine::Node* Label(engine::Node* parent, std::string name, std::string_view text, engine::Assets& assets,
                    int size, engine::Vec2 box, engine::Color color);
// A label showing a localisation key in the current language (same size in every language;
// the best fit keeps long translations inside the box).
engine::Node* LocalizedLabel(engine::Node* parent, std::string name, std::string key, engine::Assets& assets,
                             int size, engine::Vec2 box, engine::Color color);
// A rounded card with a soft shadow under it: children "shadow" and "face"; what is added
// to the card later draws on top of both.
engine::Node* Card(engine::Node* parent, std::string name, engine::Vec2 size, engine::Color top,
                   engine::Color bottom, float radius);
// A pill-shaped gradient button with a press animation; it adds no children, so the
// caller's labels are its children 0, 1, ...
engine::Node* PillButton(engine::Node* parent, std::string name, engine::Vec2 size, engine::Color top,
                         engine::Color bottom);
// A gold coin showing symbol, diameter in design pixels.
engine::Node* Coin(engine::Node* parent, std::string name, float diameter, std::string_view symbol,
                   engine::Assets& assets);
// Light rays around a glow, to rotate behind a reward.
engine::Node* Rays(engine::Node* parent, std::string name, float diameter, engine::Color color);
// A full-screen dimmer that also keeps touches off what lies below.
engine::Node* Mask(engine::Node* panelRoot);

// Shows the picture at path on the node's image when the data directory has it; otherwise
// keeps what the node draws in code. The artist's pictures come in by these paths.
void ApplyPicture(engine::Node* node, const std::string& path, engine::Assets& assets);

}  // namespace ui::look
