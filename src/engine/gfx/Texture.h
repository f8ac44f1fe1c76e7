#pragma once
#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Surface;

namespace engine {

// CPU-side pixels (RGBA, straight alpha) that renderers upload on demand. Keeping the
// pixels lets the software screenshot path draw the same textures as the window.
class Texture {
  public:
    using Decoder = std::function<SDL_Surface*()>;
    // Makes the same picture at half its pixels each way; null when there is none.
    using HalfMaker = std::function<std::shared_ptr<Texture>()>;

    // Takes ownership of the surface and converts it to RGBA32; null yields null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A picture whose size is known now and whose pixels `decode` makes when they are first
    // needed, and again after ReleasePixels: a picture that is never drawn costs no memory.
    // When decoding fails (the decoder logs why) the texture has no pixels and draws nothing.
    // makeHalf, when given, makes its half-size copy (see Half).
    static std::shared_ptr<Texture> Deferred(int width, int height, Decoder decode, HalfMaker makeHalf = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Null only for a deferred texture whose pixels cannot be decoded.
    SDL_Surface* Surface() const;
    // A deferred texture drops its pixels (a renderer holds its own copy); others keep them.
    void ReleasePixels() const;
    // Unique for the life of the process, so renderers can key their copies by it.
    uint64_t Id() const { return id_; }
    // Changes whenever the pixels are replaced.
    uint64_t Generation() const { return generation_; }
    // Replaces the pixels (takes ownership); a null surface keeps the old ones.
    void Replace(SDL_Surface* surface);
    // Replaces the pixels with ones `decode` makes when first needed, as Deferred does. The
    // id stays, so a renderer replaces its copy rather than keep the old one until it idles.
    void Redefer(int width, int height, Decoder decode, HalfMaker makeHalf = {});
    // The same picture at half its size, for drawing it small on a small screen with the
    // same texture coordinates; made when first asked for, and null when there is none.
    const Texture* Half() const;

  private:
    explicit Texture(SDL_Surface* rgba);
    Texture(int width, int height, Decoder decode, HalfMaker makeHalf);

    mutable SDL_Surface* surface_ = nullptr;
    mutable Decoder decode_;      // empty once the pixels are the texture's own, or cannot be made
    mutable HalfMaker makeHalf_;  // empty once asked for
    mutable std::shared_ptr<Texture> half_;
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

// The RGBA32 pixels at half their size each way, rounded up (a missing last row or column
// counts as transparent). Each pixel is the mean of the two by two it covers, its colour
// weighted by their alpha, so a picture drawn from it at half size shows the same as the
// whole one averaged. Null for null or other pixel formats.
SDL_Surface* HalfSize(const SDL_Surface* rgba);

}  // namespace engine
