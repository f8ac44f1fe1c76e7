#pragma once
#include <optional>
#include <span>

#include "engine/Math.h"
#include "engine/gfx/Texture.h"

namespace engine {

// Design resolution: every renderer draws into a 1080 x 1920 portrait canvas.
inline constexpr float kDesignWidth = 1080.0f;
inline constexpr float kDesignHeight = 1920.0f;

// One corner of a triangle: position in design pixels (origin top-left, y down), the
// colour the texture is multiplied with, texture coordinates in 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Axis-aligned clip rectangle in design pixels (origin top-left, y down).
struct ClipRect {
    float x = 0, y = 0, w = 0, h = 0;
    ClipRect Intersect(const ClipRect& o) const;
    bool operator==(const ClipRect&) const = default;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Starts a frame: clears the canvas to the colour.
    virtual void Begin(Color clear) = 0;
    // Triangles (three indices each); a null texture draws plain colour.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // Later draws are cut to the rectangle; nullopt removes the clip.
    virtual void SetClip(const std::optional<ClipRect>& clip) = 0;
    virtual void End() = 0;
    // Output pixels per design pixel when pictures shown small may come from their
    // half-size copies (a window); nullopt draws every picture whole (screenshots).
    virtual std::optional<float> PictureScale() const { return std::nullopt; }
};

}  // namespace engine
