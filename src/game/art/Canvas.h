#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Texture.h"

// A small software canvas for the game's procedural artwork: shapes are given as signed
// distance functions in pixels (negative inside) and painted anti-aliased, one over the other.
namespace game::art {

using Sdf = std::function<float(engine::Vec2 p)>;
using Paint = std::function<engine::Color(engine::Vec2 p)>;

// Distance functions; coordinates in pixels, y down as in the image.
float Circle(engine::Vec2 p, engine::Vec2 centre, float radius);
float Ellipse(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 radii);
float RoundedBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 halfSize, float radius);
// A thick line between a and b with round ends.
float Capsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius);
// A round-ended stroke along the circle arc from `fromDeg` to `toDeg` (degrees, clockwise
// from the +x axis in image space, i.e. 90 points down).
float Arc(engine::Vec2 p, engine::Vec2 centre, float radius, float fromDeg, float toDeg, float halfWidth);

class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints where the distance is below zero, with a one-pixel soft edge (`softness`
    // widens it, e.g. for shadows).
    void Fill(const Sdf& shape, engine::Color color, float softness = 1.0f);
    void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f);
    // A band of the given width just inside the shape's edge.
    void Outline(const Sdf& shape, float width, engine::Color color);

    engine::TexturePtr ToTexture() const;

  private:
    void Blend(int x, int y, engine::Color color, float coverage);

    int width_;
    int height_;
    std::vector<engine::Color> pixels_;  // straight alpha
};

// A vertical ramp from `top` at y0 to `bottom` at y1.
Paint VerticalRamp(engine::Color top, engine::Color bottom, float y0, float y1);

}  // namespace game::art
