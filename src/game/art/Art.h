#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Texture.h"

// The puzzle's artwork, drawn in code until an artist's images replace it. Every texture
// is made once and shared.
namespace game::art {

enum class Face { Grin, Laugh, Smile, Sad, Cry, Worried };

// 256 x 272 pixels; the face is a circle of radius 110 centred at (128, 124).
engine::TexturePtr FaceTexture(Face face);
// The emoji panel's sets. As with the original image sets, the last one is never drawn.
std::vector<engine::TexturePtr> HappyFaces();
std::vector<engine::TexturePtr> SadFaces();

// A pointing hand, 192 x 256 pixels, fingertip at kFingertip (image pixels, y down).
engine::TexturePtr FingerTexture();
inline constexpr engine::Vec2 kFingerSize{192, 256};
inline constexpr engine::Vec2 kFingertip{84, 18};
// The press ripple drawn under the fingertip while it drags.
engine::TexturePtr RippleTexture();

// A square tile with a soft shadow and a light bevel; white so the node colour tints it.
engine::TexturePtr TileTexture();
// The start marker (ring and dot) and the held glow, white for tinting.
engine::TexturePtr StartMarkerTexture();
engine::TexturePtr HeldGlowTexture();
engine::TexturePtr KeyTexture();

}  // namespace game::art
