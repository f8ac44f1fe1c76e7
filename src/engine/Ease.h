#pragma once
// Penner's easing curves, mapping progress t in [0, 1] to eased progress.
//
//   float k = engine::Evaluate(engine::Ease::OutBack, 0.5f);   // overshoot 1.70158
//   float j = engine::Evaluate(engine::Ease::InBack, 0.5f, 1.0f);
//
// Back curves overshoot outside 0..1 by design; the tween applies the value unclamped.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, OutQuart, InBack, OutBack, OutElastic, OutBounce };

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
