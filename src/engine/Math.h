#pragma once
// Plain 2D maths shared by the scene graph, tweens and drawing.
//
//   engine::Vec2 p{10, 20};
//   engine::Color c = engine::Color::ParseHex("#574e45", engine::Color::White());
//   engine::Affine m = engine::Affine::TRS({5, 0}, 90.0f, {2, 2});
//   engine::Vec2 q = m.Inverse().Apply(m.Apply(p));  // == p
//
// World coordinates are y-up; angles are degrees, counter-clockwise.
#include <optional>
#include <string_view>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Component-wise product (scales, pivots).
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const;
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Unclamped: t outside 0..1 extrapolates, which overshooting easings rely on.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Linear rgba, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB", "#RRGGBBAA", "#RGB" (the '#' is optional); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // As FromHex, but logs the bad text and returns the fallback.
    static Color ParseHex(std::string_view text, Color fallback);
};

// Axis-aligned rectangle: (x, y) is the bottom-left corner in a y-up space.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included, so a point on the border between two cells hits one of them.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    static constexpr Rect Lerp(Rect a, Rect b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t};
    }
};

// 2D affine map:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine Identity() { return {}; }
    // Scale, then rotate (degrees), then translate.
    static Affine TRS(Vec2 translation, float rotationDeg, Vec2 scale) {
        return TRS(translation, Turn::Of(rotationDeg), scale);
    }
    // The cosine and sine of a rotation, as TRS turns by it: a node whose rotation stands
    // keeps them while it moves or grows.
    struct Turn {
        float cs = 1.0f;
        float sn = 0.0f;
        static Turn Of(float rotationDeg);
    };
    static constexpr Affine TRS(Vec2 translation, Turn turn, Vec2 scale) {
        return {turn.cs * scale.x, turn.sn * scale.x, -turn.sn * scale.y,
                turn.cs * scale.y, translation.x,     translation.y};
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Directions: no translation.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o).Apply(p) == this->Apply(o.Apply(p)).
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // A degenerate map (a zero scale) has no inverse; it yields a map that sends everything
    // to a point no rectangle contains, so hit tests simply miss.
    Affine Inverse() const;
};

// Angle helpers in degrees.
float NormalizeDegrees(float deg);  // into (-180, 180]

}  // namespace engine
