/*
 * Draws a node's rectangle as a plain, sliced, repeated or rounded picture, with optional
 * gradient, border and partial fill. Draw has BuildPatches cut the rectangle into patches, each a
 * local rectangle with its texture coordinates, and ApplyLinearFill then trims them for horizontal
 * and vertical fills. The emit step turns the patches into a mesh, or into a fan through
 * AddRadial, and submits it. Local y runs up while v runs down, so the code that pairs the two
 * flips one of them. For shapes, BuildPatches also fills in the mask sizes from which the mask and
 * ring textures are requested.
 */
#include "engine/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/ShapeTextures.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// One piece of a repeated texture range: the fraction [t0, t1] of the quad shows the
// texture coordinates [s0, s1] folded into 0..1.
struct Segment {
    float t0, t1, s0, s1;
};

constexpr int kMaxRepeats = 64;
struct Segments {
    Segment at[kMaxRepeats];
    int count = 0;
    const Segment* begin() const { return at; }
    const Segment* end() const { return at + count; }
};

// Cuts the range a0 to a1 at whole numbers, so that each piece samples within one copy of the
// texture. For 0.5 to 2, the first third of the quad shows 0.5 to 1 and the rest shows 0 to 1.
Segments SplitRepeats(float a0, float a1) {
    Segments out;
    // An empty range would divide by zero below; the whole quad shows one coordinate instead.
    if (a0 == a1) {
        float s = a0 - std::floor(a0);
        out.at[out.count++] = {0, 1, s, s};
        return out;
    }
    const bool flipped = a1 < a0;
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    float cursor = lo;
    float cell = std::floor(lo);
    // The guard keeps count within the fixed array: the loop stops after kMaxRepeats pieces.
    for (int guard = 0; cursor < hi && guard < kMaxRepeats; ++guard, cell += 1) {
        float next = std::min(hi, cell + 1);
        float t0 = (cursor - a0) / (a1 - a0), t1 = (next - a0) / (a1 - a0);
        Segment seg{t0, t1, cursor - cell, next - cell};
        // A falling range mirrors the picture. Swapping both pairs keeps t0 below t1, so widths
        // stay positive while s runs backwards: 1 to 0 gives t 0 to 1 with s 1 to 0.
        if (flipped) seg = {t1, t0, next - cell, cursor - cell};
        out.at[out.count++] = seg;
        cursor = next;
    }
    return out;
}

// Splits a rectangle into up to nine parts along the given local and uv edges.
template <typename Patch>
void NineSlice(std::vector<Patch>& out, const Rect& r, const Borders& local, const float (&u)[4],
               const float (&v)[4]) {
    const float xs[4] = {r.x, r.x + local.left, r.x + r.w - local.right, r.x + r.w};
    // Rows from the top down, matching v.
    const float ys[4] = {r.y + r.h, r.y + r.h - local.top, r.y + local.bottom, r.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            // A zero border leaves an empty row or column, which is dropped here.
            if (part.w <= 0 || part.h <= 0) continue;
            out.push_back({part, {u[col], v[row], u[col + 1], v[row + 1]}});
        }
    }
}

// Shrinks opposite borders proportionally when they do not fit the size.
void FitBorders(float& a, float& b, float size) {
    // Borders of 30 and 10 in a size of 20 become 15 and 5. The second test keeps the division
    // away from zero.
    if (a + b > size && a + b > 0) {
        float k = size / (a + b);
        a *= k;
        b *= k;
    }
}

}  // namespace

void Image::SetShape(ImageShape shape, float cornerRadius) {
    shape_ = shape;
    cornerRadius_ = std::max(0.0f, cornerRadius);
}

void Image::SetBorder(float width, Color color) {
    borderWidth_ = std::max(0.0f, width);
    borderColor_ = color;
}

void Image::SetGradient(Color top, Color bottom) {
    gradient_ = true;
    gradientTop_ = top;
    gradientBottom_ = bottom;
}

void Image::ClearGradient() {
    gradient_ = false;
}

