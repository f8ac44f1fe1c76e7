/*
 * Loads the emoji pictures through Assets by names built from a set and an index. FaceSet serves
 * the two picture lists, and Emoticons pairs the same pictures with their names for use in text.
 */
#include <string>

#include "engine/gfx/Assets.h"
#include "game/art/Art.h"

namespace game::art {

namespace {

constexpr int kFacesPerSet = 4;
constexpr const char* kFaceFolder = "Sprites/Emoji/";

std::string FaceName(const char* set, int i) {
    return std::string(set).append("_").append(std::to_string(i));
}

std::vector<engine::TexturePtr> FaceSet(engine::Assets& assets, const char* set) {
    std::vector<engine::TexturePtr> faces;
    // Pushed in index order, so faces[i] is the picture named FaceName(set, i); Emoticons relies
    // on that when pairing them.
    for (int i = 0; i < kFacesPerSet; ++i) faces.push_back(assets.GetTexture(kFaceFolder + FaceName(set, i)));
    return faces;
}

}  // namespace

std::vector<engine::TexturePtr> HappyFaces(engine::Assets& assets) {
    return FaceSet(assets, "happy");
}

std::vector<engine::TexturePtr> SadFaces(engine::Assets& assets) {
    return FaceSet(assets, "sad");
}

std::vector<ui::EmoticonText::Emoticon> Emoticons(engine::Assets& assets) {
    std::vector<ui::EmoticonText::Emoticon> all;
    for (const char* set : {"happy", "sad"}) {
        const std::vector<engine::TexturePtr> faces = FaceSet(assets, set);
        for (int i = 0; i < kFacesPerSet; ++i)
            all.push_back({FaceName(set, i), faces[static_cast<size_t>(i)]});
    }
    return all;
}

}  // namespace game::art
