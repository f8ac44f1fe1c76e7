#include "engine/sdl/PlainFill.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Whole(const SDL_FPoint& p) {
    return p.x == std::floor(p.x) && p.y == std::floor(p.y);
}

bool At(const SDL_FPoint& p, float x, float y) {
    return p.x == x && p.y == y;
}

// SDL's premultiplying product: a * b / 255, rounded down.
unsigned Times(unsigned a, unsigned b) {
    return a * b / 255;
}

// The rectangle and colour of the quad the six indices from index draw, if it is one.
bool PlainRectangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices, size_t index,
                    SDL_Rect& rect, SDL_Color& color) {
    if (index + 6 > indices.size()) return false;
    const int* q = indices.data() + index;
    // Two triangles over the diagonal from the first corner to the third.
    if (q[3] != q[0] || q[4] != q[2]) return false;
    for (int i : {q[0], q[1], q[2], q[5]})
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    const SDL_Vertex &a = vertices[q[0]], &b = vertices[q[1]], &c = vertices[q[2]], &d = vertices[q[5]];
    if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color))
        return false;
    // Top left, top right, bottom right, bottom left, as a quad drawn unmirrored comes: SDL
    // draws mirrored corner orders otherwise.
    const SDL_FPoint &p = a.position, &r = c.position;
    if (!Whole(p) || !Whole(r) || p.x >= r.x || p.y >= r.y) return false;
    if (!At(b.position, r.x, p.y) || !At(d.position, p.x, r.y)) return false;
    rect = {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(r.x - p.x),
            static_cast<int>(r.y - p.y)};
    color = a.color;
    return true;
}

void BlendRectangle(SDL_Surface& pixels, const SDL_Rect& rect, const SDL_Rect& within, SDL_Color color) {
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &within, &area)) return;
    const unsigned alpha = color.a, keep = 255 - alpha;
    // The colour premultiplied by its alpha, then each pixel kept by the rest: what SDL's
    // blend of one colour over a rectangle does to every channel, alpha included.
    const uint8_t add[4] = {static_cast<uint8_t>(Times(color.r, alpha)),
                            static_cast<uint8_t>(Times(color.g, alpha)),
                            static_cast<uint8_t>(Times(color.b, alpha)), static_cast<uint8_t>(alpha)};
    uint8_t pattern[64];
    for (size_t i = 0; i < sizeof pattern; ++i) pattern[i] = add[i % 4];
    const size_t bytes = static_cast<size_t>(area.w) * 4;
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint8_t* row =
            static_cast<uint8_t*>(pixels.pixels) + static_cast<size_t>(y) * pixels.pitch + area.x * 4;
        size_t x = 0;
        for (; x + sizeof pattern <= bytes; x += sizeof pattern)
            for (size_t i = 0; i < sizeof pattern; ++i)
                row[x + i] =
                    static_cast<uint8_t>(static_cast<uint16_t>(row[x + i] * keep) / 255 + pattern[i]);
        for (; x < bytes; ++x) row[x] = static_cast<uint8_t>(Times(row[x], keep) + add[x % 4]);
    }
}

}  // namespace

bool PlainRectangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.empty() || indices.size() % 6 != 0) return false;
    SDL_Rect rect;
    SDL_Color color;
    for (size_t i = 0; i < indices.size(); i += 6)
        if (!PlainRectangle(vertices, indices, i, rect, color)) return false;
    return true;
}

bool BlendPlainRectangles(SDL_Surface& pixels, std::span<const SDL_Vertex> vertices,
                          std::span<const int> indices, const SDL_Rect& clip) {
    if (pixels.format->format != SDL_PIXELFORMAT_RGBA32 || !PlainRectangles(vertices, indices)) return false;
    const SDL_Rect bounds{0, 0, pixels.w, pixels.h};
    SDL_Rect within;
    if (!SDL_IntersectRect(&clip, &bounds, &within)) return true;
    SDL_Rect rect;
    SDL_Color color;
    for (size_t i = 0; i < indices.size(); i += 6) {
        PlainRectangle(vertices, indices, i, rect, color);
        BlendRectangle(pixels, rect, within, color);
    }
    return true;
}

}  // namespace engine
