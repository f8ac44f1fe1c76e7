#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

// CPU-side pixels (RGBA, straight alpha) that renderers upload on demand. Keeping the
// pixels lets the software screenshot path draw the same textures as the window.
class Texture {
  public:
    // Takes ownership of the surface and converts it to RGBA32; null yields null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Surface* Surface() const { return surface_; }
    // Unique for the life of the process, so renderers can key their copies by it.
    uint64_t Id() const { return id_; }
    // Changes whenever the pixels are replaced.
    uint64_t Generation() const { return generation_; }
    // Replaces the pixels (takes ownership); a null surface keeps the old ones.
    void Replace(SDL_Surface* surface);

  private:
    explicit Texture(SDL_Surface* rgba);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
    uint64_t generation_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// Gives fully transparent pixels next to visible ones the colour of their neighbours
// (alpha stays 0), so that filtering a scaled image does not pull dark fringes in from
// the black of empty pixels. Works on RGBA32 pixels; each pass widens the border by one.
void BleedTransparentEdges(SDL_Surface* rgba, int passes = 4);

}  // namespace engine
