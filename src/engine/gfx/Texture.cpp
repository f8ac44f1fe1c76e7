/*
 * Holds pictures as RGBA32 pixels in SDL surfaces, either handed over ready-made or produced by a
 * stored decoder on first use. Incoming surfaces pass through one conversion step that takes them
 * over, so the rest of the code can rely on four bytes per pixel. The const accessors decode, drop
 * and halve lazily by changing mutable members, with no locking. Swapping the picture keeps the
 * id, raises the generation and discards the half-size copy. Two free functions work directly on
 * pixels: one spreads colour into transparent borders, the other averages a picture down.
 */
#include "engine/gfx/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Counting starts at 1, so no texture gets id 0; the atomic increment keeps ids distinct even when
// textures are made on several threads.
std::atomic<uint64_t> g_nextId{1};

// Consumes its argument: the result is either the same surface or a new one with the original
// freed. After a failed conversion the original is gone too, so callers must not touch it again.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) Log::Error(std::string("texture: cannot convert pixels: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) return nullptr;
    return std::shared_ptr<Texture>(new Texture(rgba));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Decoder decode, HalfMaker makeHalf) {
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(decode), std::move(makeHalf)));
}

Texture::Texture(SDL_Surface* rgba)
    : surface_(rgba), width_(rgba->w), height_(rgba->h), id_(g_nextId.fetch_add(1)), generation_(1) {}

Texture::Texture(int width, int height, Decoder decode, HalfMaker makeHalf)
    : decode_(std::move(decode)),
      makeHalf_(std::move(makeHalf)),
      width_(width),
      height_(height),
      id_(g_nextId.fetch_add(1)),
      generation_(1) {}

// The texture keeps ownership of the returned surface. Replace, Redefer and destruction free it,
// as does ReleasePixels on a deferred texture, so the pointer must not be held across those.
SDL_Surface* Texture::Surface() const {
    if (surface_ || !decode_) return surface_;
    surface_ = ToRgba(decode_());
    if (!surface_) {
        decode_ = nullptr;  // logged by the decoder; no retry every frame
    } else if (surface_->w != width_ || surface_->h != height_) {
        // A mismatch is only reported: Width and Height go on giving the declared size, while the
        // surface has its own.
        Log::Warning("texture: decoded " + std::to_string(surface_->w) + "x" + std::to_string(surface_->h) +
                     " pixels for a " + std::to_string(width_) + "x" + std::to_string(height_) + " picture");
    }
    return surface_;
}

// The maker is dropped after one call whatever it returned, so a null result is remembered as
// well.
const Texture* Texture::Half() const {
    if (makeHalf_) {
        half_ = makeHalf_();
        makeHalf_ = nullptr;
    }
    return half_.get();
}

void Texture::ReleasePixels() const {
    // Without a decoder the pixels could not be made again, so they stay.
    if (!decode_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

void BleedTransparentEdges(SDL_Surface* rgba, int passes) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return;
    const int w = rgba->w, h = rgba->h;
    auto pixel = [&](int x, int y) { return static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[y * w + x] = pixel(x, y)[3] > 0;
    // Pixels coloured in this pass become known only after the whole scan. Marking them at once
    // would let colour run along the scan direction, right and down, many pixels in a single pass.
    std::vector<std::pair<int, int>> filled;
    for (int pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[y * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[ny * w + nx]) continue;
                    const uint8_t* p = pixel(nx, ny);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++n;
                }
                if (n == 0) continue;
                uint8_t* p = pixel(x, y);
                // Plain mean of the known neighbours, rounded down: reds of 200 and 101 give 301 /
                // 2 = 150.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
                filled.emplace_back(x, y);
            }
        }
        if (filled.empty()) break;
        for (auto [x, y] : filled) known[y * w + x] = 1;
    }
}

void Texture::Redefer(int width, int height, Decoder decode, HalfMaker makeHalf) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    decode_ = std::move(decode);
    makeHalf_ = std::move(makeHalf);
    half_.reset();
    width_ = width;
    height_ = height;
    ++generation_;
}

SDL_Surface* HalfSize(const SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    // Rounded up so an odd last column or row keeps a pixel: a width of 5 gives 3, and the third
    // output column has only source column 4 to read.
    const int w = (rgba->w + 1) / 2, h = (rgba->h + 1) / 2;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!half) return nullptr;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        const uint8_t* rows[2] = {pixels + 2 * y * rgba->pitch,
                                  2 * y + 1 < rgba->h ? pixels + (2 * y + 1) * rgba->pitch : nullptr};
        auto* out = static_cast<uint8_t*>(half->pixels) + y * half->pitch;
        for (int x = 0; x < w; ++x, out += 4) {
            const bool wide = 2 * x + 1 < rgba->w;
            const uint8_t* p[4] = {rows[0] + 8 * x, wide ? rows[0] + 8 * x + 4 : nullptr,
                                   rows[1] ? rows[1] + 8 * x : nullptr,
                                   rows[1] && wide ? rows[1] + 8 * x + 4 : nullptr};
            int alpha = 0, n = 0, plain[3] = {0, 0, 0}, weighted[3] = {0, 0, 0};
            for (const uint8_t* q : p) {
                if (!q) continue;
                ++n;
                alpha += q[3];
                for (int c = 0; c < 3; ++c) {
                    plain[c] += q[c];
                    weighted[c] += q[c] * q[3];
                }
            }
            // Fully transparent: keep the colour the empty pixels carry (see BleedTransparentEdges).
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha
                                                        : (plain[c] + n / 2) / n);
            // Always divided by 4, not n, so missing pixels count as transparent. One opaque pixel
            // among four gives (255 + 2) / 4 = 64, while its red of 200 stays (51000 + 127) / 255
            // = 200.
            out[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

void Texture::Replace(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    // Checked before anything is freed, so a failed conversion leaves the old picture and
    // generation untouched.
    if (!rgba) return;
    SDL_FreeSurface(surface_);
    surface_ = rgba;
    // With the decoder gone these pixels are the only copy, and ReleasePixels now leaves them
    // alone.
    decode_ = nullptr;
    makeHalf_ = nullptr;  // a half-size copy would show the old pixels
    half_.reset();
    width_ = rgba->w;
    height_ = rgba->h;
    ++generation_;
}

}  // namespace engine