void Image::SetFill(FillMethod method, float amount, FillOrigin origin) {
    fillMethod_ = method;
    fillOrigin_ = origin;
    SetFillAmount(amount);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const TexturePtr& texture = GetTexture();
    if (!texture || !GetNode()) return;
    // A negative uv extent only mirrors the picture, so its sign is ignored: an extent of -2 on a
    // texture 100 wide gives a width of 200.
    GetNode()->SetSize({texture->Width() * std::abs(uv_.w), texture->Height() * std::abs(uv_.h)});
}

void Image::BuildPatches(const Rect& r, float pixelScale, ShapeMask& mask,
                         std::vector<Patch>& patches) const {
    // The caller's list is reused between draws, so old patches must go first. The mask is written
    // only for shapes.
    patches.clear();
    if (shape_ != ImageShape::None) {
        // The slice is wide enough for the corner and for the border, whichever is larger.
        const float half = std::min(r.w, r.h) / 2;
        const float radius = shape_ == ImageShape::Circle ? half : std::min(cornerRadius_, half);
        // The slice is at least one design pixel, converted to local units, but never more than
        // half the shorter side, so opposite corners cannot overlap.
        const float slice = std::min(std::max({radius, borderWidth_, 1.0f / pixelScale}), half);
        auto px = [&](float v) { return static_cast<int>(std::lround(v * pixelScale)); };
        mask.slice = std::clamp(px(slice), 1, 512);
        mask.radius = std::min(px(radius), mask.slice);
        // The lower bound of 1 applies even without a border; Draw asks for the ring only when
        // borderWidth_ is positive.
        mask.border = std::clamp(px(borderWidth_), 1, mask.slice + 1);
        if (fillMethod_ == FillMethod::Radial) {
            // The sweep needs one piece; the whole mask stretched over the rectangle is
            // exact for circles and fully rounded squares.
            patches.push_back({r, {0, 0, 1, 1}});
            return;
        }
        // The edges treat the mask as two corner slices with two pixels between them. A slice of 7
        // gives size 16 and edges 0, 7/16, 9/16 and 1, so only the middle stretches.
        const float size = 2.0f * mask.slice + 2;
        const float e[4] = {0, mask.slice / size, (mask.slice + 2) / size, 1};
        NineSlice(patches, r, {slice, slice, slice, slice}, e, e);
        return;
    }
    const TexturePtr& texture = GetTexture();
    if (texture && Sliced()) {
        // Only the local borders shrink to fit; the texture edges keep the full slice, so a tight
        // rectangle squeezes the corners instead of cropping them.
        Borders local = slice_;
        FitBorders(local.left, local.right, r.w);
        FitBorders(local.top, local.bottom, r.h);
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        const float u[4] = {0, slice_.left / tw, 1 - slice_.right / tw, 1};
        const float v[4] = {0, slice_.top / th, 1 - slice_.bottom / th, 1};
        NineSlice(patches, r, local, u, v);
        return;
    }
    // Every horizontal piece is paired with every vertical one. The vertical coordinates are
    // subtracted from 1 because uv_ counts upwards and v counts downwards.
    for (const Segment& sx : SplitRepeats(uv_.x, uv_.x + uv_.w)) {
        for (const Segment& sy : SplitRepeats(uv_.y, uv_.y + uv_.h)) {
            Rect part{r.x + sx.t0 * r.w, r.y + sy.t0 * r.h, (sx.t1 - sx.t0) * r.w, (sy.t1 - sy.t0) * r.h};
            patches.push_back({part, {sx.s0, 1 - sy.s1, sx.s1, 1 - sy.s0}});
        }
    }
}

