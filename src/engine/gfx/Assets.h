#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/FontFamily.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Node;

// Resources by path inside the data directory, without extension ("Sprites/block",
// "Font/Arial Black", "Sound/click"), and the panel builders by kind name.
//
//   assets.RegisterPanel("SettlementPanel", [&](engine::Node& parent) { return BuildSettlement(parent); });
//   engine::Node* panel = assets.BuildPanel("SettlementPanel", layer);
//   image->SetTexture(assets.GetTexture("Sprites/block"));
class Assets {
  public:
    using PanelBuilder = std::function<Node*(Node& parent)>;

    explicit Assets(std::filesystem::path dataDir);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::filesystem::path& DataDir() const { return dataDir_; }

    // A PNG, decoded when it is first drawn; shared while anything holds it, so the
    // pictures of a destroyed panel are freed with it. Null (logged once) when missing or
    // not a PNG. Its half-size copy (Texture::Half) is the file "<path>@half.png"; without
    // one (logged once) the whole picture is drawn.
    TexturePtr GetTexture(std::string_view path);
    // The material of that name, made empty on first use and shared from then on.
    MaterialPtr GetMaterial(std::string_view name);
    // A font family whose primary face is the file at path (.ttf, .otf or .ttc), with the
    // packaged Noto faces for Thai, CJK and Devanagari. Null (logged) when missing.
    std::shared_ptr<FontFamily> GetFont(std::string_view path);

    // A sound file (.ogg, .wav, .mp3 in that order); empty (logged) when missing.
    std::filesystem::path SoundPath(std::string_view path);

    void RegisterPanel(std::string name, PanelBuilder builder);
    bool HasPanel(std::string_view name) const;
    // Builds the panel under parent; null (logged) for an unknown kind or a failed build.
    Node* BuildPanel(std::string_view name, Node& parent);

  private:
    std::filesystem::path Resolve(std::string_view path, std::initializer_list<const char*> extensions) const;
    FontDataPtr FontFile(const std::filesystem::path& file);
    FontDataPtr OptionalFace(std::string_view path);

    std::filesystem::path dataDir_;
    // What each picture's file is, known without its pixels: a texture made again after its
    // last holder let go needs no file access. Shared with the textures, which look up their
    // half-size copies when first drawn small.
    struct Pictures;

    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
    std::shared_ptr<Pictures> pictures_;
    std::map<std::string, MaterialPtr, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<FontFamily>, std::less<>> fonts_;
    std::map<std::filesystem::path, FontDataPtr> fontFiles_;
    std::map<std::string, PanelBuilder, std::less<>> panels_;
};

}  // namespace engine
