#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Texture.h"
#include "ui/EmoticonText.h"

namespace engine {
class Assets;
class Node;
}  // namespace engine

// The puzzle's pictures in the art catalogue (assets/README.md), by resource path.
namespace game::art {

// White, so the block's colour shows its selection state.
inline constexpr const char* kBlock = "Sprites/Board/block_mask";
inline constexpr const char* kStartMarker = "Sprites/Board/start_marker";
inline constexpr const char* kHeldHighlight = "Sprites/Board/held_highlight";
// 240 px around a 200 px block.
inline constexpr float kHeldScale = 1.2f;
inline constexpr const char* kLineSegment = "Sprites/Board/line_segment";
inline constexpr const char* kLineCap = "Sprites/Board/line_cap";
inline constexpr const char* kKey = "Sprites/Icons/key";
inline constexpr const char* kCheerBanner = "Sprites/Emoji/cheer_banner";

// The hand and its dragging pose, each with its fingertip in picture pixels (y down).
inline constexpr const char* kFinger = "Sprites/Guide/finger";
inline constexpr const char* kFingerPress = "Sprites/Guide/finger_press";
inline constexpr engine::Vec2 kFingerSize{200, 260};
inline constexpr engine::Vec2 kFingertip{70, 20};
inline constexpr engine::Vec2 kPressFingertip{70, 26};

// Fills the play field (a design-sized node) with its background, drawn from a few
// gradients instead of a full-screen picture.
void BuildPlayField(engine::Node* field);

// The emoji panel's sets. As with the original image sets, the last one is never drawn.
std::vector<engine::TexturePtr> HappyFaces(engine::Assets& assets);
std::vector<engine::TexturePtr> SadFaces(engine::Assets& assets);
// Every face of both sets by its picture name ("happy_0", ..., "sad_3"), the last ones too.
std::vector<ui::EmoticonText::Emoticon> Emoticons(engine::Assets& assets);

}  // namespace game::art
