/*
 * Turns a finished text layout into an RGBA image by blending shadow, outline and fill in that
 * order. MeasureTextImage finds the image's place and size in box coordinates without drawing, and
 * RasterizeText uses the same measurement, so a texture sized in advance matches the pixels made
 * later. RasterizeText gets glyph surfaces from the font and tints them through BlendGlyphs; link
 * underlines go through FillRect, and both end in BlendPixel. The returned surface belongs to the
 * caller.
 */
#include "engine/gfx/TextRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Longest side of an image; text reaching further is cut off at the right or bottom.
constexpr int kMaxSide = 4096;

// Red is in the highest byte: 0x574e45ff gives a red of 87 / 255, about 0.34, and full alpha.
Color FromRgba(uint32_t rgba) {
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
}

// Straight-alpha "over" of colour c at the given coverage onto one RGBA32 pixel.
void BlendPixel(uint8_t* d, Color c, float coverage) {
    const float sa = coverage * c.a;
    // Also keeps outA above zero for the division below.
    if (sa <= 0) return;
    const float da = d[3] / 255.0f;
    const float outA = sa + da * (1 - sa);
    auto channel = [&](float s, uint8_t dst) {
        // Dividing by outA keeps the stored colour free of alpha. On an empty pixel the result is
        // c's own colour, with the coverage in alpha only; white at half coverage over opaque
        // black gives 128 and stays opaque.
        float v = (s * sa + dst / 255.0f * da * (1 - sa)) / outA;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    d[0] = channel(c.r, d[0]);
    d[1] = channel(c.g, d[1]);
    d[2] = channel(c.b, d[2]);
    d[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

// Composites white glyph coverage, tinted with c, with its top-left corner at (x, y).
void BlendGlyphs(SDL_Surface* dst, SDL_Surface* glyphs, int x, int y, Color c) {
    // Converted so that alpha is at byte 3 whatever format the font delivers. This function takes
    // ownership of glyphs and frees it even when the conversion fails.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!src) return;
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* srow = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
        auto* drow = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            // Clipped by hand, because glyphs may reach outside an image cut to kMaxSide.
            if (dx < 0 || dx >= dst->w || srow[sx * 4 + 3] == 0) continue;
            BlendPixel(drow + dx * 4, c, srow[sx * 4 + 3] / 255.0f);
        }
    }
    SDL_FreeSurface(src);
}

void FillRect(SDL_Surface* dst, int x, int y, int w, int h, Color c) {
    for (int dy = std::max(0, y); dy < std::min(dst->h, y + h); ++dy) {
        auto* row = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int dx = std::max(0, x); dx < std::min(dst->w, x + w); ++dx) BlendPixel(row + dx * 4, c, 1);
    }
}

}  // namespace

TextImageBox MeasureTextImage(const TextLayout& layout, const TextEffects& effects) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const TextLine& line : layout.lines) {
        for (const TextFragment& f : line.fragments) {
            minX = std::min(minX, f.x);
            maxX = std::max(maxX, f.x + f.width);
            minY = std::min(minY, line.top);
            maxY = std::max(maxY, line.top + line.height);
        }
    }
    // The limits are still crossed when there were no fragments, which gives an empty box.
    if (minX > maxX) return {};
    const float outline = std::max(0.0f, std::round(effects.outlineWidth));
    // Room for glyph overhang (italic-like tails, marks above the line) and the effects.
    const float pad =
        4 + outline +
        (effects.shadow ? std::max(std::abs(effects.shadowOffset.x), std::abs(effects.shadowOffset.y)) : 0);
    // Whole-pixel corners, possibly negative. Text from x 10 to 110 with outline 2 and shadow
    // offset (3, -5) has pad 4 + 2 + 5 = 11, so left is -1 and the width 122.
    const float left = std::floor(minX - pad), top = std::floor(minY - pad);
    return {left, top, std::min(kMaxSide, static_cast<int>(std::ceil(maxX + pad - left))),
            std::min(kMaxSide, static_cast<int>(std::ceil(maxY + pad - top)))};
}

TextImage RasterizeText(const TextLayout& layout, FontFamily& font, const TextEffects& effects) {
    const TextImageBox box = MeasureTextImage(layout, effects);
    if (box.width <= 0 || box.height <= 0) return {};
    const float outline = std::max(0.0f, std::round(effects.outlineWidth));
    const float left = box.left, top = box.top;
    const int w = box.width, h = box.height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    // Empty pixels carry the text colour, so filtering at glyph edges blends towards it.
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(std::lround(effects.color.r * 255)),
                             static_cast<Uint8>(std::lround(effects.color.g * 255)),
                             static_cast<Uint8>(std::lround(effects.color.b * 255)), 0));

    enum class Pass { Shadow, Outline, Fill };
    // Each pass covers the whole text before the next begins, so the shadow or outline of one
    // fragment cannot cover the fill of its neighbour.
    for (Pass pass : {Pass::Shadow, Pass::Outline, Pass::Fill}) {
        if (pass == Pass::Shadow && !effects.shadow) continue;
        if (pass == Pass::Outline && outline <= 0) continue;
        // The shadow is grown too, so that it matches the outlined shape.
        const int grow = pass == Pass::Fill ? 0 : static_cast<int>(outline);
        const Vec2 shift = pass == Pass::Shadow ? effects.shadowOffset : Vec2{};
        for (const TextLine& line : layout.lines) {
            for (const TextFragment& f : line.fragments) {
                Color c = f.hasColor ? FromRgba(f.rgba) : effects.color;
                // Effects are scaled by the text's own alpha, so a half-transparent span casts a
                // half-strength shadow.
                if (pass == Pass::Shadow) c = effects.shadowColor.WithAlpha(effects.shadowColor.a * c.a);
                if (pass == Pass::Outline) c = effects.outlineColor.WithAlpha(effects.outlineColor.a * c.a);
                // Each fragment starts its own ascent above the shared baseline, which lines up
                // different sizes. Subtracting grow makes up for the margin an outlined glyph
                // image has on its left and top.
                const float ascent = font.Metrics(f.role, f.px).ascent;
                const int x = static_cast<int>(std::lround(f.x - left + shift.x)) - grow;
                const int y = static_cast<int>(std::lround(line.baseline - ascent - top + shift.y)) - grow;
                if (SDL_Surface* glyphs = font.Render(f.role, f.scriptTag, f.px, f.text, grow))
                    BlendGlyphs(surface, glyphs, x, y, c);
                if (f.link >= 0 && pass != Pass::Outline) {
                    const int thickness = std::max(1, static_cast<int>(std::lround(f.px / 14.0f)));
                    const int uy = static_cast<int>(std::lround(line.baseline - top + shift.y + f.px * 0.1f));
                    FillRect(surface, static_cast<int>(std::lround(f.x - left + shift.x)), uy,
                             static_cast<int>(std::lround(f.width)), thickness, c);
                }
            }
        }
    }
    return {surface, left, top};
}

}  // namespace engine
