/*
 * Draws white shapes whose alpha is a coverage computed from a distance formula, and keeps the
 * results for later callers. The rounded shapes clamp their arguments, look them up through Cached
 * in a map of their own and call Paint only on a miss. The two round sprites take no arguments, so
 * each is a static painted at its first call.
 */
#include "engine/gfx/ShapeTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

// Signed distance from a point to a rounded square centred in a size x size canvas.
float RoundedDistance(float px, float py, float size, float radius) {
    // The result is negative inside. With size 10 and radius 2, the point (9.5, 5) has qx 1.5 and
    // qy -3, giving 1.5 + 0 - 2 = -0.5: half a pixel inside the right edge.
    const float half = size / 2;
    float qx = std::abs(px - half) - (half - radius);
    float qy = std::abs(py - half) - (half - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

TexturePtr Paint(int size, const std::function<float(float, float)>& coverage) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres makes 0.5 - distance a one-pixel ramp across an edge; the
            // clamp lets coverage functions return values outside 0 to 1.
            float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    return Texture::FromSurface(s);
}

struct Key {
    int slice, radius, width;
    auto operator<=>(const Key&) const = default;
};

TexturePtr Cached(std::map<Key, TexturePtr>& cache, Key key, const std::function<TexturePtr()>& make) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = make();
}

constexpr int kMaxSlice = 512;

}  // namespace

TexturePtr RoundedMaskTexture(int slice, int radius) {
    static std::map<Key, TexturePtr> cache;
    // Clamped before the key is made, so that all oversized requests share one entry.
    slice = std::clamp(slice, 1, kMaxSlice);
    radius = std::clamp(radius, 0, slice);
    return Cached(cache, {slice, radius, 0}, [slice, radius] {
        const int size = 2 * slice + 2;
        return Paint(
            size, [=](float x, float y) { return 0.5f - RoundedDistance(x, y, float(size), float(radius)); });
    });
}

TexturePtr RoundedRingTexture(int slice, int radius, int width) {
    static std::map<Key, TexturePtr> cache;
    slice = std::clamp(slice, 1, kMaxSlice);
    radius = std::clamp(radius, 0, slice);
    width = std::clamp(width, 1, slice + 1);
    return Cached(cache, {slice, radius, width}, [slice, radius, width] {
        const int size = 2 * slice + 2;
        return Paint(size, [=](float x, float y) {
            float d = RoundedDistance(x, y, float(size), float(radius));
            float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The hole is the same shape moved inwards by width. For width 2, d = -0.5 gives 1 - 0
            // = 1 and d = -2.5 gives 1 - 1 = 0.
            float inner = std::clamp(0.5f - (d + width), 0.0f, 1.0f);
            return outer - inner;
        });
    });
}

TexturePtr SoftDotTexture() {
    static TexturePtr dot = Paint(64, [](float x, float y) {
        float d = std::hypot(x - 32, y - 32) / 32;
        return (1 - d) * (1 - d) * 1.5f;
    });
    return dot;
}

TexturePtr RadialFadeTexture() {
    static TexturePtr fade = Paint(64, [](float x, float y) { return 1 - std::hypot(x - 32, y - 32) / 32; });
    return fade;
}

}  // namespace engine
