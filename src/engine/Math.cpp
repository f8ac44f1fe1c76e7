/*
 * Does the out-of-line work for vectors, colours, affine maps and angles, keeping no state between
 * calls. Bad input comes back as a value, never an exception of its own: nullopt or the fallback
 * for colour text, an infinite translation for a singular map.
 */
#include "engine/Math.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float Vec2::Length() const {
    return std::sqrt(x * x + y * y);
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t n = text.size();
    // Also keeps the loop below within the eight digits.
    if (n != 3 && n != 6 && n != 8) return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    if (n == 3) {
        // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88.
        return Color{digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1.0f};
    }
    auto channel = [&](int i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
    return Color{channel(0), channel(1), channel(2), n == 8 ? channel(3) : 1.0f};
}

Color Color::ParseHex(std::string_view text, Color fallback) {
    if (auto color = FromHex(text)) return *color;
    Log::Warning("bad colour text: \"" + std::string(text) + "\"");
    return fallback;
}

Affine::Turn Affine::Turn::Of(float rotationDeg) {
    const float rad = rotationDeg * 3.14159265358979323846f / 180.0f;
    return {std::cos(rad), std::sin(rad)};
}

Affine Affine::Inverse() const {
    const float det = Determinant();
    // The finite check also catches NaN and overflowed determinants.
    if (det == 0.0f || !std::isfinite(det)) {
        return {0, 0, 0, 0, INFINITY, INFINITY};
    }
    const float inv = 1.0f / det;
    const float ia = d * inv;
    const float ib = -b * inv;
    const float ic = -c * inv;
    const float id = a * inv;
    // Undoes the translation through the inverted linear part: scale 2 with tx 10 gives -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float NormalizeDegrees(float deg) {
    // fmod keeps the sign and stays within one turn, so one correction is enough: 270 becomes -90,
    // -180 becomes 180.
    float r = std::fmod(deg, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}

}  // namespace engine
