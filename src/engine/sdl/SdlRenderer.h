#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gfx/AtlasPacker.h"
#include "engine/gfx/DrawBatcher.h"
#include "engine/gfx/Renderer.h"
#include "engine/sdl/Letterbox.h"

namespace engine {

// Renderer over an SDL_Renderer (a window's or a software one on a surface). The design
// canvas is letterboxed into the output; textures are uploaded on first use and dropped
// once unused for a while. A frame's draws are handed to SDL at End, neighbours that share
// a texture and a clip joined into one call, and a clip is set only where it changes.
//
// A software GL driver spends most of a frame switching textures, so on a device renderer
// small textures share large atlas pages (each with a one-pixel border that repeats its
// edge, which filters exactly as the clamped edge of a texture of its own), and plain colour
// is drawn from a white patch of the page: a screen of pictures and labels becomes a few
// calls. SDL's software renderer copies whole rectangles itself and keeps textures apart.
class SdlRenderer : public Renderer {
  public:
    enum class Packing { Auto, Atlas, Separate };  // Auto: an atlas unless SDL draws in software

    // Takes ownership of the SDL renderer. idleFrames: frames after which an unused
    // texture copy is freed. releasePixels: once uploaded, a picture that can decode its
    // pixels again drops them (a window's device keeps the copy it draws).
    explicit SdlRenderer(SDL_Renderer* renderer, int idleFrames = 120, bool releasePixels = false,
                         Packing packing = Packing::Auto);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Begin(Color clear) override;
    // Starts a frame over what the output holds, for a picture drawn piece by piece.
    void BeginOver();
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void SetClip(const std::optional<ClipRect>& clip) override;
    void End() override;

    // Drops every uploaded copy (the graphics device lost them); they are made again on use.
    void ForgetTextures();
    // Whether it holds a copy of the texture's pixels as they are now.
    bool Holds(const Texture& texture) const;

    // Lets pictures shown at half their size or less come from their half-size copies (a
    // window's renderer; screenshots at the design resolution draw every picture whole).
    void SetPictureSizing(bool on) { pictureSizing_ = on; }
    std::optional<float> PictureScale() const override {
        return pictureSizing_ ? std::optional(box_.scale) : std::nullopt;
    }

    // The pixels a software renderer draws on, so that it can draw some plain colour on them
    // itself (the same bytes as SDL, far sooner; RGBA32 pixels only); null: SDL draws all.
    void SetSoftwareTarget(SDL_Surface* pixels) {
        target_ = pixels && pixels->format->format == SDL_PIXELFORMAT_RGBA32 ? pixels : nullptr;
    }

    // Atlas pages made and not forgotten.
    size_t AtlasPages() const { return pages_.size(); }

    SDL_Renderer* Raw() const { return renderer_; }
    const Letterbox& Box() const { return box_; }

  private:
    struct Copy {
        SDL_Texture* texture = nullptr;  // its own, or the atlas page it sits in
        int page = -1;                   // index of that page, -1 for a texture of its own
        AtlasPacker::Place place;
        UvMap uv;
        uint64_t generation = 0;
        uint64_t lastFrame = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        AtlasPacker packer;
        UvMap white;  // a patch of white for plain colour
        int height = 0;
    };

    // The copy to draw the texture from; null when it cannot be drawn.
    const Copy* Upload(const Texture& texture);
    bool PlaceInAtlas(Copy& copy, SDL_Surface* pixels);
    bool PlaceInPage(Copy& copy, SDL_Surface* pixels, size_t index);
    // Frees the atlas places of copies not drawn lately; false when there were none.
    bool ReleaseIdleAtlasCopies();
    void Release(Copy& copy);
    // Hands the batches recorded so far to SDL.
    void Submit();
    void ApplyClip(const std::optional<ClipRect>& clip);

    SDL_Renderer* renderer_;
    int idleFrames_;
    bool releasePixels_;
    bool atlas_ = false;
    bool snap_ = false;
    bool pictureSizing_ = false;
    uint64_t frame_ = 0;
    Letterbox box_;
    std::unordered_map<uint64_t, Copy> copies_;
    std::vector<Page> pages_;
    DrawBatcher batcher_;
    std::optional<ClipRect> clip_;  // what SDL clips to now
    SDL_Rect clipPixels_{};         // the same in output pixels
    SDL_Surface* target_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
