#include <string>

#include "engine/gfx/Assets.h"
#include "game/art/Art.h"

namespace game::art {

namespace {

constexpr int kFacesPerSet = 4;

std::vector<engine::TexturePtr> FaceSet(engine::Assets& assets, const std::string& prefix) {
    std::vector<engine::TexturePtr> faces;
    for (int i = 0; i < kFacesPerSet; ++i) faces.push_back(assets.GetTexture(prefix + std::to_string(i)));
    return faces;
}

}  // namespace

std::vector<engine::TexturePtr> HappyFaces(engine::Assets& assets) {
    return FaceSet(assets, "Sprites/Emoji/happy_");
}

std::vector<engine::TexturePtr> SadFaces(engine::Assets& assets) {
    return FaceSet(assets, "Sprites/Emoji/sad_");
}

}  // namespace game::art
