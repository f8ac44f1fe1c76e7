#pragma once
#include "engine/gfx/Texture.h"

namespace engine {

// Anti-aliased white masks for procedural shapes, made once per size and shared.
//
// A rounded mask is a square of 2 * slice + 2 pixels holding a rounded square whose
// corners have the given radius (at most slice); drawn 9-sliced with slice-pixel borders
// it gives a rounded rectangle of any size (a circle when the radius is half the smaller
// side).
TexturePtr RoundedMaskTexture(int slice, int radius);
// The same square with only a ring of the given width (at most slice + 1) along the edge.
TexturePtr RoundedRingTexture(int slice, int radius, int width);
// A round dot fading out towards its edge, the default particle sprite.
TexturePtr SoftDotTexture();
// A disc whose coverage falls linearly from full at the centre to none at the rim, as a
// radial gradient does; smooth at any size.
TexturePtr RadialFadeTexture();

}  // namespace engine
