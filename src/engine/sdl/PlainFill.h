#pragma once
#include <SDL.h>

#include <span>

namespace engine {

// SDL's software renderer takes a quad of one colour whose corners make an upright rectangle
// (two triangles over one diagonal) as a rectangle fill, and blends it pixel by pixel through
// its generic format code. These find such quads and blend them on RGBA32 pixels with the
// very same integer arithmetic, many times faster, to the same bytes.

// Whether every six indices draw such a quad.
bool PlainRectangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

// Blends those quads, in order, over the RGBA32 pixels inside clip as SDL's rectangle blend
// does; false (nothing drawn) when the pixels are not RGBA32 or a quad is not such a quad.
bool BlendPlainRectangles(SDL_Surface& pixels, std::span<const SDL_Vertex> vertices,
                          std::span<const int> indices, const SDL_Rect& clip);

}  // namespace engine
