#pragma once
#include "engine/Math.h"
#include "engine/gfx/FontFamily.h"
#include "engine/gfx/TextLayout.h"

struct SDL_Surface;

namespace engine {

struct TextEffects {
    Color color = Color::White();  // text outside colour tags
    float outlineWidth = 0;        // pixels; 0 for none
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vec2 shadowOffset{3, 3};  // pixels, y down
    Color shadowColor{0, 0, 0, 0.5f};
};

// A laid-out text drawn into pixels. (left, top) is where the image's top-left corner
// lies in the layout's box (pixels, y down); the image covers the text and its effects.
struct TextImage {
    SDL_Surface* surface = nullptr;  // owned by the caller; null for empty text
    float left = 0;
    float top = 0;
};

TextImage RasterizeText(const TextLayout& layout, FontFamily& font, const TextEffects& effects);

// Where RasterizeText's image lies and its size, without drawing it; 0 by 0 for empty text.
struct TextImageBox {
    float left = 0;
    float top = 0;
    int width = 0;
    int height = 0;
};
TextImageBox MeasureTextImage(const TextLayout& layout, const TextEffects& effects);

}  // namespace engine
