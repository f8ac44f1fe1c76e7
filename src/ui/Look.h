#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/gfx/Image.h"

namespace engine {
class Assets;
class Node;
}  // namespace engine

// The drawing kit of the HUD, shared by the settlement and the front screens: the art
// catalogue's pictures, picture buttons, dialog bodies, light rays, dimmers and best-fit
// labels.
namespace ui::look {

engine::Color Hex(std::string_view hex);

// The palette the screens share.
namespace palette {
inline constexpr std::string_view kInk = "#4a3426";
inline constexpr std::string_view kGoldLight = "#ffe27a";
// Deep enough to read as large text on the cream bodies (3:1 and more).
inline constexpr std::string_view kBerry = "#d6336c";
}  // namespace palette

// A label in the heavy font that shrinks until it fits its box.
engine::Node* Label(engine::Node* parent, std::string name, std::string_view text, engine::Assets& assets,
                    int size, engine::Vec2 box, engine::Color color);
// A label showing a localisation key in the current language (same size in every language;
// the best fit keeps long translations inside the box).
engine::Node* LocalizedLabel(engine::Node* parent, std::string name, std::string key, engine::Assets& assets,
                             int size, engine::Vec2 box, engine::Color color);
// A catalogue picture at the given size; slice borders for the nine-slice pictures.
engine::Node* Picture(engine::Node* parent, std::string name, const std::string& path, engine::Assets& assets,
                      engine::Vec2 size, engine::Borders slice = {});
// A button whose face is a catalogue picture, with the press animation; it adds no
// children, so the caller's labels are its children 0, 1, ...
engine::Node* PictureButton(engine::Node* parent, std::string name, const std::string& path,
                            engine::Assets& assets, engine::Vec2 size, engine::Borders slice = {});
// The body of a pop-up: the dialog frame stretched to size.
engine::Node* Dialog(engine::Node* parent, std::string name, engine::Vec2 size, engine::Assets& assets);
// Light rays around a glow, to rotate behind a reward; they stay inside the diameter at
// any angle.
engine::Node* Rays(engine::Node* parent, std::string name, float diameter, engine::Assets& assets);
// A full-screen dimmer that also keeps touches off what lies below. The panel animations
// fade its alpha; opacity scales what they reach, so a dimmer faded all the way in still
// lets the play field show through like the other pop-ups.
engine::Node* Mask(engine::Node* panelRoot, float opacity = 1.0f);

// Shows the picture at path on the node's image when the data directory has it; otherwise
// keeps what the node shows. Children (labels on the picture) stay as they are.
void ApplyPicture(engine::Node* node, const std::string& path, engine::Assets& assets);
// Binds the node's image to a shared material, so it shows what the material holds now and
// after every change (the currency's money pictures).
void ApplyMaterial(engine::Node* node, const std::string& material, engine::Assets& assets);

// Catalogue pictures shared by several screens.
namespace art {
inline constexpr const char* kButtonGreen = "Sprites/Dialog/btn_green";
inline constexpr const char* kButtonGrey = "Sprites/Dialog/btn_grey";
inline constexpr engine::Borders kButtonSlice{60, 0, 60, 0};
inline constexpr const char* kBarFrame = "Sprites/Hud/boxbar_frame";
inline constexpr engine::Borders kBarFrameSlice{28, 0, 28, 0};
inline constexpr const char* kBarFill = "Sprites/Hud/boxbar_fill";
inline constexpr engine::Borders kBarFillSlice{20, 0, 20, 0};
// The fill channel's inset inside the bar frame.
inline constexpr float kBarInset = 6;
inline constexpr const char* kFlyingCoin = "Sprites/Particles/coin";
}  // namespace art

}  // namespace ui::look
