#include "engine/sdl/PlainFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Twice the signed area of a, b, c: SDL's edge function, on points at half-pixel precision.
int64_t Cross(SDL_Point a, SDL_Point b, int64_t x, int64_t y) {
    return static_cast<int64_t>(b.x - a.x) * (y - a.y) - static_cast<int64_t>(b.y - a.y) * (x - a.x);
}

// SDL's top-left rule: which edges own the pixels on them.
bool TopLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One triangle as SDL's untextured, unblended fill draws it: corners at half-pixel precision,
// pixels whose centres the three biased edge functions take in, each channel the corners'
// weighted by the edge functions and divided by the area, rounded down.
void FillTriangle(SDL_Surface& pixels, const SDL_Rect& within, const SDL_Vertex* const corner[3]) {
    SDL_Point d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = {static_cast<int>(corner[i]->position.x) * 2, static_cast<int>(corner[i]->position.y) * 2};
    int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    if (!SDL_IntersectRect(&box, &within, &box)) return;
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int64_t sign = clockwise ? 1 : -1;
    // Steps of the three edge functions along a row and down a column.
    const int64_t stepX[3] = {sign * 2 * (d[1].y - d[2].y), sign * 2 * (d[2].y - d[0].y),
                              sign * 2 * (d[0].y - d[1].y)};
    const int64_t stepY[3] = {sign * 2 * (d[2].x - d[1].x), sign * 2 * (d[0].x - d[2].x),
                              sign * 2 * (d[1].x - d[0].x)};
    const int64_t px = static_cast<int64_t>(box.x) * 2 + 1, py = static_cast<int64_t>(box.y) * 2 + 1;
    int64_t rowW[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                       sign * Cross(d[0], d[1], px, py)};
    const int64_t bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                             TopLeft(d[0], d[1], clockwise) ? 0 : -1};
    int64_t channel[3][4];
    for (int i = 0; i < 3; ++i) {
        const SDL_Color& c = corner[i]->color;
        channel[i][0] = c.r, channel[i][1] = c.g, channel[i][2] = c.b, channel[i][3] = c.a;
    }
    // Whether a channel's weighted sum, and so its value, stays the same along a row.
    bool rowConstant = true;
    for (int k = 0; k < 4; ++k)
        rowConstant = rowConstant &&
                      stepX[0] * channel[0][k] + stepX[1] * channel[1][k] + stepX[2] * channel[2][k] == 0;
    auto colourAt = [&](const int64_t w[3], uint8_t* out) {
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<uint8_t>(
                (w[0] * channel[0][k] + w[1] * channel[1][k] + w[2] * channel[2][k]) / area);
    };
    uint8_t* row =
        static_cast<uint8_t*>(pixels.pixels) + static_cast<size_t>(box.y) * pixels.pitch + box.x * 4;
    for (int y = 0; y < box.h; ++y, row += pixels.pitch) {
        int64_t w[3] = {rowW[0], rowW[1], rowW[2]};
        bool known = false;
        uint8_t colour[4];
        for (int x = 0; x < box.w; ++x) {
            if (w[0] + bias[0] >= 0 && w[1] + bias[1] >= 0 && w[2] + bias[2] >= 0) {
                if (!known || !rowConstant) colourAt(w, colour);
                known = true;
                std::memcpy(row + x * 4, colour, 4);
            }
            for (int i = 0; i < 3; ++i) w[i] += stepX[i];
        }
        for (int i = 0; i < 3; ++i) rowW[i] += stepY[i];
    }
}

bool PlainRectangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.empty() || indices.size() % 6 != 0) return false;
    SDL_Rect rect;
    SDL_Color color;
    for (size_t i = 0; i < indices.size(); i += 6)
        if (!PlainRectangle(vertices, indices, i, rect, color)) return false;
    return true;
}

// Triangles on whole pixels whose corners differ in colour, which SDL never takes as rectangles.
bool ShadedTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size() || !Whole(vertices[i].position)) return false;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const SDL_Color &a = vertices[indices[i]].color, &b = vertices[indices[i + 1]].color,
                        &c = vertices[indices[i + 2]].color;
        if (SameColor(a, b) && SameColor(a, c)) return false;
    }
    return true;
}

}  // namespace

bool DrawsPlain(std::span<const SDL_Vertex> vertices, std::span<const int> indices, bool stored) {
    return PlainRectangles(vertices, indices) || (stored && ShadedTriangles(vertices, indices));
}

void DrawPlain(SDL_Surface& pixels, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
               const SDL_Rect& clip, bool stored) {
    const SDL_Rect bounds{0, 0, pixels.w, pixels.h};
    SDL_Rect within;
    if (pixels.format->format != SDL_PIXELFORMAT_RGBA32 || !SDL_IntersectRect(&clip, &bounds, &within))
        return;
    if (PlainRectangles(vertices, indices)) {
        SDL_Rect rect;
        SDL_Color color;
        for (size_t i = 0; i < indices.size(); i += 6) {
            PlainRectangle(vertices, indices, i, rect, color);
            BlendRectangle(pixels, rect, within, color);
        }
    } else if (stored && ShadedTriangles(vertices, indices)) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const SDL_Vertex* corner[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                           &vertices[indices[i + 2]]};
            FillTriangle(pixels, within, corner);
        }
    }
}

}  // namespace engine
