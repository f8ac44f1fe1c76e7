/*
 * Paints the board's tile, start marker, held glow and key from distance functions on a Canvas.
 * Each function draws on its first call and keeps the texture in a static, so later calls share
 * it. Fills are laid over one another, so their order is the layering.
 */
#include <algorithm>
#include <cmath>

#include "game/art/Art.h"
#include "game/art/Canvas.h"

namespace game::art {

using engine::Color;
using engine::Vec2;

engine::TexturePtr TileTexture() {
    static engine::TexturePtr texture = [] {
        Canvas c(128, 128);
        // The shadow is the tile's box moved 8 pixels down, so it shows mainly below the body
        // painted next.
        c.Fill([](Vec2 p) { return RoundedBox(p, {64, 70}, {54, 54}, 22); }, Color{0, 0, 0, 0.30f}, 7);
        auto body = [](Vec2 p) { return RoundedBox(p, {64, 62}, {54, 54}, 20); };
        c.Fill(body, VerticalRamp({1, 1, 1, 1}, {0.84f, 0.84f, 0.84f, 1}, 8, 116));
        // Bevel: a gloss on the upper half and a darker lip along the lower edge.
        c.Fill(
            [body](Vec2 p) {
                // Adding 5 shrinks the body by 5 pixels, and max keeps only what is also inside
                // the ellipse, so the gloss stays off the rim.
                return std::max(body(p) + 5, Ellipse(p, {64, 34}, {46, 24}));
            },
            Color{1, 1, 1, 0.35f}, 14);
        // Negative only from 5 pixels inside the edge up to the edge; the ramp is clear down to y
        // = 50, which leaves the sides' upper part unshaded.
        c.Fill([body](Vec2 p) { return std::abs(body(p) + 2.5f) - 2.5f; },
               VerticalRamp(Color{0, 0, 0, 0}, Color{0, 0, 0, 0.16f}, 50, 116));
        return c.ToTexture();
    }();
    return texture;
}

engine::TexturePtr StartMarkerTexture() {
    static engine::TexturePtr texture = [] {
        Canvas c(128, 128);
        // A ring from radius 27 to 41, leaving a clear gap around the dot of radius 14.
        c.Fill([](Vec2 p) { return std::abs(Circle(p, {64, 64}, 34)) - 7; }, Color::White());
        c.Fill([](Vec2 p) { return Circle(p, {64, 64}, 14); }, Color::White());
        return c.ToTexture();
    }();
    return texture;
}

engine::TexturePtr HeldGlowTexture() {
    static engine::TexturePtr texture = [] {
        Canvas c(160, 160);
        c.Fill(
            [](Vec2 p) {
                return std::abs(RoundedBox(p, {80, 80}, {66, 66}, 28)) - 6;
            },
            Color{1, 1, 1, 0.55f}, 8);
        c.Fill([](Vec2 p) { return std::abs(RoundedBox(p, {80, 80}, {64, 64}, 26)) - 3; }, Color::White());
        return c.ToTexture();
    }();
    return texture;
}

engine::TexturePtr KeyTexture() {
    static engine::TexturePtr texture = [] {
        Canvas c(96, 96);
        auto key = [](Vec2 p) {
            const float ring = std::max(Circle(p, {32, 32}, 20), -Circle(p, {32, 32}, 8));
            const float shaft = Capsule(p, {44, 44}, {80, 80}, 6);
            const float tooth1 = Capsule(p, {70, 70}, {78, 62}, 5);
            const float tooth2 = Capsule(p, {60, 60}, {67, 53}, 5);
            // The union is one shape, so the outline follows the whole silhouette and draws no
            // seams where the parts meet.
            return std::min({ring, shaft, tooth1, tooth2});
        };
        c.Fill([key](Vec2 p) { return key(p) + 1; }, Color{0, 0, 0, 0.25f}, 5);
        c.Fill(key, VerticalRamp({1.0f, 0.90f, 0.48f, 1}, {0.94f, 0.62f, 0.10f, 1}, 10, 86));
        c.Outline(key, 3, {0.62f, 0.38f, 0.0f, 1});
        return c.ToTexture();
    }();
    return texture;
}

}  // namespace game::art