// Drops the patches beyond the cut and shortens the one it crosses, with its texture range in
// proportion, so the picture is revealed and not squeezed. At amount 0.25 from the start of a
// width of 100, a patch from 0 to 50 keeps 0 to 25 and half its u range.
void Image::ApplyLinearFill(std::vector<Patch>& patches, const Rect& r) const {
    if (fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) return;
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    const bool fromStart = fillOrigin_ == FillOrigin::Start;
    const float cut = horizontal ? (fromStart ? r.x + fillAmount_ * r.w : r.x + r.w - fillAmount_ * r.w)
                                 : (fromStart ? r.y + fillAmount_ * r.h : r.y + r.h - fillAmount_ * r.h);
    size_t kept = 0;
    // Each patch is copied out, and kept never passes the read position, so the list can be
    // compacted in place.
    for (Patch p : patches) {
        float& pos = horizontal ? p.local.x : p.local.y;
        float& len = horizontal ? p.local.w : p.local.h;
        // uv at the low and the high end of this axis (v runs downwards, against y).
        float& uvLow = horizontal ? p.uv.u0 : p.uv.v1;
        float& uvHigh = horizontal ? p.uv.u1 : p.uv.v0;
        const float lo = pos, hi = pos + len;
        if (fromStart) {
            if (lo >= cut) continue;
            if (hi > cut) {
                // The texture range is cut first, because the ratio needs the length from before
                // the cut.
                uvHigh = uvLow + (uvHigh - uvLow) * (cut - lo) / len;
                len = cut - lo;
            }
        } else {
            if (hi <= cut) continue;
            if (lo < cut) {
                uvLow = uvHigh - (uvHigh - uvLow) * (hi - cut) / len;
                pos = cut;
                len = hi - cut;
            }
        }
        patches[kept++] = p;
    }
    patches.resize(kept);
}

