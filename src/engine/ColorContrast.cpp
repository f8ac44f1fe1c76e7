#include "engine/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The dark ink: near black with a warm touch, as the game's other dark text.
constexpr Color kDarkInk{0.10f, 0.07f, 0.05f, 1};

}  // namespace

float RelativeLuminance(Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

float ContrastRatio(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

Color ReadableInk(Color background) {
    const float under = RelativeLuminance(background);
    const float dark = ContrastRatio(under, RelativeLuminance(kDarkInk));
    const float light = ContrastRatio(under, 1.0f);
    return dark >= light ? kDarkInk : Color::White();
}

}  // namespace engine
