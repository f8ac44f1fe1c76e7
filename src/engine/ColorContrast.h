#pragma once
#include "engine/Math.h"

namespace engine {

// WCAG relative luminance of an sRGB colour (alpha ignored), and the contrast ratio of two
// luminances (1 to 21).
float RelativeLuminance(Color color);
float ContrastRatio(float luminanceA, float luminanceB);

// Black-ish or white ink, whichever reads better on the colour.
Color ReadableInk(Color background);

}  // namespace engine