// Builds a triangle fan from the centre to points on the rectangle's outline. The patch must have
// a positive width and height, since uvAt divides by them; Draw has already turned away empty
// rectangles.
void Image::AddRadial(Mesh& mesh, const Affine& m, const Patch& patch, const Gradient& color) const {
    const Rect& r = patch.local;
    const Vec2 c = r.Center();
    const float hw = r.w / 2, hh = r.h / 2;
    auto uvAt = [&](Vec2 p) {
        float fx = (p.x - r.x) / r.w, fy = (p.y - r.y) / r.h;
        return Vec2{patch.uv.u0 + (patch.uv.u1 - patch.uv.u0) * fx,
                    patch.uv.v1 + (patch.uv.v0 - patch.uv.v1) * fy};
    };
    auto boundary = [&](float deg) {
        float rad = deg * std::numbers::pi_v<float> / 180;
        float dx = std::cos(rad), dy = std::sin(rad);
        // The ray ends at whichever side it meets first. The huge value stands in for a side the
        // ray runs parallel to, so the other side wins.
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    // Angles in degrees, counter-clockwise from +x; the sweep starts at the top.
    const float sweep = fillAmount_ * 360 * (fillOrigin_ == FillOrigin::Start ? -1 : 1);
    // A negative sweep runs clockwise: a quarter from FillOrigin::Start goes from 90 down to 0
    // degrees.
    std::vector<float> angles{90, 90 + sweep};
    const float cornerDeg = std::atan2(hh, hw) * 180 / std::numbers::pi_v<float>;
    for (float corner : {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg}) {
        // The sweep can reach from -270 to 450 degrees, so each corner is also tried one turn
        // lower and higher.
        for (float a : {corner - 360, corner, corner + 360}) {
            // The product is negative only strictly between the two ends. In a square with a sweep
            // of -90, the corner at 45 gives -45 * 45 and is added, while 135 gives 45 * 135 and
            // is not. Without these points, triangles would cut straight across the corners.
            if ((a - 90) * (a - 90 - sweep) < 0) angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());
    // Restores the sweep's own direction after the ascending sort, so the fan starts at the top
    // either way.
    if (sweep < 0) std::reverse(angles.begin(), angles.end());
    const int centre = mesh.AddVertex(m.Apply(c), color.At(c.y), uvAt(c));
    int prev = -1;
    for (float a : angles) {
        Vec2 p = boundary(a);
        int v = mesh.AddVertex(m.Apply(p), color.At(p.y), uvAt(p));
        if (prev >= 0) mesh.AddTriangle(centre, prev, v);
        prev = v;
    }
}

bool Image::Sliced() const {
    return slice_.left > 0 || slice_.right > 0 || slice_.top > 0 || slice_.bottom > 0;
}

// Design pixels per picture pixel along the axis the picture is drawn largest.
float Image::ShownScale(const Affine& m, const Rect& r, const Texture& picture) const {
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // The size is raised to at least 1 so that a texture reporting no width or height does not
    // divide by zero.
    const float w = std::abs(uv_.w) * static_cast<float>(std::max(1, picture.Width()));
    const float h = std::abs(uv_.h) * static_cast<float>(std::max(1, picture.Height()));
    return std::max(sx * r.w / w, sy * r.h / h);
}

void Image::Draw(DrawContext& context) {
    const Node& node = *GetNode();
    const Color tint = node.DrawColor();
    const Rect r = node.LocalRect();
    if (tint.a <= 0.0f || r.w <= 0 || r.h <= 0) return;
    if (fillMethod_ != FillMethod::None && fillAmount_ <= 0) return;
    const Affine m = context.LocalToDesign(node);
    // The root of the area scale gives one figure for uneven scaling: 2 by 8 counts as 4.
    const float pixelScale = std::sqrt(std::abs(m.Determinant()));
    // A node scaled to nothing shows nothing, and BuildPatches divides by this scale.
    if (pixelScale <= 1e-6f) return;

    // Scratch storage kept from draw to draw: a frame draws many images.
    thread_local std::vector<Patch> patches;
    // Each thread has its own pair. BuildPatches empties the patches and emit empties the mesh, so
    // nothing carries over between draws.
    thread_local Mesh mesh;
    ShapeMask mask;
    BuildPatches(r, pixelScale, mask, patches);
    ApplyLinearFill(patches, r);
    const Color top = gradient_ ? Multiply(gradientTop_, tint) : tint;
    const Color bottom = gradient_ ? Multiply(gradientBottom_, tint) : tint;
    // The gradient spans the whole rectangle, not each patch, so colours run on across slices and
    // do not shift as the fill amount changes.
    const Gradient fill{top, bottom, r.y, r.y + r.h};
    // The fan works on a single patch; a full amount, or a picture cut into several patches, goes
    // through the quads.
    const bool radial = fillMethod_ == FillMethod::Radial && fillAmount_ < 1 && patches.size() == 1;

    auto emit = [&](const Texture* texture, const Gradient& color) {
        mesh.Clear();
        if (radial) {
            AddRadial(mesh, m, patches.front(), color);
        } else {
            for (const Patch& p : patches) mesh.AddQuad(m, p.local, p.uv, color);
        }
        mesh.Submit(context.renderer, texture);
    };
    // This reference keeps the mask alive while the raw picture pointer below is in use.
    TexturePtr shapeMask = shape_ != ImageShape::None ? RoundedMaskTexture(mask.slice, mask.radius) : nullptr;
    const Texture* picture = shape_ != ImageShape::None ? shapeMask.get() : GetTexture().get();
    // A sliced picture stays whole: in its half-size copy the slice lines fall between
    // pixels, and the stretched middle shows a light seam along the borders.
    if (picture && shape_ == ImageShape::None && !Sliced())
        picture = pictureSize_.Pick(*picture, ShownScale(m, r, *picture), context.renderer.PictureScale());
    emit(picture, fill);
    if (shape_ != ImageShape::None && borderWidth_ > 0) {
        // The ring is requested with the mask's own slice and radius, so the same patches serve
        // both. It is submitted second, to lie over the fill.
        TexturePtr ring = RoundedRingTexture(mask.slice, mask.radius, mask.border);
        // The node colour tints the fill; the border keeps its own colour and only fades.
        const Color border = borderColor_.WithAlpha(borderColor_.a * tint.a);
        emit(ring.get(), {border, border, r.y, r.y + r.h});
    }
}

}  // namespace engine
