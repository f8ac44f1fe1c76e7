#pragma once
#include <memory>

#include "engine/gfx/Texture.h"

namespace engine {

// A texture shared by every image bound to it: setting it re-skins all of them at once,
// on every open screen, without the screens knowing.
//
//   MaterialPtr coin = assets.GetMaterial("Money/coin");
//   image->SetMaterial(coin);
//   coin->texture = assets.GetTexture("Sprites/Hud/coin_4");  // every bound image changes
struct Material {
    TexturePtr texture;
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
