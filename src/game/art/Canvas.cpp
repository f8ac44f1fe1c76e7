/*
 * Rasterises shapes in software by evaluating a distance function at each pixel centre. Fill turns
 * the distance into coverage, Blend composes the paint over what is there, and ToTexture converts
 * the finished pixels to 8 bits. Since negative means inside, callers combine shapes with min for
 * a union and max for an intersection, and abs(d) - w gives a band around an edge.
 */
#include "game/art/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::art {

using engine::Color;
using engine::Vec2;

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

float Circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    // Scaled-circle approximation, exact enough for the soft edge of small features.
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    // The result is scaled by the smaller radius, so it falls short along the longer axis: with
    // radii 46 and 24, a point 92 pixels sideways from the centre gives 24 instead of 46.
    const float k = q.Length();
    return (k - 1.0f) * std::min(radii.x, radii.y);
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    // Measures from a core box smaller by the radius; subtracting the radius at the end puts the
    // straight edges back and rounds the corners.
    const Vec2 d{std::abs(p.x - centre.x) - halfSize.x + radius,
                 std::abs(p.y - centre.y) - halfSize.y + radius};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float lengthSq = ba.x * ba.x + ba.y * ba.y;
    // The nearest point on the segment, as a fraction clamped to its ends. When a equals b the
    // length is zero and h = 0 makes the shape a circle.
    const float h = lengthSq > 0 ? Clamp01((pa.x * ba.x + pa.y * ba.y) / lengthSq) : 0.0f;
    return (pa - ba * h).Length() - radius;
}

float Arc(Vec2 p, Vec2 centre, float radius, float fromDeg, float toDeg, float halfWidth) {
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    const Vec2 d = p - centre;
    // atan2 yields -180 to 180, so for an arc from 200 to 340 the upward direction, -90, must
    // become 270 before it is compared.
    float angle = std::atan2(d.y, d.x) / toRad;
    // Bring the angle into [fromDeg, fromDeg + 360).
    while (angle < fromDeg) angle += 360.0f;
    while (angle >= fromDeg + 360.0f) angle -= 360.0f;
    if (angle <= toDeg) return std::abs(d.Length() - radius) - halfWidth;
    const Vec2 a = centre + Vec2{std::cos(fromDeg * toRad), std::sin(fromDeg * toRad)} * radius;
    const Vec2 b = centre + Vec2{std::cos(toDeg * toRad), std::sin(toDeg * toRad)} * radius;
    // Beyond the sweep the nearer end point counts, which rounds the ends.
    return std::min((p - a).Length(), (p - b).Length()) - halfWidth;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), Color::Clear()) {}

void Canvas::Fill(const Sdf& shape, Color color, float softness) {
    Fill(
        shape, [color](Vec2) { return color; }, softness);
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Half covered exactly on the edge, full at softness / 2 inside and nothing at
            // softness / 2 outside. Softness is a divisor and must be above zero.
            const float coverage = Clamp01(0.5f - shape(p) / softness);
            if (coverage > 0) Blend(x, y, paint(p), coverage);
        }
    }
}

void Canvas::Outline(const Sdf& shape, float width, Color color) {
    // For width 6 this is negative between distances -6 and 0, so the band never widens the shape.
    Fill([&shape, width](Vec2 p) { return std::abs(shape(p) + width / 2) - width / 2; }, color);
}

void Canvas::Blend(int x, int y, Color src, float coverage) {
    Color& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    const float a = src.a * coverage;
    const float outA = a + dst.a * (1 - a);
    // Nothing to show, and outA is the divisor below. Dividing by it keeps the colour straight:
    // white at half coverage on a clear pixel stays white with alpha 0.5.
    if (outA <= 0) return;
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

engine::TexturePtr Canvas::ToTexture() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* row = static_cast<Uint8*>(surface->pixels);
    // Steps by the pitch, as a surface's rows may be longer than width * 4 bytes.
    for (int y = 0; y < height_; ++y, row += surface->pitch) {
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[static_cast<size_t>(y * width_ + x)];
            Uint8* px = row + x * 4;
            px[0] = static_cast<Uint8>(std::lround(Clamp01(c.r) * 255));
            px[1] = static_cast<Uint8>(std::lround(Clamp01(c.g) * 255));
            px[2] = static_cast<Uint8>(std::lround(Clamp01(c.b) * 255));
            px[3] = static_cast<Uint8>(std::lround(Clamp01(c.a) * 255));
        }
    }
    return engine::Texture::FromSurface(surface);
}

Paint VerticalRamp(Color top, Color bottom, float y0, float y1) {
    // Clamped, so rows above y0 keep the top colour and rows below y1 the bottom one; y0 and y1
    // must differ.
    return [=](Vec2 p) { return Color::Lerp(top, bottom, Clamp01((p.y - y0) / (y1 - y0))); };
}

}  // namespace game::art
