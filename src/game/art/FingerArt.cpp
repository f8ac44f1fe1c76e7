/*
 * Paints the guide's pointing hand and the touch ripple, each once on first use and then shared
 * from a static. Hand supplies a single outline for the whole hand, and the smaller details are
 * painted over it afterwards.
 */
#include <algorithm>

#include "game/art/Art.h"
#include "game/art/Canvas.h"

namespace game::art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kSkinTop{1.0f, 0.86f, 0.72f, 1};
constexpr Color kSkinBottom{0.97f, 0.73f, 0.55f, 1};
constexpr Color kLine{0.58f, 0.35f, 0.22f, 1};

// The union of all parts, so filling and outlining it leaves no lines between finger, palm and
// thumb. It reaches from y = 20, the index finger's tip, to y = 224, the palm's lower edge, and
// the skin ramp uses the same limits.
float Hand(Vec2 p) {
    const float index = Capsule(p, {84, 40}, {84, 140}, 20);
    const float palm = RoundedBox(p, {110, 178}, {54, 46}, 30);
    const float knuckles =
        std::min({Circle(p, {120, 134}, 18), Circle(p, {148, 140}, 17), Circle(p, {170, 154}, 15)});
    const float thumb = Capsule(p, {62, 178}, {36, 140}, 15);
    return std::min({index, palm, knuckles, thumb});
}

}  // namespace

engine::TexturePtr FingerTexture() {
    static engine::TexturePtr texture = [] {
        Canvas c(static_cast<int>(kFingerSize.x), static_cast<int>(kFingerSize.y));
        // Sleeve first, so the hand overlaps it.
        auto sleeve = [](Vec2 p) { return RoundedBox(p, {112, 236}, {46, 20}, 8); };
        c.Fill(sleeve, VerticalRamp({0.55f, 0.78f, 1.0f, 1}, {0.36f, 0.60f, 0.95f, 1}, 216, 256));
        c.Outline(sleeve, 4, {0.20f, 0.38f, 0.70f, 1});
        c.Fill([](Vec2 p) { return Hand(p) + 3; }, Color{0, 0, 0, 0.15f}, 6);
        c.Fill(Hand, VerticalRamp(kSkinTop, kSkinBottom, 20, 224));
        c.Outline(Hand, 5, kLine);
        // Creases between the folded fingers and along the thumb.
        c.Fill([](Vec2 p) { return Capsule(p, {136, 150}, {136, 164}, 2); }, kLine);
        c.Fill([](Vec2 p) { return Capsule(p, {160, 160}, {160, 172}, 2); }, kLine);
        c.Fill([](Vec2 p) { return Capsule(p, {104, 144}, {104, 160}, 2); }, kLine);
        // The nail comes after the outline, so it lies on top of the finished finger.
        c.Fill([](Vec2 p) { return RoundedBox(p, {84, 36}, {10, 12}, 8); }, Color{1.0f, 0.93f, 0.88f, 1});
        return c.ToTexture();
    }();
    return texture;
}

engine::TexturePtr RippleTexture() {
    static engine::TexturePtr texture = [] {
        Canvas c(128, 128);
        c.Fill([](Vec2 p) { return Circle(p, {64, 64}, 56); }, Color{1, 1, 1, 0.25f}, 2);
        // The ring covers radii 48 to 56, so its outer edge coincides with that of the faint disc
        // beneath.
        c.Fill([](Vec2 p) { return std::abs(Circle(p, {64, 64}, 52)) - 4; }, Color{1, 1, 1, 0.9f});
        return c.ToTexture();
    }();
    return texture;
}

}  // namespace game::art
