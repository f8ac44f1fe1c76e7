#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// Texture coordinates of a rectangle: (u0, v0) at its top-left corner, (u1, v1) at its
// bottom-right one (v grows downwards as in the image file).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A vertical colour ramp over local y (y up).
struct Gradient {
    Color top = Color::White();
    Color bottom = Color::White();
    float yBottom = 0;
    float yTop = 1;
    Color At(float y) const;
};

// Triangles of one texture, built in a node's local space and submitted in one call.
class Mesh {
  public:
    bool Empty() const { return indices_.empty(); }
    // Empties it, keeping its storage for the next mesh.
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    // An axis-aligned local rectangle (y up, x/y its bottom-left corner).
    void AddQuad(const Affine& localToDesign, const Rect& local, const UvRect& uv, const Gradient& color);
    int AddVertex(Vec2 design, Color color, Vec2 uv);
    void AddTriangle(int a, int b, int c);
    void Submit(Renderer& renderer, const Texture* texture) const;

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
