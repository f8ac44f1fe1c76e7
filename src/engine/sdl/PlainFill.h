#pragma once
#include <SDL.h>

#include <span>

namespace engine {

// SDL's software renderer draws plain colour through slow general code: a quad of one
// colour over an upright rectangle (two triangles over one diagonal, corners from the top left
// clockwise) becomes a rectangle blended pixel by pixel through its generic format code, and
// other triangles are filled one pixel at a time with a division per channel. These draw the
// same runs on RGBA32 pixels with the very same integer arithmetic, to the same bytes, many
// times faster: such quads blended, and, where the colour is opaque and stored rather than
// blended, triangles whose corners differ in colour (a gradient running up or down divides
// once a row).

// Whether the run (vertices in output pixels, three indices a triangle) is one of those;
// stored: drawn with blending off.
bool DrawsPlain(std::span<const SDL_Vertex> vertices, std::span<const int> indices, bool stored);

// Draws such a run over the RGBA32 pixels inside clip, as SDL would.
void DrawPlain(SDL_Surface& pixels, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
               const SDL_Rect& clip, bool stored);

}  // namespace engine
