/*
 * Collects coloured, textured triangles and hands them to a renderer in one call. Positions are
 * transformed as quads are added, so one mesh can mix quads with different transforms.
 */
#include "engine/gfx/Mesh.h"

namespace engine {

Color Gradient::At(float y) const {
    // A ramp of no height would divide by zero below. Otherwise, with yBottom 0 and yTop 10, y 2.5
    // lies a quarter of the way from bottom to top.
    if (top == bottom || yTop == yBottom) return top;
    return Color::Lerp(bottom, top, (y - yBottom) / (yTop - yBottom));
}

void Mesh::AddQuad(const Affine& localToDesign, const Rect& local, const UvRect& uv, const Gradient& color) {
    if (local.w <= 0 || local.h <= 0) return;
    const float left = local.x, right = local.x + local.w, bottom = local.y, top = local.y + local.h;
    // The top edge takes v0 because v grows downwards while local y grows upwards.
    int tl = AddVertex(localToDesign.Apply({left, top}), color.At(top), {uv.u0, uv.v0});
    int tr = AddVertex(localToDesign.Apply({right, top}), color.At(top), {uv.u1, uv.v0});
    int br = AddVertex(localToDesign.Apply({right, bottom}), color.At(bottom), {uv.u1, uv.v1});
    int bl = AddVertex(localToDesign.Apply({left, bottom}), color.At(bottom), {uv.u0, uv.v1});
    AddTriangle(tl, tr, br);
    AddTriangle(tl, br, bl);
}

int Mesh::AddVertex(Vec2 design, Color color, Vec2 uv) {
    vertices_.push_back({design, color, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void Mesh::Submit(Renderer& renderer, const Texture* texture) const {
    if (!Empty()) renderer.DrawTriangles(texture, vertices_, indices_);
}

}  // namespace engine
